// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator itself, compiled to WebAssembly: one window's worth of
// state behind a few C functions (src/web/page_api.h). Texts cross as UTF-8.

import type { MoneySettings } from "./money";
import { run, unpackedBytes, unpackedText } from "./packed";

// What emscripten's glue gives for the functions the build exports
// (src/web/page_api.h): each answers one JSON document.
interface CoreModule {
  _dz_create(): number;
  _dz_set_money(
    symbol: number,
    layout: number,
    thousands: number,
    decimal: number,
    decimals: number,
    code: number,
    codeLayout: number,
  ): number;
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
  _dz_instrument(choice: number, standardlot: number): number;
  _dz_yes_no_note(text: number): number;
  _dz_calculate(): number;
  _dz_set(id: number, text: number): number;
  _dz_view(id: number, column: number, row: number): number;
  _dz_history_open(name: number): number;
  _dz_history_feed(bytes: number, size: number): number;
  _dz_history_close(keep: number): number;
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  UTF8ToString(pointer: number): string;
  stringToUTF8(text: string, pointer: number, size: number): void;
  lengthBytesUTF8(text: string): number;
}

// Defined by the glue, which the page carries packed and starts when the
// calculator is first loaded.
type CoreFactory = (options: { wasmBinary: Uint8Array }) => Promise<CoreModule>;
declare global {
  var createDadavuZiri: CoreFactory | undefined;
}

export type RunOutcome = "completed" | "refused";

// The form's nine fields, in the order the core takes them.
export const controls = [
  "fileoutput",
  "standardlot",
  "numpairs",
  "startlot",
  "booster",
  "pipstarter",
  "maxorders",
  "accountleverage",
  "safetynet",
] as const;
export type Control = (typeof controls)[number];

// Why a run stopped at a field.
export interface Refusal {
  control: string;
  name: string;
  reason: string; // "out of range" or "not a valid number"
  words: string; // the report's line
}

// A field of the form as the window has it.
export interface FormField {
  control: Control;
  label: string;
  text: string; // what a freshly opened form holds
  maxLength: number; // 0 for a Yes/No choice
}

// A tab of the ladder's views, in the order the core lists them.
export interface ViewEntry {
  id: string;
  title: string;
  intro: string; // what the page says above the view; "" for nothing
}

// A setting beyond the form's nine fields, as the core's table has it.
export interface Setting {
  id: string; // the core's name, for Calculator.set
  element: string; // the page's element id
  view: string; // the view whose fields hold it
  label: string;
  name: string; // what a screen reader names it
  initial: string;
  placeholder: string;
  tip: string;
  choices: { text: string; label: string }[]; // a list; a field to type in where empty
  decimalKeys: boolean;
  needsPrices: boolean; // asked for only by a run that traded a pair with a price
  kept: boolean; // kept in this browser and put in a shared link
  group: string; // the titled box it stands in ("Ladder"), or ""
}

interface Opened {
  form: FormField[];
  notes: string[];
  help: [string, string][];
  offers: { pairs: string[]; currencies: string[] };
  views: ViewEntry[];
  words: ViewsWords;
  settings: Setting[];
}

// The views' words by name.
export interface ViewsWords {
  changedSinceRun: string;
}

// The small answers, each one document as the boundary writes it.
interface MoneySample {
  sample: string;
}
interface SettingSet {
  set: boolean;
}
interface YesNoNote {
  note: string;
}
interface ViewExport {
  csv: string;
  name: string;
}
interface InstrumentTaken {
  taken: boolean;
  line: string;
}
interface SurvivalDocument {
  map: SurvivalMap | null;
  why: string;
}
// A cell of the map selected: the map's words with it, its own, its tooltip
// and what Use these settings runs with (null where no order opens).
export interface SurvivalCellDocument {
  words: string[];
  cell: string;
  tip: string;
  use: FormSettings | null;
}

interface Calculated {
  completed: boolean;
  notes: string[];
  refusal: Refusal | null;
  announce: string;
  reportFile: string | null; // base64
  reportFileName: string;
  pathHasPrices: boolean;
}

// A table as the views draw it: column titles with their tooltips, (their
// units,) and a row of cells per line.
export interface Table {
  titles: string[];
  tips: string[];
  units?: string[];
  rows: string[][];
}

