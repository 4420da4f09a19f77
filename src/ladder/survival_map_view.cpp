// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/survival_map_view.h"

#include "calculator/calculator.h"

#include "analysis/survival_palette.h"
#include "formats/survival_text.h"
#include "ladder/page_parts.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Draws a grid of survival results as coloured cells with titles, a legend and outlines, and turns
// keys and mouse into a selected cell. The map, its odds and the legend's words are asked of the
// calculator on every use, so the view keeps only the selection, the run's place and which
// colouring it last selected for. After the calculator changes, map_changed or colouring_changed
// must be called, since they repaint and move the selection to the best cell. Painting, hit
// testing and tooltips share the geometry of grid_rect, and user input changes the selection
// through select.
QColor qcolour(dz::colour c) { return {c.red, c.green, c.blue}; }

// Black or white, whichever reads on `fill`.
QColor ink_on(const QColor& fill) {
    // QColor hands out its channels as int, and the braces below would refuse to narrow them
    // unasked. An RGB channel lies in 0 to 255, so the cast loses nothing.
    const auto channel = [](int value) { return static_cast<std::uint8_t>(value); };
    return dz::dark_ink_on({channel(fill.red()), channel(fill.green()), channel(fill.blue())}) ? Qt::black : Qt::white;
}

constexpr qreal gap = 6;
// Taken off the grid's width in grid_rect and used again for wrapping the legend's words, so
// measuring and painting must go on using the same value.
constexpr qreal legend_width = 150;
constexpr qreal least_scale = 32;  // the colour scale's least height

}  // namespace

// The calculator is borrowed, not owned, and must outlive the view. Strong focus lets both Tab and
// a click bring the keys here, without which keyPressEvent would not be reached.
survival_map_view::survival_map_view(dz::calculator& calc, QWidget* parent) : QWidget(parent), calc_(&calc) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("survival map"));
    setMouseTracking(false);
}

const dz::survival_map* survival_map_view::map() const { return calc_->survival(); }

const dz::survival_odds* survival_map_view::odds() const {
    // The odds are asked for only with a map present, so odds that are not null imply a map that
    // is not null; colouring_changed relies on this.
    return map() != nullptr ? calc_->coloured_by_odds() : nullptr;
}

void survival_map_view::map_changed(std::optional<QPointF> run_place, const QString& why_empty) {
    const dz::survival_map* shown = map();
    // The selection below is made by the pips' best, so the flag goes back to false. If the
    // calculator colours by odds, the next colouring_changed then moves the selection to the odds'
    // best.
    drawn_by_odds_ = false;
    run_place_ = run_place;
    why_empty_ = why_empty;
    if (shown != nullptr) {
        // With no best cell the first one is taken, so a map must have at least one cell. Without
        // a map the old selection stays as it was.
        const dz::survival_cell& start = shown->best ? shown->cells[*shown->best] : shown->cells.front();
        selected_ = QPoint(start.column, start.row);
    }
    setAccessibleDescription(shown != nullptr ? text_of(dz::survival_best_line(*shown, calc_->shown_money()))
                                              : why_empty_);
    updateGeometry();  // the legend's marks, and the height they need, follow the map
    update();
    // Sent even when the selected place is the same as before, unlike in select: the figures
    // behind that place belong to another map now.
    emit selection_changed(selected_);
}

bool survival_map_view::colouring_changed() {
    const bool by_odds = odds() != nullptr;
    // By the odds the best may move with every setting; by the pips only with another map.
    if (!by_odds && !drawn_by_odds_) return false;
    // Reached when the odds are shown now or were shown last time. Going back from odds to pips
    // therefore selects anew once; the next call by pips finds both flags false and returns early.
    drawn_by_odds_ = by_odds;
    if (const std::optional<std::size_t> b = best()) selected_ = QPoint(map()->cells[*b].column, map()->cells[*b].row);
    update();
    emit selection_changed(selected_);
    return true;
}

// Either colouring answers with an index into the map's own cells, so callers can look it up there
// without asking which colouring is shown.
std::optional<std::size_t> survival_map_view::best() const {
    const dz::survival_map* shown = map();
    if (shown == nullptr) return std::nullopt;
    const dz::survival_odds* by_odds = odds();
    return by_odds != nullptr ? by_odds->best : shown->best;
}

void survival_map_view::select(QPoint cell) {
    // Places beyond the grid are pulled to its edge rather than refused, which lets the arrow keys
    // step without checks: from column 0, Left asks for -1 and gets 0. The comparison must follow
    // the clamping, so that a step against the edge sends no signal.
    cell.setX(std::clamp(cell.x(), 0, dz::survival_boosters - 1));
    cell.setY(std::clamp(cell.y(), 0, dz::survival_pipstarters - 1));
    if (cell == selected_) return;
    selected_ = cell;
    update();
    emit selection_changed(selected_);
}

