// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/ladder_table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>

// The rectangle spanned by the selection; cells inside it but not selected
// stay empty, so the columns of a paste keep lining up.
QString ladder_table_view::selected_text() const {
    // Without a model there is no selection model, and the result is empty, as for an empty
    // selection.
    const QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty()) return {};
    // The selection comes in no promised order, so its bounds are searched for.
    const auto [top, bottom] =
        std::minmax_element(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.row() < b.row(); });
    const auto [left, right] = std::minmax_element(
        cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.column() < b.column(); });
    QString text;
    for (int r = top->row(); r <= bottom->row(); ++r) {
        QStringList line;
        for (int c = left->column(); c <= right->column(); ++c) {
            const QModelIndex index = model()->index(r, c);
            // With only row 0, column 0 and row 1, column 2 selected, the first line is its text
            // and two tabs, the second two tabs and its text.
            line << (selectionModel()->isSelected(index) ? index.data().toString() : QString());
        }
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

int ladder_table_view::content_width(int column) const {
    // Neither hint depends on the column's present width, so a stretched or squeezed column still
    // reports its need.
    return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
}

void ladder_table_view::keyPressEvent(QKeyEvent* event) {
    // Taken before the base class sees it, whose own Copy would put just the current cell on the
    // clipboard.
    if (event == QKeySequence::Copy) {
        QApplication::clipboard()->setText(selected_text());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
