// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/path_view.h"

#include "calculator/calculator.h"
#include "formats/path_text.h"
#include "ladder/grip_splitter.h"
#include "ladder/page_parts.h"
#include "ladder/path_chart.h"
#include "ladder/table_columns.h"

#include <QBrush>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows the calculator's price path as a table, a chart and a few lines of words, and feeds the
// calculator the texts of the fields above them. An edit in a field goes through fields_edited,
// which hands over the whole set of texts and redraws at once. A new run, balance or money format
// goes through update_when_shown instead, which redraws a visible page and marks a hidden one
// stale until showEvent or current_path catches up. The path itself stays in the calculator; the
// page holds just a pointer to it, so the calculator must outlive the page.
const QString before_any_run = QStringLiteral(
    "Press Calculate in the main window first: this page shows the price path of the last completed run.");

}  // namespace

path_view::path_view(dz::calculator& calc, const dz::money_settings& money, QWidget* parent)
    : QWidget(parent), calc_(&calc) {
    // The field starts at 50; "none" is the placeholder, seen once the field is emptied.
    stop_out_level = figure_field(QStringLiteral("stop_out_level"), QStringLiteral("stop-out level, percent"),
                                  QStringLiteral("50"), QStringLiteral("none"), this);
    stop_out_level->setToolTip(QStringLiteral("The margin level, in percent, at which your broker closes the orders"));
    spread = figure_field(QStringLiteral("spread"), QStringLiteral("spread, pips"), QStringLiteral("0"),
                          QStringLiteral("0"), this);
    spread->setToolTip(QStringLiteral("Each order opens this many pips worse (0 to 100)"));
    commission = figure_field(QStringLiteral("commission"), QStringLiteral("commission per lot"), QStringLiteral("0"),
                              QStringLiteral("0"), this);
    commission->setToolTip(QStringLiteral("Paid per 1.0 lot and order, in the account's currency (0 to 1000)"));
    commission_per = new QComboBox(this);
    commission_per->setObjectName(QStringLiteral("commission_per"));
    commission_per->setAccessibleName(QStringLiteral("commission charged"));
    // The words shown and the value sent differ: fields_edited reads the item's data, so "per
    // side" reaches the calculator as "side".
    commission_per->addItem(QStringLiteral("once"), QStringLiteral("round-turn"));
    commission_per->addItem(QStringLiteral("per side"), QStringLiteral("side"));
    commission_per->setToolTip(
        QStringLiteral("Once as an order opens, or as it opens and again as it closes (the break-even earns both)"));
    level_orders = new QComboBox(this);
    level_orders->setObjectName(QStringLiteral("level_orders"));
    level_orders->setAccessibleName(QStringLiteral("orders a level"));
    // The first item added becomes the current one, so 2 orders a level is the starting choice.
    level_orders->addItem(QStringLiteral("2, as the report counts them"), 2);
    level_orders->addItem(QStringLiteral("1"), 1);
    // These items carry no data: their shown text is itself what fields_edited sends, so rewording
    // or translating them would change the calculator's input.
    side = new QComboBox(this);
    side->setObjectName(QStringLiteral("side"));
    side->setAccessibleName(QStringLiteral("side"));
    side->addItem(QStringLiteral("buy"));
    side->addItem(QStringLiteral("sell"));

    // Two rows of fields, so that the window stays narrow on a small screen.
    auto* fields = new QVBoxLayout;
    auto* costs = new QHBoxLayout;
    auto* model = new QHBoxLayout;
    // Puts a label, its field and an optional unit into a row. The buddy makes the letter after &
    // in the label move the focus to the field. The label is returned because side_label must be
    // hidden and shown along with its field.
    const auto add = [&](QHBoxLayout* row, const QString& label_text, QWidget* field, const QString& after) {
        auto* label = new QLabel(label_text, this);
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
        if (!after.isEmpty()) row->addWidget(new QLabel(after, this));
        row->addSpacing(8);
        return label;
    };
    add(costs, QStringLiteral("s&top-out level"), stop_out_level, QStringLiteral("%"));
    add(costs, QStringLiteral("sprea&d"), spread, QStringLiteral("pips"));
    add(costs, QStringLiteral("commission per &lot"), commission, QString());
    add(model, QStringLiteral("c&harged"), commission_per, QString());
    add(model, QStringLiteral("orders a le&vel"), level_orders, QString());
    side_label = add(model, QStringLiteral("s&ide"), side, QString());
    costs->addStretch(1);
    model->addStretch(1);
    fields->addLayout(costs);
    fields->addLayout(model);

    table = figures_table(QStringLiteral("path_table"), QStringLiteral("price path table"), this);

    chart = new path_chart(money, this);
    chart->setObjectName(QStringLiteral("path_chart"));
    chart->setAccessibleName(QStringLiteral("price path chart: equity and margin level against pips"));
    chart->setMinimumHeight(260);  // its axes read whole, with fewer ticks rather than cut labels
    chart_placeholder = chart_placeholder_label(QStringLiteral("path_chart_placeholder"), before_any_run, this);
    // The placeholder is added first and so is the page in front until draw_path brings up the
    // chart.
    chart_area = new QStackedWidget(this);
    chart_area->addWidget(chart_placeholder);
    chart_area->addWidget(chart);

    words = words_label(QStringLiteral("path_words"), this);

    auto* split = new grip_splitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("path_split"));
    split->addWidget(table);
    split->addWidget(chart_area);
    // Neither the table nor the chart can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    // The sizes count as proportions, since the splitter shares out its real height by them: of
    // 600 pixels the table gets about 200 and the chart about 400, as far as their minimum heights
    // allow.
    split->setSizes({1, 2});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(split, 1);
    layout->addWidget(words);

    // Connected after the boxes are filled and the table and chart exist: adding the first item to
    // a box changes its index, and fields_edited would then run on a half-built page.
    for (QLineEdit* field : {stop_out_level, spread, commission})
        connect(field, &QLineEdit::textChanged, this, &path_view::fields_edited);
    for (QComboBox* box : {level_orders, side, commission_per})
        connect(box, &QComboBox::currentIndexChanged, this, &path_view::fields_edited);
    // Hidden until run_changed finds a run with prices; the side is sent to the calculator all the
    // same.
    side_label->hide();
    side->hide();
    // Hands the starting values to the calculator and draws the first state, so that both agree
    // before anyone types.
    fields_edited();
}

