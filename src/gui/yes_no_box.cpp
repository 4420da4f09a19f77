// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/yes_no_box.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Qt names an editable combo box by its text on Linux and leaves the label to
// a relation, so a screen reader would announce "No" rather than what the
// choice is about. This one is named by its accessible name, the label's
// text; its text stays the value.
class yes_no_accessible : public QAccessibleWidget {
public:
    explicit yes_no_accessible(QWidget* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !box->accessibleName().isEmpty()) return box->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) return box->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessible_for(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("yes_no_box") && object != nullptr && object->isWidgetType())
        return new yes_no_accessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

yes_no_box::yes_no_box(QWidget* parent) : QComboBox(parent) {
    static const bool accessible_installed = (QAccessible::installFactory(accessible_for), true);
    Q_UNUSED(accessible_installed);
    setEditable(true);
    // Qt's completer would change 'yes' into the item's 'Yes' on Enter or
    // focus-out, and an editable box would add typed texts as new items.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    setCurrentIndex(-1);
    lineEdit()->installEventFilter(this);
}

// Keys reach the box when it has the focus, which it hands to its line edit
// by calling the edit directly; keys sent to the edit itself pass the filter.
void yes_no_box::keyPressEvent(QKeyEvent* event) {
    if (completes(event)) return;
    QComboBox::keyPressEvent(event);
}

bool yes_no_box::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && completes(static_cast<QKeyEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

bool yes_no_box::completes(const QKeyEvent* key) {
    const QString typed = key->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return printable && complete(typed);
}

// The candidate is the text in front of the selection (or the caret) and the
// typed character; the first item that begins with it completes the text,
// with the completed rest selected. Without a match the key types as usual.
bool yes_no_box::complete(const QString& typed) {
    QLineEdit* edit = lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString candidate = edit->text().left(start) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.startsWith(candidate, Qt::CaseInsensitive)) {
            const QString completed = candidate + item.mid(candidate.size());
            edit->setText(completed);
            edit->setSelection(static_cast<int>(candidate.size()),
                               static_cast<int>(completed.size() - candidate.size()));
            emit edit->textEdited(completed);
            return true;
        }
    }
    return false;
}
