// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A price file read on a thread of its own, so that the window keeps
// answering while a long file is read: the bytes read so far for a
// progress bar, a cancel that stops it within a chunk, and `done` on the
// window's thread once it has finished, failed to open or been cancelled.

#include "analysis/history_file.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QThread;

class history_reading : public QObject {
    Q_OBJECT
public:
    // Reads the file at `path` into `file`, which the reading owns until
    // take_file().
    history_reading(QString path, std::unique_ptr<dz::history_file> file, QObject* parent = nullptr);
    ~history_reading() override;
    history_reading(const history_reading&) = delete;
    history_reading& operator=(const history_reading&) = delete;
    history_reading(history_reading&&) = delete;
    history_reading& operator=(history_reading&&) = delete;

    void start();
    // Stops it; `done` still follows, cancelled().
    void cancel();
    bool cancelled() const { return cancel_.load(); }

    const QString& path() const { return path_; }
    std::uint64_t bytes_read() const { return bytes_.load(); }
    std::uint64_t size() const { return size_; }
    // Why the file could not be opened or read; none when it was read.
    const std::optional<QString>& failure() const { return failure_; }
    // The file read, finished; after `done` only.
    std::unique_ptr<dz::history_file> take_file() { return std::move(file_); }

signals:
    void done();

private:
    void read();  // on the reading's thread

    QString path_;
    std::unique_ptr<dz::history_file> file_;
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> bytes_{0};
    std::uint64_t size_ = 0;
    std::optional<QString> failure_;
};