// Sends all six texts on every edit, whichever field changed, and checks none of them here: a
// field the calculator refuses leaves no path, and draw_path then shows the calculator's reason in
// the chart's place. It redraws without asking whether the page is visible.
void path_view::fields_edited() {
    dz::path_texts texts;
    texts.stop_out = field_text(stop_out_level);
    texts.spread = field_text(spread);
    texts.commission = field_text(commission);
    texts.level_orders = std::to_string(level_orders->currentData().toInt());
    texts.commission_per = commission_per->currentData().toString().toStdString();
    texts.side = side->currentText().toStdString();
    calc_->set_path_fields(texts);
    update_path();
}

// has_run is tested first, so that run() is read only when there is a run. The choice of side
// survives being hidden.
void path_view::run_changed() {
    // The side only moves prices: it is asked for only where there are prices.
    const bool priced = calc_->has_run() && dz::quote_of(calc_->run().traded).has_value();
    side_label->setVisible(priced);
    side->setVisible(priced);
    update_when_shown();
}

void path_view::balance_changed() { update_when_shown(); }

// The chart must have the new format before the redraw, which reads it in set_path. The table does
// not use it: show_table takes the run's own money.
void path_view::set_money(const dz::money_settings& money) {
    chart->set_money(money);
    update_when_shown();
}

// Either way changed() goes out: from update_path when the page is drawn, from here when it is put
// off. A listener can therefore hear it before the page is redrawn, and should ask current_path if
// it needs the page up to date.
void path_view::update_when_shown() {
    if (isVisible()) {
        update_path();
    } else {
        stale_ = true;
        emit changed();
    }
}

const std::optional<dz::price_path>& path_view::path() const { return calc_->path(); }

// For a caller that needs the page drawn even while it is hidden. If the page was stale, this
// emits changed() before returning.
const std::optional<dz::price_path>& path_view::current_path() {
    if (stale_) update_path();
    return calc_->path();
}

void path_view::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) update_path();
}

std::string path_view::csv() const {
    const std::optional<dz::price_path>& shown = path();
    return shown ? dz::path_csv(*shown) : std::string();
}

// The signal is kept out of draw_path because that one returns early in two places, and changed()
// must follow in each case.
void path_view::update_path() {
    draw_path();
    emit changed();
}

void path_view::draw_path() {
    // Cleared before anything else, so that a listener to changed() which calls current_path does
    // not start another redraw.
    stale_ = false;
    // Without a run there is neither path nor words to ask for; the table is emptied and the
    // placeholder comes to the front.
    if (!calc_->has_run()) {
        table->setRowCount(0);
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    const std::optional<dz::price_path>& shown = calc_->path();
    const dz::view_words& said = calc_->path_words();
    words->setText(text_of_lines(said.lines));
    // The table and the chart are decided apart: a path that comes with a reason in why_empty
    // still fills the table, while the reason takes the chart's place.
    if (shown) {
        show_table(*shown);
    } else {
        table->setRowCount(0);
    }
    if (!shown || !said.why_empty.empty()) {
        chart_placeholder->setText(text_of(said.why_empty));
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    // Reached only with a path and no reason against drawing it, as set_path expects.
    chart->set_path(*shown);
    chart_area->setCurrentWidget(chart);
}

void path_view::show_table(const dz::price_path& path) {
    // The columns depend on the path, so their number can change from one draw to the next. Both
    // counts are set before the cells, as a table takes no item outside its rows and columns.
    const std::vector<dz::path_column> columns = dz::shown_path_columns(path);
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setRowCount(static_cast<int>(path.orders.size()));
    QStringList titles;
    QStringList tips;
    for (const dz::path_column c : columns) {
        titles << column_heading(dz::path_column_title(c), dz::path_column_unit(c));
        tips << QString::fromUtf8(dz::path_column_tip(c));
    }
    show_headings(table, titles, tips);
    // An order that does not open is greyed, with the reason as its tip.
    const QBrush greyed = table->palette().brush(QPalette::Disabled, QPalette::Text);
    // Valid because draw_path has already made sure that there is a run.
    const dz::money_settings& money = calc_->run().money;
    for (std::size_t r = 0; r < path.orders.size(); ++r) {
        const dz::path_order& order = path.orders[r];
        // Worked out once a row, then set on every cell of an order that is not open, so the
        // reason shows wherever the pointer rests in the row.
        const QString note = text_of(dz::path_row_note(path, order, money));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The table takes ownership of the item and deletes the one it replaces, so a redraw
            // leaves nothing behind.
            auto* item = new QTableWidgetItem(text_of(dz::path_cell(path, order, columns[c], money)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (order.status != dz::order_status::open) {
                item->setForeground(greyed);
                item->setToolTip(note);
            }
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // Last, when the headings and cells hold the texts that the widths have to suit.
    fit_figure_columns(table);
}
