// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's own floor for start-up: a plain QWidget holding the same 21
// controls with the same texts and no logic, shown and closed after its first
// paint.

#include "bench/quit_after_paint.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The parent given to new owns the label and deletes it, so nothing here is freed by hand. Only
// the position is set: Qt gives the label the size of its text when it is first shown.
void label(QWidget* parent, const char* text, int top) { (new QLabel(text, parent))->move(8, top); }

void edit(QWidget* parent, const char* text, int length, int top, int width) {
    // The text goes in before the limit, and setMaxLength() cuts a text that is already longer, so
    // length must cover text: "0.01" takes 4 of its 5 characters.
    auto* e = new QLineEdit(text, parent);
    e->setMaxLength(length);
    e->setGeometry(240, top, width, 21);
}

void choice(QWidget* parent, const char* text, int top) {
    auto* c = new QComboBox(parent);
    // Has to come before setEditText(), which does nothing on a box that is not editable: the
    // "Yes" choice would then show "No", the first item added.
    c->setEditable(true);
    c->addItems({"No", "Yes"});
    c->setEditText(text);
    c->setGeometry(240, top, 49, 21);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Dadavu Ziri");
    window.setGeometry(192, 124, 373, 552);
    label(&window, "also output results to a file", 8);
    choice(&window, "No", 8);
    (new QPushButton("Cancel", &window))->setGeometry(96, 296, 75, 25);
    label(&window, "is this a standard lot account(1.0 lot is 100K)", 40);
    choice(&window, "Yes", 40);
    label(&window, "number of currency pairsn(1-20)", 72);
    edit(&window, "1", 2, 72, 25);
    label(&window, "starting lot size(0.01-100)", 104);
    edit(&window, "0.01", 5, 104, 33);
    label(&window, "booster(1-2)", 136);
    edit(&window, "1.7", 5, 136, 33);
    label(&window, "pipstarter(10-200)", 168);
    edit(&window, "21", 3, 168, 25);
    label(&window, "max orders(2-20)", 200);
    edit(&window, "9", 2, 200, 25);
    label(&window, "account leverage(1-1000)", 232);
    edit(&window, "500", 4, 232, 33);
    label(&window, "percent of account used for safety net(0-1000)", 264);
    edit(&window, "100", 4, 264, 33);
    (new QPushButton("Calculate", &window))->setGeometry(8, 296, 75, 25);
    auto* notes = new QPlainTextEdit(&window);
    notes->setGeometry(8, 336, 337, 169);
    notes->setPlainText(
        "Dadavu Ziri, by the Dadavu Ziri authors\n"
        "What a ladder of growing lots can cost you\n"
        "Every order runs pipstarter pips, counted twice\n"
        "Check lots and margin with your broker first\n\n");
    quit_after_paint quit;
    // Installed before show(), so the first paint cannot slip past. A filter on the window sees
    // the window's own events, not those of its children.
    window.installEventFilter(&quit);
    window.show();
    // The quit is queued, so a paint that came as early as show() still ends this loop.
    return QApplication::exec();
}
