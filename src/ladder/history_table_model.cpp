// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/history_table_model.h"

#include "calculator/calculator.h"
#include "formats/history_text.h"

#include "ladder/page_parts.h"

#include <algorithm>
#include <climits>

// Presents the calculator's replay as a flat, read-only table without copying it: data() asks the
// calculator for a cell's text on each call, and just the row count is kept here. refresh() must
// therefore follow a change of the replay, or the count no longer matches the baskets behind it.
history_table_model::history_table_model(dz::calculator& calc, QObject* parent)
    : QAbstractTableModel(parent), calc_(&calc) {}

void history_table_model::refresh() {
    beginResetModel();
    const std::optional<dz::history_answer>& shown = calc_->history();
    // No replay gives no rows; a count beyond int, which Qt uses for rows, is cut to INT_MAX.
    rows_ = shown ? static_cast<int>(std::min<std::size_t>(shown->baskets.size(), INT_MAX)) : 0;
    endResetModel();
}

int history_table_model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int history_table_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(dz::history_columns);
}

QVariant history_table_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return text_of(
        calc_->history_cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
}

QVariant history_table_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Rows are numbered from 1: section 0 reads 1.
    if (orientation == Qt::Vertical) return section + 1;
    return text_of(dz::history_column_title(static_cast<std::size_t>(section)));
}
