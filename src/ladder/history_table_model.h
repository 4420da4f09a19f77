// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The replay's baskets as a table model: each cell asked for as it comes
// into sight, so that a file of a million baskets shows at once.

#include <QAbstractTableModel>

namespace dz {
class calculator;
}

class history_table_model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit history_table_model(dz::calculator& calc, QObject* parent = nullptr);

    // The calculator's replay is shown afresh: it has changed, or gone.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    dz::calculator* calc_;
    int rows_ = 0;
};
