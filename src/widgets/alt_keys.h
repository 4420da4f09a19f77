// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Alt with a letter is a mnemonic: it goes to a label's field, a tab or a
// button. Where no mnemonic takes it, a text field would type the letter;
// the program's fields leave it out instead.

#include <QObject>

class alt_keys_type_nothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
