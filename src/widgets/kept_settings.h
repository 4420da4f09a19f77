// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the windows leave for the next run of the program: the ladder
// window's size and place, its splitters and its own fields, the instrument
// dialog's place. One file in the user's configuration folder
// ($XDG_CONFIG_HOME/DadavuZiri/DadavuZiri.ini). The main window's fields are
// not kept: every run starts from their defaults.

#include <QRect>
#include <QSettings>
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

QSettings kept_settings();

// A window's place and size (contents, without the window manager's frame)
// and the screen area it was left on.
void keep_geometry(QSettings& settings, const QString& key, const QWidget& window);
// The place and size kept for a window on a screen whose available area is
// `available`: none where nothing was kept, or where it was kept on a screen
// of another size (the window is then placed as on a first run). A window
// left partly off the screen comes back inside it.
std::optional<QRect> kept_geometry(const QSettings& settings, const QString& key, const QRect& available);

// A field's text or a list's choice, kept and brought back. A kept text is
// taken at most this long, and a choice only if the list has it.
inline constexpr int kept_text_limit = 64;
void keep_field(QSettings& settings, const QString& group, const QLineEdit& field);
void keep_field(QSettings& settings, const QString& group, const QComboBox& list);
void restore_field(const QSettings& settings, const QString& group, QLineEdit& field);
void restore_field(const QSettings& settings, const QString& group, QComboBox& list);
