// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The survival map as a heat map: booster across, pipstarter down, each cell
// coloured by the pips it survives on a scale that colour-blind readers and
// dark themes keep readable. Cells at the 20-order limit and cells that
// carry nothing are marked apart, the best cell is outlined and the current
// run's cell dotted. Arrow keys move the selection, Enter or a double click
// chooses a cell.

#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "core/render.h"

#include <QWidget>

#include <optional>

namespace dz {
class calculator;
}
class survival_map_view : public QWidget {
    Q_OBJECT
public:
    // Its words are in the money format `calc` shows.
    explicit survival_map_view(dz::calculator& calc, QWidget* parent = nullptr);

    // The calculator has a new map (none: nothing to show, `why_empty` says
    // why): the best cell is selected. `run_place`: where the run's own
    // booster and pipstarter fall, in columns and rows, between the grid's
    // lines too.
    void map_changed(std::optional<QPointF> run_place, const QString& why_empty);
    // The map the calculator has; none before a run or without a balance.
    const dz::survival_map* map() const;
    // The map's odds, when the calculator colours it by the chance of a
    // stop-out (fewer better) rather than by the pips survived.
    const dz::survival_odds* odds() const;
    // The calculator's colouring may have changed: where the map now shows
    // another one, its best cell is selected and true answered.
    bool colouring_changed();
    // The best cell of the colouring shown.
    std::optional<std::size_t> best() const;
    std::optional<QPointF> run_place() const { return run_place_; }
    // What the view says while it has no map.
    const QString& why_empty() const { return why_empty_; }

    // The selected cell as (booster column, pipstarter row); the best one
    // after each new map.
    QPoint selected() const { return selected_; }
    // Whether the legend shows a colour scale: only when some cell carries
    // at least one order, so that its ends differ.
    void select(QPoint cell);
    // What a cell's tooltip says.
    QString cell_tip(QPoint cell) const;
    // The cell under a point of the widget, if any.
    std::optional<QPoint> cell_at(QPointF position) const;
    QRectF cell_rect(QPoint cell) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height of the legend's marks beneath its scale, in a legend `width` wide.
    qreal legend_marks_height(qreal width) const;

signals:
    void selection_changed(QPoint cell);
    void cell_chosen(QPoint cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF grid_rect() const;
    // A cell's fill; none for one hatched: it carries nothing, or has no odds.
    std::optional<QColor> colour_of(const dz::survival_cell& cell) const;
    void paint_legend(QPainter& p, const QRectF& area) const;

    dz::calculator* calc_;
    std::optional<QPointF> run_place_;
    QString why_empty_;
    QPoint selected_;
    bool drawn_by_odds_ = false;  // the colouring the view last selected for
};
