// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator itself, compiled to WebAssembly: one window's worth of
// state behind a few C functions (src/web/page_api.h). Texts cross as UTF-8.

import type { MoneySettings } from "./money";

// What emscripten's glue gives for the functions the build exports.
interface CoreModule {
  _dz_create(): void;
  _dz_set_text(control: number, text: number): void;
  _dz_set_money(symbol: number, layout: number, thousands: number, decimal: number, decimals: number): void;
  _dz_set_desktop_currency(code: number, layout: number): void;
  _dz_money_sample(): number;
  _dz_instrument_form(
    pair: number,
    account: number,
    price: number,
    ratePair: number,
    rate: number,
    pipValue: number,
    lotMargin: number,
    standardlot: number,
  ): number;
  _dz_take_instrument(): number;
  _dz_no_instrument(): void;
  _dz_instrument_line(standardlot: number): number;
  _dz_instrument_offers(): number;
  _dz_calculate(): number;
  _dz_notes(): number;
  _dz_refused_control(): number;
  _dz_yes_no_note(text: number): number;
  _dz_help(): number;
  _dz_report_file_written(): number;
  _dz_report_file(): number;
  _dz_report_file_size(): number;
  _dz_ladder_table(): number;
  _dz_ladder_csv(): number;
  _dz_ladder_points(): number;
  _dz_ladder_chart(): number;
  _dz_set_balance(text: number): number;
  _dz_balance_answers(): number;
  _dz_set_path(
    stopOut: number,
    spread: number,
    commission: number,
    commissionPer: number,
    levelOrders: number,
    side: number,
  ): number;
  _dz_path_has_prices(): number;
  _dz_path_table(): number;
  _dz_path_csv(): number;
  _dz_path_words(): number;
  _dz_path_marks(): number;
  _dz_path_chart(): number;
  _dz_path_stop_out(): number;
  _dz_set_odds(takeProfit: number, kind: number, volatility: number, drift: number, swap: number): number;
  _dz_odds_table(): number;
  _dz_odds_csv(): number;
  _dz_odds_words(): number;
  _dz_survival(): number;
  _dz_survival_csv(): number;
  _dz_survival_cell(column: number, row: number): number;
  _dz_survival_by_odds(on: number): number;
  _dz_survival_odds(): number;
  _malloc(size: number): number;
  _free(pointer: number): void;
  HEAPU8: Uint8Array;
  UTF8ToString(pointer: number): string;
  stringToUTF8(text: string, pointer: number, size: number): void;
  lengthBytesUTF8(text: string): number;
}

// Defined by the glue, which the page carries inline before this script.
declare function createDadavuZiri(options?: object): Promise<CoreModule>;

export type RunOutcome = "completed" | "refused";

// One level of the ladder as the chart draws it.
// The ladder chart's layout: the all-pairs line exactly where the report has
// the all-pairs figures, the balance's line, and both axes with room above
// what they show.
export interface LadderChartModel {
  allPairs: boolean;
  balance: number | null;
  money: Axis;
  lots: Axis;
}

export interface LadderPoint {
  level: number;
  lot: number;
  equity: number; // total equity required, per pair
  equityAllPairs: number;
  // The lot and both totals as the table shows them, for a point's values on hover.
  lotText: string;
  equityText: string;
  equityAllPairsText: string;
}

// One cell of the survival map: a booster (column) and a pipstarter (row).
export interface SurvivalCell {
  column: number;
  row: number;
  deepestLadder: number;
  pipsSurvived: number;
  atLimit: boolean;
}

export interface SurvivalMap {
  best: [number, number] | null;
  runCell: [number, number] | null;
  bestLine: string;
  mostPips: string; // the most pips a cell survives, written as the user writes numbers
  boosters: string[];
  pipstarters: string[];
  cells: SurvivalCell[]; // booster then pipstarter ascending
}

// The survival map by odds: the cell with the fewest stop-outs, in words,
// the scale's ends as the legend writes them, and each cell's shade from 0
// (the most stop-outs) to 1 (the fewest), null for one without odds.
export interface SurvivalOdds {
  best: [number, number] | null;
  bestLine: string;
  top: string;
  bottom: string;
  shades: (number | null)[]; // booster then pipstarter ascending
}

