// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/path_view.h"

#include "analysis/ladder_table.h"
#include "core/local_number.h"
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

QString text_of(const std::string& s) { return QString::fromStdString(s); }

const QString before_any_run = QStringLiteral(
    "Press Calculate in the main window first: this page shows the price path of the last completed run.");

}  // namespace

path_view::path_view(dz::money_settings money, QWidget* parent) : QWidget(parent), money_(std::move(money)) {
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
    commission_per->addItem(QStringLiteral("once"), QStringLiteral("round-turn"));
    commission_per->addItem(QStringLiteral("per side"), QStringLiteral("side"));
    commission_per->setToolTip(
        QStringLiteral("Once as an order opens, or as it opens and again as it closes (the break-even earns both)"));
    level_orders = new QComboBox(this);
    level_orders->setObjectName(QStringLiteral("level_orders"));
    level_orders->setAccessibleName(QStringLiteral("orders a level"));
    level_orders->addItem(QStringLiteral("2, as the report counts them"), 2);
    level_orders->addItem(QStringLiteral("1"), 1);
    side = new QComboBox(this);
    side->setObjectName(QStringLiteral("side"));
    side->setAccessibleName(QStringLiteral("side"));
    side->addItem(QStringLiteral("buy"));
    side->addItem(QStringLiteral("sell"));

    // Two rows of fields, so that the window stays narrow on a small screen.
    auto* fields = new QVBoxLayout;
    auto* costs = new QHBoxLayout;
    auto* model = new QHBoxLayout;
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

    chart = new path_chart(money_, this);
    chart->setObjectName(QStringLiteral("path_chart"));
    chart->setAccessibleName(QStringLiteral("price path chart: equity and margin level against pips"));
    chart->setMinimumHeight(260);  // its axes read whole, with fewer ticks rather than cut labels
    chart_placeholder = chart_placeholder_label(QStringLiteral("path_chart_placeholder"), before_any_run, this);
    chart_area = new QStackedWidget(this);
    chart_area->addWidget(chart_placeholder);
    chart_area->addWidget(chart);

    words = words_label(QStringLiteral("path_words"), this);

    auto* split = new grip_splitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("path_split"));
    split->addWidget(table);
    split->addWidget(chart_area);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    split->setSizes({1, 2});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(split, 1);
    layout->addWidget(words);

    for (QLineEdit* field : {stop_out_level, spread, commission})
        connect(field, &QLineEdit::textChanged, this, &path_view::update_path);
    for (QComboBox* box : {level_orders, side, commission_per})
        connect(box, &QComboBox::currentIndexChanged, this, &path_view::update_path);
    side_label->hide();
    side->hide();
}

void path_view::set_run(const dz::completed_run& run) {
    has_run_ = true;
    run_ = run;
    // The side only moves prices: it is asked for only where there are prices.
    const bool priced = dz::quote_of(run_.traded).has_value();
    side_label->setVisible(priced);
    side->setVisible(priced);
    update_when_shown();
}

void path_view::set_balance(std::optional<double> balance) {
    if (balance == balance_ && path_ && !stale_) return;
    balance_ = balance;
    update_when_shown();
}

void path_view::set_money(const dz::money_settings& money) {
    money_ = money;
    chart->set_money(money);
    update_when_shown();
}

void path_view::update_when_shown() {
    if (isVisible()) {
        update_path();
    } else {
        stale_ = true;
        emit changed();
    }
}

const std::optional<dz::price_path>& path_view::current_path() {
    if (stale_) update_path();
    return path_;
}

void path_view::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) update_path();
}

std::string path_view::csv() const { return path_ ? dz::path_csv(*path_) : std::string(); }

void path_view::update_path() {
    work_out_path();
    emit changed();
}

void path_view::work_out_path() {
    stale_ = false;
    path_.reset();
    if (!has_run_) {
        table->setRowCount(0);
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    const auto refuse = [this](const QString& why) {
        table->setRowCount(0);
        chart_placeholder->setText(why);
        chart_area->setCurrentWidget(chart_placeholder);
        words->setText(why);
    };
    dz::path_texts texts;
    // Without a balance there is no stop-out to find: the level waits for one.
    if (balance_) texts.stop_out = field_text(stop_out_level);
    texts.spread = field_text(spread);
    texts.commission = field_text(commission);
    texts.level_orders = std::to_string(level_orders->currentData().toInt());
    texts.commission_per = commission_per->currentData().toString().toStdString();
    texts.side = side->currentText().toStdString();
    // The figures typed in the desktop's way ("50,5" in German).
    std::string read_words;
    dz::read_local_given(texts.stop_out, money_, "stop-out level", read_words);
    dz::read_local_given(texts.spread, money_, "spread", read_words);
    dz::read_local_given(texts.commission, money_, "commission", read_words);
    std::optional<dz::path_refusal> refusal;
    const std::optional<dz::path_settings> settings = dz::read_path_settings(texts, balance_, refusal);
    if (!settings) {
        refuse(text_of(dz::path_field_words(*refusal)));
        return;
    }
    if (const std::optional<std::string> why = dz::price_refusal(run_.inputs, run_.traded, settings->side)) {
        refuse(text_of(*why));
        return;
    }
    path_ = dz::path_of(run_.inputs, *settings, run_.traded);
    show_table();

    QStringList lines;
    if (!read_words.empty()) lines << text_of(read_words);
    lines << text_of(dz::path_heading(*path_, money_));
    for (const std::string& line : dz::path_summary_lines(*path_, money_)) lines << text_of(line);
    lines << text_of(dz::path_pips_note(*path_, money_));
    if (!balance_) {
        const QString why =
            QStringLiteral("Type a balance beneath: the margin level, the stop-out and the chart follow it.");
        lines << why;
        chart_placeholder->setText(why);
        chart_area->setCurrentWidget(chart_placeholder);
    } else {
        if (!path_->settings.stop_out_level) lines << QStringLiteral("Give a stop-out level to see where it comes.");
        chart->set_path(*path_);
        chart_area->setCurrentWidget(chart);
    }
    words->setText(lines.join(QLatin1Char('\n')));
}

void path_view::show_table() {
    const std::vector<dz::path_column> columns = dz::shown_path_columns(*path_);
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setRowCount(static_cast<int>(path_->orders.size()));
    QStringList titles;
    QStringList tips;
    for (const dz::path_column c : columns) {
        titles << column_heading(dz::path_column_title(c), dz::path_column_unit(c));
        tips << QString::fromUtf8(dz::path_column_tip(c));
    }
    show_headings(table, titles, tips);
    // An order that does not open is greyed, with the reason as its tip.
    const QBrush greyed = table->palette().brush(QPalette::Disabled, QPalette::Text);
    for (std::size_t r = 0; r < path_->orders.size(); ++r) {
        const dz::path_order& order = path_->orders[r];
        const QString note = text_of(dz::path_row_note(*path_, order, money_));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(text_of(dz::path_cell(*path_, order, columns[c], money_)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (order.status != dz::order_status::open) {
                item->setForeground(greyed);
                item->setToolTip(note);
            }
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    fit_figure_columns(table);
}
