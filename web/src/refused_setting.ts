// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own fields (the balance, the price path's and the odds') as
// the form's are when refused: the field marked, and the core's reason in
// its label, so that a table or chart that vanishes says which text it
// waits for.

import type { Calculator } from "./core";

let marked: HTMLElement | null = null;

export function markRefusedSetting(core: Calculator): void {
  const { element, why } = core.refusedSetting();
  const field = element === "" ? null : document.getElementById(element);
  if (marked !== null && marked !== field) {
    marked.removeAttribute("aria-invalid");
    document.querySelector(`label[for="${marked.id}"] .refusal`)?.remove();
  }
  marked = field;
  if (field === null) return;
  field.setAttribute("aria-invalid", "true");
  const label = document.querySelector(`label[for="${field.id}"]`);
  if (label === null) return;
  let reason = label.querySelector<HTMLElement>(".refusal");
  if (reason === null) {
    reason = document.createElement("span");
    reason.className = "refusal";
    label.append(reason);
  }
  reason.textContent = why;
}
