// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A Yes/No choice as the desktop window has it: any text may be typed, and
// each typed character completes against the items "No" and "Yes". The text
// in front of the selection and the typed character are the candidate; the
// first item that begins with it, whatever the case, completes it, and the
// completed rest is selected. So a lower-case y gives "yes", which a run
// does not read as "Yes".

export const yesNoItems = ["No", "Yes"];

export function completeAsTyped(input: HTMLInputElement, items: readonly string[] = yesNoItems): void {
  input.addEventListener("beforeinput", (event) => {
    if (event.inputType !== "insertText" || event.data === null || [...event.data].length !== 1) return;
    const start = input.selectionStart ?? input.value.length;
    const candidate = input.value.slice(0, start) + event.data;
    const item = items.find((i) => i.toLowerCase().startsWith(candidate.toLowerCase()));
    if (item === undefined) return;
    event.preventDefault();
    input.value = candidate + item.slice(candidate.length);
    input.setSelectionRange(candidate.length, input.value.length);
    // As typing would: what follows the text (its hint, the settings kept) hears of it.
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}
