// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/ladder_chart.h"

#include "calculator/calculator.h"

#include "analysis/ladder_chart_model.h"
#include "formats/ladder_text.h"
#include "ladder/axis_labels.h"
#include "ladder/chart_palette.h"
#include "ladder/page_parts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCursor>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QToolTip>

#include <algorithm>

// Plots the calculator's ladder rows as bars and lines over one category axis, with money labelled
// on the left and lots on the right. run_changed() refills the series from the rows and ends in
// fit_axes(), which lays the balance line and labels the value axes; balance_changed() goes
// through fit_axes() alone. The text each value axis was last given is remembered, so an axis is
// rebuilt only when that text differs. Hovering the equity lines or the bars leads to show_tip(),
// which reads the calculator's rows at that moment.
ladder_chart::ladder_chart(dz::calculator& calc, QWidget* parent)
    : QChartView(new QChart, parent),  // the view owns the chart it is made with
      calc_(&calc),
      equity_(new QLineSeries),
      equity_all_pairs_(new QLineSeries),
      balance_line_(new QLineSeries),
      lots_(new QBarSeries),
      lot_bars_(new QBarSet(text_of(dz::ladder_chart_words.lot))),
      levels_axis_(new QBarCategoryAxis),
      money_axis_(new QCategoryAxis),
      lots_axis_(new QCategoryAxis) {
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);

    equity_->setName(text_of(dz::ladder_chart_words.per_pair));
    equity_all_pairs_->setName(text_of(dz::ladder_chart_words.all_pairs));
    balance_line_->setName(text_of(dz::ladder_chart_words.balance));
    equity_->setPointsVisible(true);
    equity_all_pairs_->setPointsVisible(true);
    lots_->append(lot_bars_);

    levels_axis_->setTitleText(text_of(dz::ladder_chart_words.levels));
    for (QCategoryAxis* axis : {money_axis_, lots_axis_})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // One grid, the money's: a second one at the lots' ticks reads as noise.
    lots_axis_->setGridLineVisible(false);

    // Qt attaches an axis only to a series of the same chart, so series and axes are all added
    // before the first attachAxis(). The chart owns them from here on.
    c->addSeries(lots_);
    c->addSeries(equity_);
    c->addSeries(equity_all_pairs_);
    c->addSeries(balance_line_);
    c->addAxis(levels_axis_, Qt::AlignBottom);
    c->addAxis(money_axis_, Qt::AlignLeft);
    c->addAxis(lots_axis_, Qt::AlignRight);
    lots_->attachAxis(levels_axis_);
    lots_->attachAxis(lots_axis_);
    for (QLineSeries* s : {equity_, equity_all_pairs_, balance_line_}) {
        s->attachAxis(levels_axis_);
        s->attachAxis(money_axis_);
    }

    // Lines sit on the categories' centres, 0 for level 1; find the level
    // nearest the hovered point.
    const auto hovered = [this](const QPointF& point, bool state) {
        // A hover at x = 1.6 rounds to 2, the index of the third row.
        show_tip(static_cast<int>(std::lround(point.x())), state);
    };
    connect(equity_, &QLineSeries::hovered, this, hovered);
    connect(equity_all_pairs_, &QLineSeries::hovered, this, hovered);
    // A bar reports its own index, which is already the row's, so nothing is rounded.
    connect(lot_bars_, &QBarSet::hovered, this, [this](bool state, int index) { show_tip(index, state); });
    apply_palette();
}

void ladder_chart::run_changed() {
    const std::vector<dz::ladder_row>& rows = calc_->rows();
    // run() is asked only once there is a run; without one, a single pair keeps the all-pairs line
    // hidden.
    const int numpairs = calc_->has_run() ? calc_->run().inputs.numpairs : 1;
    // Taken before fit_axes() draws it, and a later balance_changed() with the same balance then
    // has nothing to do.
    balance_ = calc_->balance();
    QList<QPointF> per_pair, all_pairs;
    QList<qreal> lots;
    QStringList levels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto x = static_cast<qreal>(i);
        per_pair << QPointF(x, rows[i].total_equity_required);
        all_pairs << QPointF(x, static_cast<qreal>(rows[i].total_equity_all_pairs));
        lots << rows[i].lot;
        levels << QString::number(rows[i].level);
    }
    equity_->replace(per_pair);
    equity_all_pairs_->replace(all_pairs);
    equity_all_pairs_->setVisible(numpairs > 1);
    for (QLegendMarker* m : chart()->legend()->markers(equity_all_pairs_)) m->setVisible(numpairs > 1);
    // append() adds behind the values already there, so the last run's lots are removed first.
    lot_bars_->remove(0, lot_bars_->count());
    lot_bars_->append(lots);
    // New categories rebuild the axis's labels; most runs keep the depth.
    if (levels_axis_->categories() != levels) levels_axis_->setCategories(levels);
    fit_axes();
}

