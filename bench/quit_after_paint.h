// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Ends the application once the watched window has painted for the first
// time, so a whole-process timing measures start-up to first paint.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class quit_after_paint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
