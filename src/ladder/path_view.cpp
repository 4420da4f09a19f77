// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/path_view.h"

#include "calculator/calculator.h"
#include "ladder/grip_splitter.h"
#include "ladder/page_parts.h"
#include "ladder/path_chart.h"
#include "ladder/setting_fields.h"
#include "ladder/table_columns.h"

#include <QComboBox>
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

path_view::path_view(dz::calculator& calc, QWidget* parent) : QWidget(parent), calc_(&calc) {
    // Two rows of fields, so that the window stays narrow on a small screen.
    fields = new setting_fields("path", calc, this);

    table = figures_table(QStringLiteral("path_table"), QStringLiteral("price path table"), this);

    chart = new path_chart(calc, this);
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
    layout->addLayout(fields->layout());
    layout->addWidget(split, 1);
    layout->addWidget(words);

    connect(fields, &setting_fields::edited, this, &path_view::update_path);
    // A window opened over a run draws the page once it is shown.
    update_when_shown();
}

QLineEdit* path_view::line(std::string_view id) const { return fields->line(id); }
QComboBox* path_view::list(std::string_view id) const { return fields->list(id); }

void path_view::run_changed() {
    // The side only moves prices: it is asked for only where there are prices.
    const bool priced = calc_->has_run() && dz::quote_of(calc_->run().traded).has_value();
    fields->show_priced(priced);
    update_when_shown();
}

void path_view::balance_changed() { update_when_shown(); }

void path_view::money_changed() { update_when_shown(); }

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
    QMetaObject::invokeMethod(this, "ask_for_width", Qt::QueuedConnection);
}

// The signal is kept out of draw_path because that one returns early in two places, and changed()
// must follow in each case.
void path_view::update_path() {
    draw_path();
    emit changed();
}

void path_view::draw_path() {
    stale_ = false;
    if (!calc_->has_run()) {
        table->setRowCount(0);
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    const std::optional<dz::price_path>& shown = calc_->path();
    const dz::view_words& said = calc_->path_words();
    words->setText(text_of_lines(said.lines));
    if (shown) {
        show_table();
    } else {
        table->setRowCount(0);
    }
    if (!shown || !said.why_empty.empty()) {
        chart_placeholder->setText(text_of(said.why_empty));
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    chart->set_path(*shown);
    chart_area->setCurrentWidget(chart);
}

void path_view::show_table() {
    show_view_table(table, *calc_->table_of("path"));
    fit_figure_columns(table);
    // Its columns read whole where the screen has room for them: measured
    // once the page is laid out and its figures sized.
    QMetaObject::invokeMethod(this, "ask_for_width", Qt::QueuedConnection);
}

void path_view::ask_for_width() {
    if (!isVisible() || table->rowCount() == 0) return;
    const int short_by = figure_columns_width(table) - table->width();
    if (short_by > 0) emit short_of_width(short_by);
}
