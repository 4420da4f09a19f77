// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/kept_settings.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QString key_of(const QString& group, const QObject& field) { return group + QLatin1Char('/') + field.objectName(); }

// The first printable key typed into a field brought back from the last
// run replaces its text, however the field got the focus (a click leaves
// none selected), as a field the user typed into last keeps editing.
// Backspace and Delete edit the text brought back, a character at a time,
// even where the Tab that gave the focus selected it all; any other key
// (an arrow, Home, a shortcut) leaves the field as a field.
class select_on_first_focus : public QObject {
public:
    explicit select_on_first_focus(QLineEdit* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool command = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            if (field_->selectedText() == field_->text()) field_->deselect();
        } else if (!command && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            field_->selectAll();
        }
        // Only the first key: the keys after it may come before this goes.
        field_->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QLineEdit* field_;
};

}  // namespace

QSettings kept_settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("DadavuZiri"),
                     QStringLiteral("DadavuZiri"));
}

void keep_geometry(QSettings& settings, const QString& key, const QWidget& window) {
    settings.setValue(key + QStringLiteral("/geometry"), window.geometry());
    settings.setValue(key + QStringLiteral("/screen"),
                      window.screen() ? window.screen()->availableGeometry() : QRect());
}

std::optional<QRect> kept_geometry(const QSettings& settings, const QString& key, const QRect& available) {
    const QRect kept = settings.value(key + QStringLiteral("/geometry")).toRect();
    if (!kept.isValid() || settings.value(key + QStringLiteral("/screen")).toRect() != available) return std::nullopt;
    // Left partly off the screen (or so edited): as much of it as fits,
    // moved inside.
    QRect inside(kept.topLeft(), kept.size().boundedTo(available.size()));
    inside.moveLeft(std::clamp(inside.left(), available.left(), available.right() + 1 - inside.width()));
    inside.moveTop(std::clamp(inside.top(), available.top(), available.bottom() + 1 - inside.height()));
    return inside;
}

void keep_field(QSettings& settings, const QString& group, const QLineEdit& field) {
    settings.setValue(key_of(group, field), field.text());
}

void keep_field(QSettings& settings, const QString& group, const QComboBox& list) {
    settings.setValue(key_of(group, list), list.currentIndex());
}

void restore_field(const QSettings& settings, const QString& group, QLineEdit& field) {
    const QVariant kept = settings.value(key_of(group, field));
    if (!kept.isValid()) return;
    const QString text = kept.toString().left(kept_text_limit);
    if (text == field.text()) return;
    field.setText(text);
    if (!text.isEmpty()) new select_on_first_focus(&field);
}

void restore_field(const QSettings& settings, const QString& group, QComboBox& list) {
    bool read = false;
    const int index = settings.value(key_of(group, list)).toInt(&read);
    if (read && index >= 0 && index < list.count()) list.setCurrentIndex(index);
}