interface Ladder {
  table: Table;
  shown: boolean[]; // per column, whether the view shows it (the CSV keeps them all)
  account: string; // the account type the run's figures are for, and how its field was read
  csv: string;
  points: LadderPoint[];
  chart: LadderChartModel;
  balance: { read: boolean; answers: string[] };
}

// A view's words, and why it has nothing to draw where it has not.
export interface ViewWords {
  lines: string[];
  whyEmpty: string;
}

interface PathDocument {
  read: boolean;
  words: ViewWords;
  table: Table | null;
  marks?: { status: string; note: string }[];
  csv: string;
  stopOut: { ordersOpen: number; rowsBefore: number; words: string } | null;
  chart: PathChart | null;
}

interface OddsDocument {
  read: boolean;
  words: ViewWords;
  table: Table | null;
  chart: OddsChart | null;
  csv: string;
}

// The odds as a chart, as the core lays it out: a bar per order and one
// for the stop-out ("S"), in percent of baskets, and the share axis.
export interface OddsChart {
  categories: string[];
  closes: number[];
  stopped: number[];
  texts: string[]; // each bar's share as the table writes it
  names: [string, string]; // the legend's, the stop-out's with its share
  title: string; // the categories' axis
  shares: Axis;
}

// One level of the ladder as the chart draws it.
// The ladder chart's layout: the all-pairs line exactly where the report has
// the all-pairs figures, the balance's line, and both axes with room above
// what they show.
export interface LadderChartModel {
  allPairs: boolean;
  // The level axis's and the legend's names.
  names: { levels: string; lot: string; perPair: string; allPairs: string; balance: string };
  balance: number | null;
  balanceText: string; // the balance as money, for the legend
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

// One cell of the survival map: a booster (column) and a pipstarter (row),
// with its place on the colour scale (null where it is hatched) and the
// colours the core gives that place.
export interface SurvivalCell {
  column: number;
  row: number;
  deepestLadder: number;
  pipsSurvived: number;
  atLimit: boolean;
  stopOutPips: number | null; // where the broker's stop-out comes on the cell's path, none where it never does
  ordersOpenAtStopOut: number;
  neverStoppedOut: boolean;
  opensAnOrder: boolean;
  shade: number | null;
  fill: string | null;
  ink: string | null;
}

// The map coloured by odds: whether it could be, the cell with the fewest
// stop-outs, in words, and the scale's ends as the legend writes them.
export interface SurvivalOdds {
  available: boolean;
  best: [number, number] | null;
  bestLine: string;
  top: string;
  bottom: string;
}

// The map's legend for the colouring shown, in the core's words.
export interface SurvivalLegend {
  hasScale: boolean;
  title: string;
  top: string;
  bottom: string;
  scaleWords: string;
  emptyWords: string;
  limit: string;
  none: string;
  noStopOut: string;
  best: string;
  run: string;
}

// What Use these settings types into the form for a cell.
export interface FormSettings {
  booster: string;
  pipstarter: string;
  maxorders: string;
}

export interface SurvivalMap {
  columns: number;
  rows: number;
  boosters: string[];
  pipstarters: string[];
  best: [number, number] | null;
  runCell: [number, number]; // where the run's own settings fall, between the grid's lines too
  maxorders: string; // the orders of every cell's path: the run's
  mostPips: string; // the furthest stop-out of any cell, in pips written as the user writes numbers
  palette: string[]; // the scale's colours, dark to light
  limit: { fill: string; ink: string }; // the legend's swatch of a cell at the map's limit
  cells: SurvivalCell[]; // booster then pipstarter ascending
  byOdds: SurvivalOdds | null;
  legend: SurvivalLegend;
  csv: string;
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
  // The legend's names.
  names: {
    pips: string;
    equity: string;
    marginLevel: string;
    opens: string;
    balance: string;
    stopOutLevelAndStopOut: string;
  };
}

// The replay's charts as the core lays them out: the balance, the equity
// and the stop-outs as [days from the first time, money] points, the time
// and money axes, and the bar of baskets by the deepest order reached.
export interface HistoryChart {
  balance: [number, number][];
  equity: [number, number][];
  stopOuts: [number, number][];
  texts: [string, string, string][]; // per point: its time, balance and equity
  time: Axis & { end: number };
  money: Axis;
  names: { balance: string; equity: string; stopOuts: string };
  bars: {
    categories: string[];
    takeProfits: number[];
    stopped: number[];
    names: [string, string];
    title: string;
    counts: Axis;
  };
}

// What reading a price file answers: the words refusing it, or null.
interface HistoryOpened {
  opened: boolean;
}
interface HistoryRead {
  refused: string | null;
}
interface HistoryClosed {
  shown: boolean; // false for a file dropped unshown
  refused: string | null;
}

export interface HistoryDocument {
  file: string; // the price file shown, "" for none
  needsReading: boolean; // read it again for the settings set last
  words: ViewWords;
  table: Table | null;
  tableWords: string;
  chart: HistoryChart | null;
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

// A table with a line of units after the titles: the titles, then a row per order.
export interface TableWithUnits {
  cells: string[][];
  units: string[]; // "" for a column whose cells show their unit
  tips: string[];
}

const withUnits = (table: Table | null): TableWithUnits =>
  table === null
    ? { cells: [], units: [], tips: [] }
    : { cells: [table.titles, ...table.rows], units: table.units ?? [], tips: table.tips };

export class Calculator {
  private opened: Opened | null = null;
  private calculated: Calculated | null = null;
  private sample = "";
  private ladderDocument: Ladder | null = null;
  private pathDocument: PathDocument | null = null;
  private oddsDocument: OddsDocument | null = null;
  private survivalWhyText = "";
  private texts = new Map<string, string>();

