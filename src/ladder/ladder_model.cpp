// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/ladder_model.h"

#include "calculator/calculator.h"
#include "formats/ladder_text.h"

// Serves the calculator's rows to table views without keeping a copy: data() formats each cell
// from the calculator's rows when asked. Only the row count is held, and it changes in
// run_changed() alone, which must be called after the calculator has its new run.
ladder_model::ladder_model(dz::calculator& calc, QObject* parent) : QAbstractTableModel(parent), calc_(&calc) {}

void ladder_model::run_changed() {
    // The count changes between begin and end, so views drop their old indexes.
    beginResetModel();
    shown_ = calc_->rows().size();
    endResetModel();
}

int ladder_model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(shown_); }

int ladder_model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : dz::ladder_columns; }

QVariant ladder_model::data(const QModelIndex& index, int role) const {
    const std::vector<dz::ladder_row>& rows = calc_->rows();
    // Rows may shrink before the reset: with 8 announced and 5 left, rows 5 to 7 read as empty.
    if (!index.isValid() || index.row() >= rowCount() || static_cast<std::size_t>(index.row()) >= rows.size())
        return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(
        dz::ladder_cell(rows[static_cast<std::size_t>(index.row())], index.column(), calc_->shown_money()));
}

QVariant ladder_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        return QString::fromUtf8(dz::ladder_column_tip(section));
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return QString::fromLatin1(dz::ladder_column_title(section));
    return {};
}