QString survival_map_view::cell_tip(QPoint cell) const {
    const dz::survival_map* const shown = map();
    const std::optional<std::size_t> index = dz::survival_index(cell.x(), cell.y());
    // An empty string stands for no map or a place off the grid, and event takes it as the sign to
    // hide the tooltip.
    if (!shown || !index) return {};
    return text_of(dz::survival_cell_tip(*shown, odds(), *index, calc_->shown_money()));
}

QRectF survival_map_view::grid_rect() const {
    // Room on the left is for the turned title and the row figures, and on top for the title and
    // the column figures. With a line height of 16 and "200" 21 wide, left is 49 and top 44, so a
    // view of 760 by 420 has a grid of 549 by 370. The lower bound of 1 keeps the size positive in
    // a tiny widget, as cell_at divides by it.
    const QFontMetricsF fm(font());
    const qreal left = fm.height() + gap + fm.horizontalAdvance(QStringLiteral("200")) + gap;
    const qreal top = fm.height() + gap + fm.height() + gap;
    return QRectF(left, top, std::max(1.0, width() - left - legend_width - 2 * gap),
                  std::max(1.0, height() - top - gap));
}

// Cell edges on whole pixels, so that neighbouring cells meet without a seam.
QRectF survival_map_view::cell_rect(QPoint cell) const {
    const QRectF grid = grid_rect();
    const qreal w = grid.width() / dz::survival_boosters;
    const qreal h = grid.height() / dz::survival_pipstarters;
    // Both edges are rounded from the grid's origin, and the width is their difference, so one
    // cell's right edge is exactly the next one's left. With the grid at 49 and cells 10.4 wide,
    // the edges 49, 59.4 and 69.8 become 49, 59 and 70: widths of 10 and 11, with no gap. Rounding
    // the width by itself would let errors add up across the grid.
    const qreal left = std::round(grid.left() + cell.x() * w);
    const qreal top = std::round(grid.top() + cell.y() * h);
    return QRectF(left, top, std::round(grid.left() + (cell.x() + 1) * w) - left,
                  std::round(grid.top() + (cell.y() + 1) * h) - top);
}

std::optional<QPoint> survival_map_view::cell_at(QPointF position) const {
    const QRectF grid = grid_rect();
    if (!grid.contains(position)) return std::nullopt;
    const int column = static_cast<int>((position.x() - grid.left()) / (grid.width() / dz::survival_boosters));
    const int row = static_cast<int>((position.y() - grid.top()) / (grid.height() / dz::survival_pipstarters));
    // QRectF::contains counts the right and bottom edges as inside, where the division gives the
    // number of columns or rows itself; the minimum brings that back to the last cell.
    return QPoint(std::min(column, dz::survival_boosters - 1), std::min(row, dz::survival_pipstarters - 1));
}

// Needs a map, which is not checked here, and a cell whose column and row lie on the grid: value()
// throws for any other.
std::optional<QColor> survival_map_view::colour_of(const dz::survival_cell& cell) const {
    const dz::survival_map* const shown = map();
    const std::optional<double> shade =
        dz::survival_shade(*shown, odds(), dz::survival_index(cell.column, cell.row).value());
    return shade ? std::optional<QColor>(qcolour(dz::survival_colour(*shade))) : std::nullopt;
}

QSize survival_map_view::sizeHint() const { return {760, 420}; }
QSize survival_map_view::minimumSizeHint() const {
    // Short enough for a small screen: the cells shrink, but the legend's
    // scale and every mark beneath it stay whole.
    const QFontMetricsF fm(font());
    const qreal top = fm.height() + gap + fm.height() + gap;
    // Adds up what paint_legend stacks: title, scale, the line of its lower label, and the marks.
    // With a line height of 16 that is 76 plus the marks, which leaves the scale exactly its least
    // height. A change to the stacking there has to be made here too.
    const qreal legend = fm.height() + gap + least_scale + fm.height() + gap + legend_marks_height(legend_width - gap);
    // Every other row is labelled: the rows are at least half a line high.
    const qreal rows = fm.height() * dz::survival_pipstarters / 2.0;
    // Rounded up, since dropping a fraction of a pixel would take it from the legend. The last gap
    // is the one grid_rect keeps below the grid.
    return {520, static_cast<int>(std::ceil(top + std::max(legend, rows) + gap))};
}

