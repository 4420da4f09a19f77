// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder table: Ctrl+C copies the selected cells as tab-separated text,
// one line per row, as a spreadsheet pastes them.

#include <QTableView>

class ladder_table_view : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    QString selected_text() const;
    // The width a column needs for its cells and its header, as
    // resizeColumnToContents() gives it.
    int content_width(int column) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
