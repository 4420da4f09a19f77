// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/save_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Could not save %1: %2").arg(path, reason);
}

// A device or a pipe cannot be replaced by a finished copy, and must not be:
// such a target is written in place, and a short write is still reported.
std::optional<QString> write_in_place(const QString& path, const QString& target, const QByteArray& bytes) {
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) return failure(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) return failure(path, file.errorString());
    return std::nullopt;
}

}  // namespace

std::optional<QString> save_text_file(const QString& path, const QByteArray& bytes) {
    const QFileInfo chosen(path);
    const QFileInfo target(chosen.exists() ? chosen.canonicalFilePath() : path);
    if (target.isDir()) return failure(path, QStringLiteral("it is a directory"));
    if (target.exists() && !target.isFile()) return write_in_place(path, target.filePath(), bytes);

    // QSaveFile writes a temporary file beside the target and renames it over
    // the target only once everything is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit()) return failure(path, file.errorString());
    return std::nullopt;
}