  private constructor(private readonly module: CoreModule) {}

  static async load(): Promise<Calculator> {
    if (window.createDadavuZiri === undefined) run(unpackedText("core-script"));
    if (window.createDadavuZiri === undefined) throw new Error("the calculator did not load");
    return new Calculator(await window.createDadavuZiri({ wasmBinary: unpackedBytes("core-module") }));
  }

  // The window has just opened: the report area holds the banner.
  create(): void {
    this.opened = this.answer<Opened>(this.module._dz_create());
    this.calculated = null;
    this.ladderDocument = null;
    this.pathDocument = null;
    this.oddsDocument = null;
  }

  // A field's text for the next run.
  setText(control: string, text: string): void {
    this.texts.set(control, text);
  }

  setMoney(money: MoneySettings): void {
    const answer = this.withStrings(
      [money.symbol, money.thousands, money.decimal, money.code],
      ([symbol, thousands, decimal, code]) =>
        this.module._dz_set_money(symbol, money.layout, thousands, decimal, money.decimals, code, money.codeLayout),
    );
    this.sample = this.answer<MoneySample>(answer).sample;
  }

  // The instrument form for these texts, with figures for the account type
  // of the standardlot field's text.
  instrumentForm(texts: InstrumentTexts, standardlot: string): InstrumentForm {
    const { pair, accountCurrency, price, ratePair, rate, pipValue, lotMargin } = texts;
    return this.withStrings([pair, accountCurrency, price, ratePair, rate, pipValue, lotMargin, standardlot], (p) =>
      this.answer<InstrumentForm>(this.module._dz_instrument_form(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7])),
    );
  }

  // Later runs trade what the form read last; false when it was refused.
  takeInstrument(): boolean {
    return this.instrument("form", "").taken;
  }

  noInstrument(): void {
    this.instrument("none", "");
  }

  // The report's line for the instrument of later runs, for the account type
  // of the standardlot field's text; "" for none.
  instrumentLine(standardlot: string): string {
    return this.instrument("", standardlot).line;
  }

  // What the form offers to pick: pairs, and account currencies.
  instrumentOffers(): { pairs: string[]; currencies: string[] } {
    return this.opened?.offers ?? { pairs: [], currencies: [] };
  }

  // 1234.56 as the report shows money now.
  moneySample(): string {
    return this.sample;
  }

