// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/help_dialog.h"

#include "core/help_text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

namespace {

// Builds the help dialog as one rich-text definition list and runs it modally, with About opened
// from its button row. Terms and meanings come from the core as plain text and pass through
// html_of, so that a "<" or "&" in them shows as itself instead of being read as markup. Nothing
// is kept between calls: each showing builds its own dialog and returns when it is closed.
QString html_of(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

}  // namespace

void show_help(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("help"));
    dialog.setWindowTitle(QStringLiteral("Dadavu Ziri help"));
    QString text = QStringLiteral("<dl>");
    // Term and meaning go in through one arg call, which fills both places at once; chained calls
    // would replace a "%2" that stood inside a term.
    for (const dz::help_entry& e : dz::help_entries())
        text += QStringLiteral("<dt><b>%1</b></dt><dd>%2</dd>").arg(html_of(e.term), html_of(e.meaning));
    // Already markup, so it skips html_of: a literal "<" or "&" added here must be written as an
    // entity.
    text += QStringLiteral(
        "<dt><b>numbers in the ladder window and the instrument dialog</b></dt><dd>The balance and the price "
        "path's, the odds' and the instrument's fields take numbers as the desktop's language writes them "
        "(2.755,20 in German, 2,755.20 in English); the main window's nine fields take a point, whatever the "
        "language.</dd>");
    const dz::help_entry& keys = dz::window_shortcuts_help();
    text += QStringLiteral("<dt><b>%1</b></dt><dd>%2</dd></dl>").arg(html_of(keys.term), html_of(keys.meaning));
    // Without a parent until setWidget below hands it to the scroll area, which then deletes it.
    auto* words = new QLabel(text);
    words->setObjectName(QStringLiteral("help_text"));
    words->setWordWrap(true);
    words->setTextFormat(Qt::RichText);
    // Selectable with the mouse only: a label that takes the keys' focus
    // would open scrolled to its cursor rather than at its top.
    words->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidget(words);
    // The label follows the viewport's width, so its words wrap there and the text scrolls
    // downwards.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QPushButton* about = buttons->addButton(QStringLiteral("&About Dadavu Ziri"), QDialogButtonBox::HelpRole);
    about->setObjectName(QStringLiteral("about"));
    // A button in the help role does not close the box, so About opens on top and help is still
    // there afterwards.
    QObject::connect(about, &QPushButton::clicked, &dialog, [&dialog] { show_about(&dialog); });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    dialog.resize(520, 460);
    dialog.exec();
}

void show_about(QWidget* parent) {
    QMessageBox::about(
        parent, QStringLiteral("About Dadavu Ziri"),
        QStringLiteral("<p><b>Dadavu Ziri %1</b>, by the Dadavu Ziri authors</p>"
                       "<p>What a ladder of growing lots can cost you: negative pips, lots in play, margin, "
                       "drawdown, a safety net and the total equity required. Check lots and margin with your "
                       "broker first.</p>"
                       "<p>Dadavu Ziri is free software: you may share and change it under the GNU General Public "
                       "License, version 3 or later, which comes with its source. Whoever gave you the program "
                       "owes you that source on request.</p>")
            .arg(QStringLiteral(DZ_VERSION)));
}
