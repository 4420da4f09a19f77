// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the real window: build TForm1, show it, and exit right after
// its first paint.

#include "gui/Unit1.h"

#include "bench/quit_after_paint.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 form;
    quit_after_paint quit;
    form.installEventFilter(&quit);
    form.show();
    return QApplication::exec();
}
