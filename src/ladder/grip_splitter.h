// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A splitter whose handles can be seen and grabbed: a wider handle with a
// grip drawn across its middle, as most styles draw none.

#include <QSplitter>

class grip_splitter : public QSplitter {
    Q_OBJECT
public:
    explicit grip_splitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};
