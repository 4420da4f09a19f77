// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/alt_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

bool alt_keys_type_nothing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Alt alone, or with Shift: AltGr, which types @ or € on many
    // keyboards, is a modifier of its own (or Ctrl+Alt) and types as ever.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool alt_only = modifiers == Qt::AltModifier || modifiers == (Qt::AltModifier | Qt::ShiftModifier);
    if (!alt_only || key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
    const bool a_field = qobject_cast<QLineEdit*>(watched) != nullptr || qobject_cast<QComboBox*>(watched) != nullptr;
    return a_field;  // taken: the letter is not typed
}