// Later layers cover earlier ones: cells, frame, the run's ring, the best outline, the selection.
// The outlines reach over into neighbouring cells, so they have to wait until all cells are
// filled.
void survival_map_view::paintEvent(QPaintEvent*) {
    const dz::survival_map* const shown = map();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    if (!shown) {
        p.setPen(pal.color(QPalette::Text));
        p.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, why_empty_);
        return;
    }
    const QFontMetricsF fm(font());
    const QRectF grid = grid_rect();

    // Titles and the booster and pipstarter of every other column and row.
    p.setPen(pal.color(QPalette::Text));
    p.drawText(QRectF(grid.left(), 0, grid.width(), fm.height()), Qt::AlignCenter, QStringLiteral("booster"));
    p.save();
    // After the turn, x runs up the widget and y to the right. A box from minus half the grid's
    // height, as long as the grid, is thus centred on the grid's middle along the left edge.
    p.translate(0, grid.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-grid.height() / 2, 0, grid.height(), fm.height()), Qt::AlignCenter,
               QStringLiteral("pipstarter"));
    p.restore();
    for (int column = 0; column < dz::survival_boosters; column += 2) {
        const QRectF r = cell_rect(QPoint(column, 0));
        // The box is 60 wide around the column's centre whatever the cell's width, so a figure may
        // be wider than its column; labelling every other column leaves it room.
        p.drawText(QRectF(r.center().x() - 30, fm.height() + gap, 60, fm.height()), Qt::AlignCenter,
                   text_of(dz::survival_booster_text(column)));
    }
    for (int row = 1; row < dz::survival_pipstarters; row += 2) {
        const QRectF r = cell_rect(QPoint(0, row));
        p.drawText(QRectF(0, r.top(), grid.left() - gap, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(dz::survival_pipstarter(row)));
    }

    // The cells, filled edge to edge without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont mark_font = font();
    mark_font.setBold(true);
    p.setFont(mark_font);
    for (const dz::survival_cell& c : shown->cells) {
        const QRectF r = cell_rect(QPoint(c.column, c.row));
        const std::optional<QColor> colour = colour_of(c);
        if (!colour) {
            p.fillRect(r, pal.color(QPalette::Base));
            // A pattern brush leaves the pixels between its strokes alone, hence the base colour
            // beneath. Diagonal lines mean that not even one order opens; dots mean that one does
            // but the cell has no shade. The legend's swatches use the same two patterns.
            p.fillRect(r, QBrush(pal.color(QPalette::Mid), !c.opens_an_order() ? Qt::BDiagPattern : Qt::Dense6Pattern));
            continue;
        }
        const QColor fill = *colour;
        p.fillRect(r, fill);
        if (c.never_stopped_out()) {
            p.setPen(ink_on(fill));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("+"));
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(grid);

    if (run_place_) {  // the run's own settings, where they fall: a ring in the nearest cell's ink
        // The place may lie between cells, so the ring is shifted from the nearest cell's centre
        // by the remainder. Column 4.3 gives cell 4 and a shift of 0.3 of its width to the right;
        // 4.6 gives cell 5 and 0.4 to the left.
        const QPoint nearest(static_cast<int>(std::lround(run_place_->x())),
                             static_cast<int>(std::lround(run_place_->y())));
        const QRectF r = cell_rect(nearest);
        const dz::survival_cell& c = shown->at(nearest.x(), nearest.y());
        const std::optional<QColor> fill = colour_of(c);
        // A hatched cell has no fill to contrast with, so the ring takes the text colour there.
        const QColor ink = fill ? ink_on(*fill) : pal.color(QPalette::Text);
        const qreal radius = std::min(r.width(), r.height()) * 0.3;
        const QPointF centre = r.center() + QPointF((run_place_->x() - nearest.x()) * r.width(),
                                                    (run_place_->y() - nearest.y()) * r.height());
        p.setPen(QPen(ink, 1.5));
        p.drawEllipse(centre, radius, radius);
    }
    if (const std::optional<std::size_t> best_cell = best()) {
        // The best: a thick outline in the text colour over a thin one of the base.
        const dz::survival_cell& b = shown->cells[*best_cell];
        const QRectF r = cell_rect(QPoint(b.column, b.row));
        // The wider base line goes first and shows 1.25 pixels on either side of the text-coloured
        // one, which keeps the outline visible on light and dark cells alike.
        p.setPen(QPen(pal.color(QPalette::Base), 5));
        p.drawRect(r);
        p.setPen(QPen(pal.color(QPalette::Text), 2.5));
        p.drawRect(r);
    }
    {  // the selection, where the keys are
        // Set 1.5 pixels outside the cell, so that its dashes don't lie right on the best outline
        // when both mark one cell. The line is thicker while the view has the focus.
        const QRectF r = cell_rect(selected_).adjusted(-1.5, -1.5, 1.5, 1.5);
        p.setPen(QPen(pal.color(QPalette::Highlight), hasFocus() ? 2.5 : 1.5, Qt::DashLine));
        p.drawRect(r);
    }
    // The cells' marks were drawn in bold. The legend's heights are measured with the plain font,
    // and bold words could wrap onto more lines than were counted.
    p.setFont(font());
    paint_legend(p, QRectF(grid.right() + 2 * gap, grid.top(), legend_width - gap, grid.height()));
}

namespace {

// A row of the legend beneath its scale: a swatch and its words.
struct legend_mark {
    QString words;
    std::function<void(QPainter&, const QRectF&)> swatch;
};

qreal mark_height(const QFontMetricsF& fm, qreal width, const QString& words) {
    return std::max(16.0, fm.boundingRect(QRectF(0, 0, width - 16 - gap, 200), Qt::TextWordWrap, words).height()) + gap;
}

}  // namespace

qreal survival_map_view::legend_marks_height(qreal width) const {
    const QFontMetricsF fm(font());
    const dz::survival_legend legend = calc_->survival_legend_now();
    qreal height = 0;
    // Words the calculator leaves empty take no room. The run's words count even when no run place
    // is set, so the least height does not hang on whether the ring is shown.
    for (const std::string* words : {&legend.limit, &legend.none, &legend.no_stop_out, &legend.best, &legend.run})
        if (!words->empty()) height += mark_height(fm, width, text_of(*words));
    return height;
}

void survival_map_view::paint_legend(QPainter& p, const QRectF& area) const {
    const QPalette pal = palette();
    const QFontMetricsF fm(font());
    // The legend's words are the core's, for the colouring shown.
    const dz::survival_legend legend = calc_->survival_legend_now();
    p.setPen(pal.color(QPalette::Text));
    p.drawText(QRectF(area.left(), area.top(), area.width(), fm.height()), Qt::AlignLeft, text_of(legend.title));
    // The running position down the legend. swatch_row holds it by reference and moves it on by
    // each mark's height, so the rows must be drawn in order.
    qreal y = area.top() + fm.height() + gap;
    const auto swatch_row = [&](const legend_mark& mark) {
        const QRectF swatch(area.left(), y, 16, 16);
        mark.swatch(p, swatch);
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRectF(swatch.right() + gap, y, area.width() - 16 - gap, 3 * fm.height()),
                   Qt::AlignLeft | Qt::TextWordWrap, mark.words);
        y += mark_height(fm, area.width(), mark.words);
    };
    // The palette is captured by value because this swatch is copied into the marks; the painter
    // comes as an argument.
    const auto not_even_one = [pal](QPainter& painter, const QRectF& s) {
        painter.fillRect(s, QBrush(pal.color(QPalette::Mid), Qt::BDiagPattern));
        painter.setPen(QPen(pal.color(QPalette::Mid), 1));
        painter.drawRect(s);
    };
    if (!legend.has_scale) {
        // No cell carries an order: a scale from 0 to 0 would say nothing.
        swatch_row({text_of(legend.empty_words), not_even_one});
        return;
    }
    // The marks are gathered before anything more is drawn, as the scale's height depends on how
    // much they need together.
    std::vector<legend_mark> marks;
    marks.push_back({text_of(legend.limit), [](QPainter& painter, const QRectF& s) {
                         // The palette's last colour with a plus in it, as paintEvent draws a cell
                         // that was never stopped out and has the top shade.
                         const QColor top = qcolour(dz::survival_palette.back());
                         painter.fillRect(s, top);
                         painter.setPen(ink_on(top));
                         painter.drawText(s, Qt::AlignCenter, QStringLiteral("+"));
                     }});
    marks.push_back({text_of(legend.none), not_even_one});
    if (!legend.no_stop_out.empty()) {
        marks.push_back({text_of(legend.no_stop_out), [pal](QPainter& painter, const QRectF& s) {
                             painter.fillRect(s, QBrush(pal.color(QPalette::Mid), Qt::Dense6Pattern));
                             painter.setPen(QPen(pal.color(QPalette::Mid), 1));
                             painter.drawRect(s);
                         }});
    }
    marks.push_back({text_of(legend.best), [pal](QPainter& painter, const QRectF& s) {
                         painter.setPen(QPen(pal.color(QPalette::Text), 2.5));
                         painter.drawRect(s);
                     }});
    if (run_place_) {
        marks.push_back({text_of(legend.run), [pal](QPainter& painter, const QRectF& s) {
                             painter.setPen(QPen(pal.color(QPalette::Text), 1.5));
                             painter.drawEllipse(s.center(), 5, 5);
                         }});
    }
    // The scale takes what the marks beneath it leave: on a short map it
    // shrinks before any mark is cut.
    const qreal marks_height = std::accumulate(
        marks.begin(), marks.end(), 0.0,
        [&](qreal sum, const legend_mark& mark) { return sum + mark_height(fm, area.width(), mark.words); });
    const qreal room = area.bottom() - y - fm.height() - gap - marks_height;
    // At most 55 per cent of the legend, less if the marks need the room, but not under the least
    // height. In a legend 370 high with lines of 16, marks of 180 leave 146, which the scale
    // takes; marks of 88 leave 238, and the scale stops at 203.5.
    const qreal bar_height = std::max(least_scale, std::min(area.height() * 0.55, room));
    const QRectF bar(area.left(), y, 16, bar_height);
    // Runs from bottom to top, so the palette's first colour is at the foot. The stops are evenly
    // spaced from 0 to 1, and the cast to double matters: whole-number division would put every
    // stop but the last at 0.
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    for (std::size_t i = 0; i < dz::survival_palette.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / (dz::survival_palette.size() - 1),
                            qcolour(dz::survival_palette[i]));
    p.fillRect(bar, gradient);
    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.drawRect(bar);
    p.setPen(pal.color(QPalette::Text));
    // By odds the top is the fewest stop-outs, the bottom the most, on a log scale.
    p.drawText(QRectF(bar.right() + gap, bar.top() - fm.height() / 2, area.width(), fm.height()), Qt::AlignLeft,
               text_of(legend.top));
    // Centred on the bar's lower edge, the label hangs half a line below it, which is why the
    // marks start a full line and a gap further down.
    p.drawText(QRectF(bar.right() + gap, bar.bottom() - fm.height() / 2, area.width(), fm.height()), Qt::AlignLeft,
               text_of(legend.bottom));

    // The marks, each with a swatch.
    y = bar.bottom() + fm.height() + gap;
    for (const legend_mark& mark : marks) swatch_row(mark);
}

