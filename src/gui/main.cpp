// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// DadavuZiri: the lot ladder calculator's window.

#include "gui/Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