// A chart axis from 0 up: its title and its ticks, labelled as money is written.
export interface Axis {
  title: string;
  ticks: number[];
  labels: string[];
}

// The price path's chart as the core lays it out: [pips, value] points,
// the margin level as its log10, and the axes with their ticks and labels.
export interface PathChart {
  equity: [number, number][];
  // Beside each equity point, what pointing at it reads: its pips, equity and margin level.
  texts: [string, string, string][];
  balanceText: string;
  stopOutLevelText: string;
  marginLevel: [number, number][];
  opens: [number, number][];
  balance: number;
  stopOutPips: number | null;
  stopOutLevel: number | null;
  pips: Axis;
  money: Axis;
  levels: Axis;
}

// The texts of the "Instrument and account" form's fields ("" for one left empty).
export interface InstrumentTexts {
  pair: string;
  accountCurrency: string;
  price: string;
  ratePair: string;
  rate: string;
  pipValue: string;
  lotMargin: string;
}

// What the form shows for its texts.
export interface InstrumentForm {
  usable: boolean; // OK can take it
  // A cross's conversion rate: its pair in both orders, and the one taken.
  ratePairs: [string, string] | null;
  ratePair: string;
  words: string[]; // beneath the fields: why a text cannot be used, or the figures
}

// The core's texts: lines joined by line feeds, cells by tabs; "" for none.
const linesOf = (text: string): string[] => (text === "" ? [] : text.split("\n"));
const cellsOf = (text: string): string[][] => linesOf(text).map((line) => line.split("\t"));

// A table whose column titles are followed by a line of their units.
export interface TableWithUnits {
  cells: string[][]; // the titles, then a row per order
  units: string[]; // "" for a column whose cells show their unit
}

const tableWithUnits = (text: string): TableWithUnits => {
  const [titles, units, ...rows] = cellsOf(text);
  return titles === undefined ? { cells: [], units: [] } : { cells: [titles, ...rows], units: units ?? [] };
};

export class Calculator {
  private constructor(private readonly module: CoreModule) {}

  static async load(): Promise<Calculator> {
    return new Calculator(await createDadavuZiri());
  }

  // The window has just opened: the report area holds the banner.
  create(): void {
    this.module._dz_create();
  }

  setText(control: string, text: string): void {
    this.withStrings([control, text], ([c, t]) => this.module._dz_set_text(c, t));
  }

  setMoney(money: MoneySettings): void {
    this.withStrings([money.symbol, money.thousands, money.decimal], ([symbol, thousands, decimal]) =>
      this.module._dz_set_money(symbol, money.layout, thousands, decimal, money.decimals),
    );
    this.setDesktopCurrency(money.code, money.codeLayout);
  }

  // The desktop's currency as the international form shows it, which an
  // account kept in another currency follows.
  setDesktopCurrency(code: string, layout: number): void {
    this.withStrings([code], ([c]) => this.module._dz_set_desktop_currency(c, layout));
  }