// Arrow keys only work out the next place, which may be off the grid until select clamps it. Home
// stays put when there is no best cell. Keys not handled here go to the base class, so that the
// parent may still use them.
void survival_map_view::keyPressEvent(QKeyEvent* event) {
    const dz::survival_map* const shown = map();
    QPoint next = selected_;
    switch (event->key()) {
        case Qt::Key_Left:
            next.rx() -= 1;
            break;
        case Qt::Key_Right:
            next.rx() += 1;
            break;
        case Qt::Key_Up:
            next.ry() -= 1;
            break;
        case Qt::Key_Down:
            next.ry() += 1;
            break;
        case Qt::Key_Home:
            if (const std::optional<std::size_t> b = best())
                next = QPoint(shown->cells[*b].column, shown->cells[*b].row);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Chooses the cell already selected and sends no selection_changed. The key counts as
            // used even without a map.
            if (shown) emit cell_chosen(selected_);
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    if (shown) select(next);
    event->accept();
}

// A press beside the grid changes nothing. The base class still gets the event, which by default
// passes it on to the parent.
void survival_map_view::mousePressEvent(QMouseEvent* event) {
    const dz::survival_map* const shown = map();
    if (const std::optional<QPoint> cell = cell_at(event->position()); cell && shown) select(*cell);
    QWidget::mousePressEvent(event);
}

void survival_map_view::mouseDoubleClickEvent(QMouseEvent* event) {
    const dz::survival_map* const shown = map();
    if (const std::optional<QPoint> cell = cell_at(event->position()); cell && shown) {
        // Selecting first means that listeners have heard of the selection before cell_chosen
        // arrives. The first click of the pair has usually selected the cell already, and then
        // select does nothing.
        select(*cell);
        emit cell_chosen(*cell);
    }
}

bool survival_map_view::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<QPoint> cell = cell_at(help->pos());
        const QString tip = cell ? cell_tip(*cell) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the cell's rectangle, Qt hides the tip once the pointer leaves it, so the
            // words don't linger over a neighbouring cell.
            QToolTip::showText(help->globalPos(), tip, this, cell_rect(*cell).toAlignedRect());
        }
        // The request is finished either way. Passing it on would let QWidget show its own
        // tooltip.
        return true;
    }
    return QWidget::event(event);
}
