// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/odds_view.h"

#include "calculator/calculator.h"

#include "ladder/grip_splitter.h"
#include "ladder/odds_chart.h"
#include "ladder/page_parts.h"
#include "ladder/path_view.h"
#include "ladder/setting_fields.h"
#include "ladder/table_columns.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

odds_view::odds_view(dz::calculator& calc, path_view* path, QWidget* parent)
    : QWidget(parent), calc_(&calc), path_page_(path) {
    fields = new setting_fields("odds", calc, this);

    table = figures_table(QStringLiteral("odds_table"), QStringLiteral("odds table"), this);

    chart = new odds_chart(calc, this);
    chart->setObjectName(QStringLiteral("odds_chart"));
    chart->setAccessibleName(QStringLiteral("odds chart: where baskets close, order by order"));
    chart->setMinimumSize(240, 240);
    chart_placeholder = chart_placeholder_label(QStringLiteral("odds_chart_placeholder"), QString(), this);
    chart_area = new QStackedWidget(this);
    chart_area->addWidget(chart_placeholder);
    chart_area->addWidget(chart);

    words = words_label(QStringLiteral("odds_words"), this);

    // The table and the chart side by side: a few orders need few rows, and
    // the chart keeps the height its axes' labels need to be read.
    split = new grip_splitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("odds_split"));
    split->addWidget(table);
    split->addWidget(chart_area);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields->layout());
    layout->addWidget(split, 1);
    layout->addWidget(words);

    connect(fields, &setting_fields::edited, this, &odds_view::update_odds);
    // The path's run, balance and fields are this page's too.
    connect(path_page_, &path_view::changed, this, &odds_view::update_when_shown);
}

QLineEdit* odds_view::line(std::string_view id) const { return fields->line(id); }
QComboBox* odds_view::list(std::string_view id) const { return fields->list(id); }

void odds_view::money_changed() { update_when_shown(); }

void odds_view::update_when_shown() {
    // A change signalled while update_odds has the path page bring itself up to date is dropped:
    // that same update goes on to read the new path, and answering here would nest a second one
    // inside it.
    if (updating_) return;
    if (isVisible()) {
        update_odds();
    } else {
        stale_ = true;
    }
}

// Catches up on changes that came while the page was hidden; without any, the drawing is still
// current and is kept.
void odds_view::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) update_odds();
}

const std::optional<dz::ladder_odds>& odds_view::odds() const { return calc_->odds(); }

// Takes the old figures out of sight, so that none stand beside the reason; the table loses its
// rows but keeps its headings.
void odds_view::refuse(const QString& why) {
    table->setRowCount(0);
    chart_placeholder->setText(why);
    chart_area->setCurrentWidget(chart_placeholder);
    words->setText(why);
}

void odds_view::update_odds() {
    stale_ = false;
    // The path's page drawn first, when it waited: its words are quoted here.
    updating_ = true;
    path_page_->current_path();
    updating_ = false;
    if (!calc_->has_run()) {
        refuse(
            QStringLiteral("Press Calculate in the main window first: this page shows the odds of the last "
                           "completed run."));
        return;
    }
    const std::optional<dz::ladder_odds>& shown = calc_->odds();
    const dz::view_words& said = calc_->odds_words();
    if (!shown) {
        refuse(text_of_lines(said.lines));
        return;
    }
    show_table();
    chart->set_odds(*shown);
    chart_area->setCurrentWidget(chart);
    arrange();  // the legend's words are the chart's now
    words->setText(text_of_lines(said.lines));
}

void odds_view::show_table() {
    show_view_table(table, *calc_->table_of("odds"));
    table->resizeColumnsToContents();
    // Every column shown whole; the chart takes the rest of the width.
    int width = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    table_width_ = width;
    table->setMinimumWidth(0);
    fit_figure_columns(table);
    arrange();
}

void odds_view::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void odds_view::arrange() {
    // Side by side where the table's columns and the chart with its legend
    // fit the page's width; the chart beneath the table where they do not,
    // so that the page never asks the window to be wider.
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const bool beside = table_width_ + split->handleWidth() + chart->least_width() <= room;
    const Qt::Orientation wanted = beside ? Qt::Horizontal : Qt::Vertical;
    const bool turned = split->orientation() != wanted;
    if (turned) split->setOrientation(wanted);
    // A division the user dragged stays theirs while the arrangement does.
    if (!turned && split->moved_by_user()) return;
    if (beside && (turned || table->width() < table_width_)) {
        split->setSizes({table_width_, room - table_width_ - split->handleWidth()});
    } else if (!beside && turned) {
        // Beneath: the table shows its rows, the chart keeps its least height.
        const int rows = table->horizontalHeader()->height() +
                         table->rowCount() * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
        split->setSizes({rows, chart->minimumHeight()});
    }
}
