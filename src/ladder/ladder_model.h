// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder level by level as a table model: one row per level, the columns
// of the CSV, money and lots as the report shows them.

#include "analysis/ladder_table.h"
#include "core/render.h"

#include <QAbstractTableModel>

#include <cstddef>

#include <vector>

namespace dz {
class calculator;
}

class ladder_model : public QAbstractTableModel {
    Q_OBJECT
public:
    // The model shows the rows of the run `calc` shows, in its money.
    explicit ladder_model(dz::calculator& calc, QObject* parent = nullptr);

    // The calculator shows another run: its rows replace those shown.
    void run_changed();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    dz::calculator* calc_;
    std::size_t shown_ = 0;  // the rows the views were last told of
};
