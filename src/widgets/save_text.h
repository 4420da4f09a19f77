// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Saving a text the user asked for (a report, a ladder's CSV) to a path the
// user chose: the whole file or, on failure, nothing changed.

#include <QByteArray>
#include <QString>

#include <optional>

// Returns the failure, naming the path and the reason, or nothing on success.
std::optional<QString> save_text_file(const QString& path, const QByteArray& bytes);
