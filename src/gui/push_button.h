// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A button that Enter and Return press while it has the focus, as Space does.
// Outside dialogs Qt leaves Enter to a default button, and this window has none.

#include <QPushButton>

class push_button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