// Draws nothing itself: with the remembered texts emptied, the next fit_axes() labels the axes
// again, whether a run or a changed balance brings it.
void ladder_chart::money_changed() {
    money_fitted_as_.clear();
    lots_fitted_as_.clear();
}

void ladder_chart::balance_changed() {
    // Two absent balances count as equal too, while going from a balance to none refits and clears
    // the line.
    if (calc_->balance() == balance_) return;
    balance_ = calc_->balance();
    fit_axes();
}

void ladder_chart::fit_axes() {
    const std::vector<dz::ladder_row>& rows = calc_->rows();
    const qreal last = rows.empty() ? 0 : static_cast<qreal>(rows.size()) - 1;
    if (balance_) {
        // The line runs half a category past the outer centres, to the edges of the plot: five
        // rows give last = 4 and a line from -0.5 to 4.5. With no rows it spans -0.5 to 0.5.
        balance_line_->replace({QPointF(-0.5, *balance_), QPointF(last + 0.5, *balance_)});
    } else {
        balance_line_->clear();
    }
    balance_line_->setVisible(balance_.has_value());
    for (QLegendMarker* m : chart()->legend()->markers(balance_line_)) m->setVisible(balance_.has_value());

    const dz::ladder_chart_model model = calc_->ladder_chart();
    // New labels rebuild an axis: only for a scale that changed.
    const auto fit = [](QCategoryAxis* axis, std::string& fitted_as, const dz::axis_scale& scale,
                        const std::string& title) {
        // Title and labels are joined by line breaks into one text to compare, so that labels "1",
        // "23" differ from "12", "3".
        std::string as = title;
        for (const std::string& label : scale.labels) as += '\n' + label;
        if (as == fitted_as) return;
        fitted_as = std::move(as);
        label_ticks(axis, scale, title);
    };
    fit(money_axis_, money_fitted_as_, model.money, model.money_title);
    fit(lots_axis_, lots_fitted_as_, model.lots, model.lots_title);
}

QString ladder_chart::level_tip(int level_index) const {
    const std::vector<dz::ladder_row>& rows = calc_->rows();
    // A hover may give an index outside the rows, such as -1 or the row count; the answer is then
    // empty, and run() is not reached without a run.
    if (!calc_->has_run() || level_index < 0 || level_index >= static_cast<int>(rows.size())) return {};
    const dz::ladder_row& row = rows[static_cast<std::size_t>(level_index)];
    QStringList lines;
    for (const std::string& line : dz::ladder_level_lines(row, calc_->run().inputs.numpairs, calc_->shown_money()))
        lines << text_of(line);
    return lines.join(QLatin1Char('\n'));
}

void ladder_chart::show_tip(int level_index, bool shown) {
    if (shown) {
        // Qt hides the tooltip when given an empty text, so an index without a row shows none.
        QToolTip::showText(QCursor::pos(), level_tip(level_index), this);
    } else {
        QToolTip::hideText();
    }
}

void ladder_chart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    // The series hold plain colours copied from the palette, which do not follow a new theme until
    // they are set again.
    if (event->type() == QEvent::PaletteChange) apply_palette();
}

// The chart draws on the palette's base with its text colour; the series take
// the highlight and text colours, which every theme keeps readable on base.
void ladder_chart::apply_palette() {
    paint_chart_frame(this, {levels_axis_, money_axis_, lots_axis_});
    const QPalette p = palette();

    // Translucent bars of the text colour read on a light and a dark base.
    QColor bars = p.color(QPalette::Text);
    // An alpha of 50 out of 255 fills the bars at about a fifth of full strength; the border's 110
    // makes their outline stand out.
    bars.setAlpha(50);
    lot_bars_->setColor(bars);
    bars.setAlpha(110);
    lot_bars_->setBorderColor(bars);
    equity_->setPen(QPen(p.color(QPalette::Highlight), 2));
    equity_all_pairs_->setPen(QPen(p.color(QPalette::Text), 2, Qt::DashLine));
    // The one series colour not taken from the palette: the same red in every theme.
    balance_line_->setPen(QPen(QColor(0xd0, 0x30, 0x30), 2, Qt::DotLine));
}