  calculate(): RunOutcome {
    // The form's fields by their controls' names, then one press of Calculate.
    for (const control of controls) this.set(control, this.texts.get(control) ?? "");
    this.calculated = this.answer<Calculated>(this.module._dz_calculate());
    // The views of a completed run are read afresh; a refused run leaves them.
    if (this.calculated.completed) this.ladderDocument = null;
    return this.calculated.completed ? "completed" : "refused";
  }

  // The report area's lines.
  notes(): string[] {
    return this.calculated?.notes ?? this.opened?.notes ?? [];
  }

  // Why the last run stopped at a field; null after one that read them all.
  refusal(): Refusal | null {
    return this.calculated?.refusal ?? null;
  }

  // The control the last run refused ("booster", ...); "" after a run that
  // read all its fields.
  refusedControl(): string {
    return this.refusal()?.control ?? "";
  }

  // What a screen reader reads out after the last run.
  announcement(): string {
    return this.calculated?.announce ?? "";
  }

  // The form's fields: their labels, the texts they open with, their limits.
  form(): FormField[] {
    return this.opened?.form ?? [];
  }

  // The ladder's views, in the order their tabs stand.
  views(): ViewEntry[] {
    return this.opened?.views ?? [];
  }

  // The views' words by name ("changedSinceRun").
  words(): ViewsWords {
    return this.opened?.words ?? { changedSinceRun: "" };
  }

  // The settings beyond the form's fields, as the core's table has them.
  settings(): Setting[] {
    return this.opened?.settings ?? [];
  }

  // A setting's text as typed or chosen, by its id; false for an id the
  // core does not know. What follows it is read afresh.
  set(id: string, text: string): boolean {
    const known = this.withStrings([id, text], ([i, t]) => this.answer<SettingSet>(this.module._dz_set(i, t))).set;
    // The balance's answers name the path's stop-out: they follow every setting.
    this.ladderDocument = null;
    return known;
  }

  // What the settings and figures mean: each term with its meaning.
  help(): [string, string][] {
    return this.opened?.help ?? [];
  }

  // The note beneath a Yes/No field with this text; "" for "Yes" or "No".
  yesNoNote(text: string): string {
    return this.withStrings([text], ([t]) => this.answer<YesNoNote>(this.module._dz_yes_no_note(t)).note);
  }

  // The name of the report file a run with file output writes.
  reportFileName(): string {
    return this.calculated?.reportFileName ?? "";
  }

  // What Export CSV writes while `view` is shown: its CSV and the file's name.
  exportOf(view: string): { csv: string; name: string } {
    return this.view<ViewExport>(`export/${view}`);
  }

  // The bytes of the report file the latest run wrote, if it wrote one.
  reportFile(): Uint8Array | null {
    const file = this.calculated?.reportFile ?? null;
    if (file === null) return null;
    const text = atob(file);
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
  }

  // The account type the latest completed run's figures are for.
  ladderAccount(): string {
    return this.ladder()?.account ?? "";
  }

  // The latest completed run's ladder: the column titles, then a row of
  // cells per level, as the report shows them; empty before any run.
  ladderTable(): string[][] {
    const table = this.ladder()?.table;
    return table ? [table.titles, ...table.rows] : [];
  }

  // Per column of the ladder, whether the view shows it.
  ladderColumnsShown(): boolean[] {
    return this.ladder()?.shown ?? [];
  }

  // The ladder's column tooltips.
  ladderTips(): string[] {
    return this.ladder()?.table.tips ?? [];
  }

  ladderPoints(): LadderPoint[] {
    return this.ladder()?.points ?? [];
  }

  // The ladder chart of the latest completed run for the balance read last,
  // as the core lays it out.
  ladderChart(): LadderChartModel | null {
    return this.ladder()?.chart ?? null;
  }

  // Reads a balance for the ladder, the path, the odds and the map; true
  // when it is one. balanceAnswers() says what it carries, or why it is not one.
  setBalance(text: string): boolean {
    this.set("balance", text);
    return this.ladder()?.balance.read ?? false;
  }

  balanceAnswers(): string[] {
    return this.ladder()?.balance.answers ?? [];
  }

  // The price path of the latest completed run for the balance and the
  // settings set last; false while one is refused, and pathWords() says why.
  readPath(): boolean {
    this.pathDocument = this.view<PathDocument>("path");
    return this.pathDocument.read;
  }

