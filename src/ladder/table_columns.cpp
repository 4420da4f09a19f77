// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/table_columns.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QObject>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

// The widest each title's column has been, and a re-spread on every resize.
class column_memory : public QObject {
public:
    // Finds the table's one memory or makes it on first use. The table is its parent and deletes
    // it.
    static column_memory* of(QTableWidget* table) {
        // By its type: a plain QObject subclass has no meta-object of its own for findChild.
        const QObjectList& children = table->children();
        const auto found = std::find_if(children.begin(), children.end(), [](const QObject* child) {
            return dynamic_cast<const column_memory*>(child) != nullptr;
        });
        return found != children.end() ? static_cast<column_memory*>(*found) : new column_memory(table);
    }
    // Keyed by title, not by position, so widths follow a column that moves; columns with the same
    // title, or none, share one entry.
    QHash<QString, int> widest;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only re-spreads the remembered widths, without measuring contents. The event goes on, so
        // the viewport still handles its own resize.
        if (event->type() == QEvent::Resize && watched == table_->viewport()) spread();
        return QObject::eventFilter(watched, event);
    }

private:
    explicit column_memory(QTableWidget* table) : QObject(table), table_(table) {
        table->viewport()->installEventFilter(this);
    }
    void spread() {
        std::vector<int> needed;
        for (int c = 0; c < table_->columnCount(); ++c) {
            const QTableWidgetItem* title = table_->horizontalHeaderItem(c);
            // A title not yet measured counts as 0, and its column gets just its share of the
            // spare width.
            needed.push_back(widest.value(title ? title->text() : QString(), 0));
        }
        spread_columns(table_, needed);
    }
    QTableWidget* table_;
};

}  // namespace

void spread_columns(QTableView* table, const std::vector<int>& needed) {
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(false);
    const int count = std::min(header->count(), static_cast<int>(needed.size()));
    int shown = 0;
    int total = 0;
    for (int c = 0; c < count; ++c) {
        if (header->isSectionHidden(c)) continue;
        ++shown;
        total += needed[static_cast<std::size_t>(c)];
    }
    if (shown == 0) return;
    const int spare = std::max(0, table->viewport()->width() - total);
    for (int c = 0, i = 0; c < count; ++c) {
        if (header->isSectionHidden(c)) continue;
        // The division's remainder goes one pixel each to the first shown columns, so no strip is
        // left over. Needs of 80, 60 and 70 in a viewport of 250 leave 40 spare: 13 each and one
        // more for the first, giving 94, 73 and 83.
        header->resizeSection(c, needed[static_cast<std::size_t>(c)] + spare / shown + (i < spare % shown ? 1 : 0));
        ++i;
    }
}

void fit_figure_columns(QTableWidget* table) {
    column_memory* memory = column_memory::of(table);
    table->resizeColumnsToContents();  // each as wide as its title and figures
    std::vector<int> needed;
    for (int c = 0; c < table->columnCount(); ++c) {
        const int content = table->columnWidth(c);
        const QTableWidgetItem* title = table->horizontalHeaderItem(c);
        // A reference into the hash, so the new maximum is stored at once. It must be taken from
        // the content width, before spreading: spread widths would ratchet upwards with each call.
        int& widest = memory->widest[title ? title->text() : QString()];
        widest = std::max(widest, content);
        needed.push_back(widest);
    }
    spread_columns(table, needed);
}

int figure_columns_width(QTableWidget* table) {
    const column_memory* memory = column_memory::of(table);
    // The scroll bar's width is counted whether or not one is showing.
    int width = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* title = table->horizontalHeaderItem(c);
        width += memory->widest.value(title ? title->text() : QString(), table->columnWidth(c));
    }
    return width;
}
