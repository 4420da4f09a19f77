// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A Yes/No choice: a drop-down with an editable text. Typing completes against
// the items without regard to case but keeps the case typed ("y" gives
// "yes", not "Yes"), and nothing rewrites the text afterwards.

#include <QComboBox>

class yes_no_box : public QComboBox {
    Q_OBJECT
public:
    explicit yes_no_box(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool completes(const QKeyEvent* event);
    bool complete(const QString& typed);
};
