// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder level by level as a table model: one row per level, the columns
// of the CSV, money and lots as the report shows them.

#include "analysis/ladder_table.h"
#include "core/render.h"

#include <QAbstractTableModel>

#include <vector>

class ladder_model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ladder_model(dz::money_settings money, QObject* parent = nullptr);

    void set_rows(std::vector<dz::ladder_row> rows);
    // Money in another format from the next rows on.
    void set_money(dz::money_settings money) { money_ = std::move(money); }
    const std::vector<dz::ladder_row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    dz::money_settings money_;
    std::vector<dz::ladder_row> rows_;
};
