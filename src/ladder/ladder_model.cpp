// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/ladder_model.h"

#include "formats/ladder_text.h"

// Serves a view from a stored vector of rows and a money format: set_rows swaps the vector, the
// counts bound what may be asked for, and data turns a cell into text at each request, so no
// formatted text is kept that could go stale.
ladder_model::ladder_model(dz::money_settings money, QObject* parent)
    : QAbstractTableModel(parent), money_(std::move(money)) {}

void ladder_model::set_rows(std::vector<dz::ladder_row> rows) {
    // The swap has to sit inside the reset, because attached views drop their old indexes and read
    // the new row count once it ends.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ladder_model::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent gives 0, as a flat table must.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ladder_model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : dz::ladder_columns; }

QVariant ladder_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(
        dz::ladder_cell(rows_[static_cast<std::size_t>(index.row())], index.column(), money_));
}

QVariant ladder_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        return QString::fromUtf8(dz::ladder_column_tip(section));
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return QString::fromLatin1(dz::ladder_column_title(section));
    return {};
}
