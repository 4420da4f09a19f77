// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Instrument and account": the pair traded and its price, the account's
// currency, the conversion rate a cross needs, or the broker's own pip
// value and margin of 1.0 lot. Beneath them what the core makes of the
// texts as they are typed; OK waits for texts it can take. What is taken
// holds for the runs from then on, as in the window.

import type { Calculator, InstrumentForm, InstrumentTexts } from "./core";

const dialog = document.getElementById("instrument-dialog") as HTMLDialogElement;
const opener = document.getElementById("instrument") as HTMLButtonElement;
const shown = document.getElementById("instrument-shown") as HTMLElement;
const words = document.getElementById("instrument-words") as HTMLElement;
const rateRow = document.getElementById("rate-row") as HTMLElement;
const ratePair = document.getElementById("rate-pair") as HTMLSelectElement;
const okButton = document.getElementById("instrument-ok") as HTMLButtonElement;
const standardlot = document.getElementById("standardlot") as HTMLInputElement;

const fieldIds = {
  pair: "pair",
  accountCurrency: "account-currency",
  price: "price",
  rate: "rate",
  pipValue: "pip-value",
  lotMargin: "lot-margin",
} as const;
type Field = keyof typeof fieldIds;
const fields = Object.fromEntries(
  Object.entries(fieldIds).map(([name, id]) => [name, document.getElementById(id) as HTMLInputElement]),
) as Record<Field, HTMLInputElement>;

function fillList(id: string, values: string[]): void {
  const list = document.getElementById(id) as HTMLDataListElement;
  list.replaceChildren(...values.map((v) => new Option(v, v)));
}

export class InstrumentDialog {
  // The texts of what the runs trade now, for a dialog closed without OK.
  private taken: InstrumentTexts = InstrumentDialog.emptyTexts();

  // `changed` is called when OK or No instrument changes what later runs trade.
  constructor(
    private readonly core: Calculator,
    private readonly changed: () => void,
  ) {
    const offers = core.instrumentOffers();
    fillList("pairs", offers.pairs);
    fillList("account-currencies", offers.currencies);
    for (const field of Object.values(fields)) {
      field.addEventListener("input", () => this.read());
      // Enter takes the texts, as a dialog's default button does.
      field.addEventListener("keydown", (event) => {
        if (event.key === "Enter" && !event.isComposing) {
          event.preventDefault();
          this.ok();
        }
      });
    }
    ratePair.addEventListener("change", () => this.read());
    opener.addEventListener("click", () => this.open());
    okButton.addEventListener("click", () => this.ok());
    document.getElementById("instrument-cancel")?.addEventListener("click", () => this.close());
    document.getElementById("no-instrument")?.addEventListener("click", () => {
      this.taken = InstrumentDialog.emptyTexts();
      core.noInstrument();
      this.close();
      this.changed();
    });
    // Escape cancels: the texts go back to what the runs trade.
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.close();
    });
    // Ctrl+I opens it from anywhere on the page, as in the window.
    document.addEventListener("keydown", (event) => {
      if (
        event.ctrlKey &&
        !event.altKey &&
        !event.shiftKey &&
        !event.metaKey &&
        event.key.toLowerCase() === "i" &&
        !dialog.open
      ) {
        event.preventDefault();
        this.open();
      }
    });
    standardlot.addEventListener("input", () => this.showTaken());
    this.showTaken();
  }

  open(): void {
    this.fill(this.taken);
    this.read();
    dialog.showModal();
    fields.pair.focus();
    fields.pair.select();
  }

  // The desktop's currency is the account's where none is typed.
  desktopCurrencyChanged(code: string): void {
    fields.accountCurrency.placeholder = code;
    this.showTaken();
  }

  // What the runs trade, as its texts: kept and shared with the settings.
  takenTexts(): InstrumentTexts {
    return { ...this.taken };
  }

  // Takes these texts as OK would, without opening the dialog; the core's
  // words when they cannot be taken ("" when they are).
  restore(texts: InstrumentTexts): string {
    this.fill(texts);
    const form = this.read();
    if (!this.core.takeInstrument()) {
      this.fill(this.taken);
      this.read();
      return form.words.join(" ");
    }
    this.taken = this.texts();
    this.showTaken();
    return "";
  }

  // The window starts afresh: no instrument.
  reset(): void {
    this.taken = InstrumentDialog.emptyTexts();
    this.core.noInstrument();
    this.showTaken();
  }

  private static emptyTexts(): InstrumentTexts {
    return { pair: "", accountCurrency: "", price: "", ratePair: "", rate: "", pipValue: "", lotMargin: "" };
  }

  private texts(): InstrumentTexts {
    return {
      pair: fields.pair.value,
      accountCurrency: fields.accountCurrency.value,
      price: fields.price.value,
      ratePair: ratePair.value,
      rate: fields.rate.value,
      pipValue: fields.pipValue.value,
      lotMargin: fields.lotMargin.value,
    };
  }

  private fill(texts: InstrumentTexts): void {
    for (const name of Object.keys(fields) as Field[]) fields[name].value = texts[name];
    ratePair.replaceChildren(new Option(texts.ratePair, texts.ratePair));
  }

  // What the core makes of the texts: the rate's row, OK, and the words.
  private read(): InstrumentForm {
    const form = this.core.instrumentForm(this.texts(), this.standard());
    rateRow.hidden = form.ratePairs === null;
    if (form.ratePairs !== null) {
      const offered = [...ratePair.options].map((o) => o.value);
      if (offered.join() !== form.ratePairs.join()) {
        ratePair.replaceChildren(...form.ratePairs.map((p) => new Option(p, p)));
      }
      ratePair.value = form.ratePair;
    }
    okButton.disabled = !form.usable;
    words.textContent = form.words.join("\n");
    return form;
  }

  private ok(): void {
    this.read();
    if (!this.core.takeInstrument()) return;
    this.taken = this.texts();
    this.close();
    this.changed();
  }

  private close(): void {
    dialog.close();
    this.showTaken();
    opener.focus();
  }

  // The account type is the core's reading of the standardlot field.
  private standard(): string {
    return standardlot.value;
  }

  // Beside the button: what the runs trade, with its figures of 1.0 lot.
  private showTaken(): void {
    const line = this.core.instrumentLine(this.standard());
    shown.textContent = line === "" ? "no instrument: the account type's own pip value and margin" : line;
  }
}