  // Each order's status and, for one that does not open, why.
  pathMarks(): { status: string; note: string }[] {
    return this.pathDocument?.marks ?? [];
  }

  // The stop-out as the orders' table marks it: the orders open at it and
  // its row's words; null without one.
  pathStopOut(): { ordersOpen: number; rowsBefore: number; words: string } | null {
    return this.pathDocument?.stopOut ?? null;
  }

  // The path's chart; null without a path with a balance.
  pathChart(): PathChart | null {
    return this.pathDocument?.chart ?? null;
  }

  // Whether the latest completed run traded a pair with a price: the path
  // then has prices, and a side.
  pathHasPrices(): boolean {
    return this.calculated?.pathHasPrices ?? false;
  }

  pathTable(): TableWithUnits {
    return withUnits(this.pathDocument?.table ?? null);
  }

  pathWords(): ViewWords {
    return this.pathDocument?.words ?? { lines: [], whyEmpty: "" };
  }

  // The field of the setting refused, as set last, and why; "" for none.
  refusedSetting(): { element: string; why: string } {
    return this.view<{ element: string; why: string }>("refused");
  }

  // The odds of the path for the settings set last; false when there are
  // none or a text is refused, and oddsWords() says why.
  readOdds(): boolean {
    this.oddsDocument = this.view<OddsDocument>("odds");
    return this.oddsDocument.read;
  }

  // The odds' chart; null without odds.
  oddsChart(): OddsChart | null {
    return this.oddsDocument?.chart ?? null;
  }

  oddsTable(): TableWithUnits {
    return withUnits(this.oddsDocument?.table ?? null);
  }

  oddsWords(): ViewWords {
    return this.oddsDocument?.words ?? { lines: [], whyEmpty: "" };
  }

  // A price file for the History view, read a chunk at a time: opened by
  // its name, fed its bytes in order (null, or the words refusing it: the
  // rest need not be fed), then closed: shown (refused or not) or dropped.
  historyOpen(name: string): void {
    this.withStrings([name], ([n]) => this.answer<HistoryOpened>(this.module._dz_history_open(n)));
  }

  historyFeed(bytes: Uint8Array): string | null {
    const pointer = this.module._malloc(Math.max(bytes.length, 1));
    try {
      this.module.HEAPU8.set(bytes, pointer);
      return this.answer<HistoryRead>(this.module._dz_history_feed(pointer, bytes.length)).refused;
    } finally {
      this.module._free(pointer);
    }
  }

  historyClose(keep: boolean): string | null {
    return this.answer<HistoryClosed>(this.module._dz_history_close(keep ? 1 : 0)).refused;
  }

  // The replay of the file shown, for the settings set last.
  history(): HistoryDocument {
    return this.view<HistoryDocument>("history");
  }

  // The survival map for the balance read last, coloured as set last: by
  // the pips survived or by the odds of the path and odds; null without a balance.
  survival(): SurvivalMap | null {
    const answer = this.view<SurvivalDocument>("survival");
    this.survivalWhyText = answer.why;
    return answer.map;
  }

  // Why there is no map, or why it is not coloured by odds when asked to be.
  survivalWhy(): string {
    return this.survivalWhyText;
  }

  // The map's words with a cell selected, that cell's own words and its tooltip.
  survivalCell(column: number, row: number): SurvivalCellDocument | null {
    return this.view<SurvivalCellDocument | null>("survival_cell", column, row);
  }

  // The ladder of the latest completed run, for the balance set last.
  private ladder(): Ladder | null {
    this.ladderDocument ??= this.view<Ladder | null>("ladder");
    return this.ladderDocument;
  }

  private view<T>(id: string, column = 0, row = 0): T {
    return this.withStrings([id], ([i]) => this.answer<T>(this.module._dz_view(i, column, row)));
  }

  private instrument(choice: string, standardlot: string): { taken: boolean; line: string } {
    return this.withStrings([choice, standardlot], ([c, s]) =>
      this.answer<InstrumentTaken>(this.module._dz_instrument(c, s)),
    );
  }

  private answer<T>(pointer: number): T {
    return JSON.parse(this.module.UTF8ToString(pointer)) as T;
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
