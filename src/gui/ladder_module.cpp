// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ladder_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

std::unique_ptr<ladder_window_api> load_ladder_window(dz::calculator& calc, QString& failure) {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(DZ_LADDER_MODULE_NAME);
    const QStringList candidates = {program.filePath(name),
                                    program.filePath(QStringLiteral(DZ_LADDER_MODULE_FROM_BIN "/") + name)};
    QStringList tried;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) {
            tried << path;
            continue;
        }
        // Loaded for the rest of the program, as the window's code lives
        // there: a QLibrary going out of scope does not unload it.
        QLibrary library(QDir::cleanPath(path));
        const auto make = reinterpret_cast<make_ladder_window_fn>(library.resolve(make_ladder_window_symbol));
        if (make == nullptr) {
            failure = library.errorString();
            return nullptr;
        }
        return std::unique_ptr<ladder_window_api>(make(calc));
    }
    failure = QStringLiteral("the module %1 is missing (looked in %2)").arg(name, tried.join(QStringLiteral(", ")));
    return nullptr;
}