  // The instrument form for these texts, with figures for the account type
  // of the standardlot field's text.
  instrumentForm(texts: InstrumentTexts, standardlot: string): InstrumentForm {
    const { pair, accountCurrency, price, ratePair, rate, pipValue, lotMargin } = texts;
    const text = this.withStrings(
      [pair, accountCurrency, price, ratePair, rate, pipValue, lotMargin, standardlot],
      (p) => this.module.UTF8ToString(this.module._dz_instrument_form(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7])),
    );
    const [state, rateLine, ...words] = text.split("\n");
    const [, first, second, taken] = rateLine.split("\t");
    return {
      usable: state === "ok",
      ratePairs: first === undefined ? null : [first, second],
      ratePair: taken ?? "",
      words,
    };
  }

  // Later runs trade what the form read last; false when it was refused.
  takeInstrument(): boolean {
    return this.module._dz_take_instrument() === 0;
  }

  noInstrument(): void {
    this.module._dz_no_instrument();
  }

  // The report's line for the instrument of later runs, for the account type
  // of the standardlot field's text; "" for none.
  instrumentLine(standardlot: string): string {
    return this.withStrings([standardlot], ([s]) => this.module.UTF8ToString(this.module._dz_instrument_line(s)));
  }

  // What the form offers to pick: pairs, and account currencies.
  instrumentOffers(): { pairs: string[]; currencies: string[] } {
    const [pairs, currencies] = cellsOf(this.module.UTF8ToString(this.module._dz_instrument_offers()));
    return { pairs, currencies };
  }

  // 1234.56 as the report shows money now.
  moneySample(): string {
    return this.module.UTF8ToString(this.module._dz_money_sample());
  }

  calculate(): RunOutcome {
    return this.module._dz_calculate() === 0 ? "completed" : "refused";
  }

  // The report area's lines.
  notes(): string[] {
    return this.module.UTF8ToString(this.module._dz_notes()).split("\n");
  }

  // The control the last run refused ("booster", ...); "" after a run that
  // read all its fields.
  refusedControl(): string {
    return this.module.UTF8ToString(this.module._dz_refused_control());
  }

  // What the settings and figures mean: each term with its meaning.
  help(): [string, string][] {
    return JSON.parse(this.module.UTF8ToString(this.module._dz_help())) as [string, string][];
  }

  // The note beneath a Yes/No field with this text; "" for "Yes" or "No".
  yesNoNote(text: string): string {
    return this.withStrings([text], ([t]) => this.module.UTF8ToString(this.module._dz_yes_no_note(t)));
  }

  // The bytes of the report file the latest run wrote, if it wrote one.
  reportFile(): Uint8Array | null {
    if (this.module._dz_report_file_written() === 0) return null;
    const start = this.module._dz_report_file();
    return this.module.HEAPU8.slice(start, start + this.module._dz_report_file_size());
  }

  // The latest completed run's ladder: the column titles, then a row of
  // cells per level, as the report shows them; empty before any run.
  ladderTable(): string[][] {
    return cellsOf(this.module.UTF8ToString(this.module._dz_ladder_table()));
  }

  // The ladder as dadavuziri-cli --format csv writes it.
  ladderCsv(): string {
    return this.module.UTF8ToString(this.module._dz_ladder_csv());
  }

  // Whether the latest completed run has several pairs, and so its report
  // the all-pairs figures.
  ladderPoints(): LadderPoint[] {
    return cellsOf(this.module.UTF8ToString(this.module._dz_ladder_points())).map((cells) => {
      const [level, lot, equity, equityAllPairs] = cells.slice(0, 4).map(Number);
      const [lotText, equityText, equityAllPairsText] = cells.slice(4);
      return { level, lot, equity, equityAllPairs, lotText, equityText, equityAllPairsText };
    });
  }

  // The ladder chart of the latest completed run for the balance read last,
  // as the core lays it out.
  ladderChart(): LadderChartModel | null {
    const text = this.module.UTF8ToString(this.module._dz_ladder_chart());
    return text === "" ? null : (JSON.parse(text) as LadderChartModel);
  }

  // Reads a balance; true when it is one. balanceAnswers() says what it
  // carries, or why it is not one.
  setBalance(text: string): boolean {
    return this.withStrings([text], ([t]) => this.module._dz_set_balance(t)) === 0;
  }

  balanceAnswers(): string[] {
    return linesOf(this.module.UTF8ToString(this.module._dz_balance_answers()));
  }

  // The price path of the latest completed run for the balance read last,
  // from its fields' texts ("" for one left empty); false when one is
  // refused, and pathWords() says why.
  setPath(
    stopOut: string,
    spread: string,
    commission: string,
    commissionPer: string,
    levelOrders: string,
    side: string,
  ): boolean {
    const code = this.withStrings(
      [stopOut, spread, commission, commissionPer, levelOrders, side],
      ([s, p, c, r, l, d]) => this.module._dz_set_path(s, p, c, r, l, d),
    );
    return code === 0;
  }

  // Each order's status and, for one that does not open, why.
  pathMarks(): { status: string; note: string }[] {
    return cellsOf(this.module.UTF8ToString(this.module._dz_path_marks())).map(([status, note]) => ({
      status: status ?? "",
      note: note ?? "",
    }));
  }

  // The stop-out as the orders' table marks it: the orders open at it and
  // its row's words; null without one.
  pathStopOut(): { ordersOpen: number; words: string } | null {
    const [open, words] = cellsOf(this.module.UTF8ToString(this.module._dz_path_stop_out()))[0] ?? [];
    return words === undefined ? null : { ordersOpen: Number(open), words };
  }

  // The path's chart; null without a path with a balance.
  pathChart(): PathChart | null {
    return JSON.parse(this.module.UTF8ToString(this.module._dz_path_chart())) as PathChart | null;
  }

  // Whether the latest completed run traded a pair with a price: the path
  // then has prices, and a side.
  pathHasPrices(): boolean {
    return this.module._dz_path_has_prices() === 1;
  }

  pathTable(): TableWithUnits {
    return tableWithUnits(this.module.UTF8ToString(this.module._dz_path_table()));
  }

  pathCsv(): string {
    return this.module.UTF8ToString(this.module._dz_path_csv());
  }

  pathWords(): string[] {
    return linesOf(this.module.UTF8ToString(this.module._dz_path_words()));
  }

  // The odds of the path set last, from their fields' texts ("" for one
  // left empty; `kind` "pips" or "money"); false when there are none or a
  // text is refused, and oddsWords() says why.
  setOdds(takeProfit: string, kind: string, volatility: string, drift: string, swap: string): boolean {
    const code = this.withStrings([takeProfit, kind, volatility, drift, swap], ([t, k, v, d, s]) =>
      this.module._dz_set_odds(t, k, v, d, s),
    );
    return code === 0;
  }

  oddsTable(): TableWithUnits {
    return tableWithUnits(this.module.UTF8ToString(this.module._dz_odds_table()));
  }

  oddsCsv(): string {
    return this.module.UTF8ToString(this.module._dz_odds_csv());
  }

  oddsWords(): string[] {
    return linesOf(this.module.UTF8ToString(this.module._dz_odds_words()));
  }

  // The survival map for the balance read last; null without one.
  survival(): SurvivalMap | null {
    const text = this.module.UTF8ToString(this.module._dz_survival());
    if (text === "") return null;
    const [best, run, bestLine, most, boosters, pipstarters, ...cells] = text.split("\n");
    const place = (line: string): [number, number] | null => {
      const [, column, row] = line.split("\t");
      return column === undefined ? null : [Number(column), Number(row)];
    };
    return {
      best: place(best),
      runCell: place(run),
      bestLine,
      mostPips: most.split("\t")[1],
      boosters: boosters.split("\t").slice(1),
      pipstarters: pipstarters.split("\t").slice(1),
      cells: cells.map((line) => {
        const [column, row, deepest, pips, limit] = line.split("\t");
        return {
          column: Number(column),
          row: Number(row),
          deepestLadder: Number(deepest),
          pipsSurvived: Number(pips),
          atLimit: limit === "1",
        };
      }),
    };
  }

  // A cell of the map last asked for: in words, and its tooltip.
  survivalCell(column: number, row: number): { words: string; tip: string } | null {
    const text = this.module.UTF8ToString(this.module._dz_survival_cell(column, row));
    return text === "" ? null : (JSON.parse(text) as { words: string; tip: string });
  }

  // The map coloured by the odds of the path and odds set last (or by the
  // pips again); false when the odds are asked for but cannot be had.
  survivalByOdds(on: boolean): boolean {
    return this.module._dz_survival_by_odds(on ? 1 : 0) === 0;
  }

  survivalOdds(): SurvivalOdds | null {
    const text = this.module.UTF8ToString(this.module._dz_survival_odds());
    if (text === "") return null;
    const [best, bestLine, ends, ...shades] = text.split("\n");
    const [, column, row] = best.split("\t");
    const [, top, bottom] = ends.split("\t");
    return {
      best: column === undefined ? null : [Number(column), Number(row)],
      bestLine,
      top,
      bottom,
      shades: shades.map((shade) => (shade === "" ? null : Number(shade))),
    };
  }

  survivalCsv(): string {
    return this.module.UTF8ToString(this.module._dz_survival_csv());
  }

  // Texts of any length go through the heap, not the small stack; what
  // `use` gives back is given back.
  private withStrings<T>(texts: string[], use: (pointers: number[]) => T): T {
    const pointers = texts.map((text) => {
      const size = this.module.lengthBytesUTF8(text) + 1;
      const pointer = this.module._malloc(size);
      this.module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return use(pointers);
    } finally {
      for (const pointer of pointers) this.module._free(pointer);
    }
  }
}
