// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/history_reading.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <string_view>
#include <utility>
#include <vector>

namespace {

// Small enough that a cancel is seen at once, large enough to read fast.
constexpr qint64 chunk_bytes = qint64{1} << 18;

}  // namespace

history_reading::history_reading(QString path, std::unique_ptr<dz::history_file> file, QObject* parent)
    : QObject(parent), path_(std::move(path)), file_(std::move(file)) {
    size_ = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path_).size(), 0));
}

history_reading::~history_reading() {
    if (thread_ != nullptr) {
        cancel_ = true;
        thread_->wait();
        delete thread_;
    }
}

void history_reading::start() {
    thread_ = QThread::create([this] { read(); });
    // `done` comes on the window's thread, once the thread has ended.
    connect(thread_, &QThread::finished, this, &history_reading::done, Qt::QueuedConnection);
    thread_->start();
}

void history_reading::cancel() { cancel_ = true; }

void history_reading::read() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        failure_ = file.errorString();
        return;
    }
    std::vector<char> chunk(static_cast<std::size_t>(chunk_bytes));
    while (!cancel_.load()) {
        const qint64 got = file.read(chunk.data(), chunk_bytes);
        if (got < 0) {
            failure_ = file.errorString();
            return;
        }
        if (got == 0) break;
        bytes_ += static_cast<std::uint64_t>(got);
        if (!file_->feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)))) break;
    }
    if (!cancel_.load()) file_->finish();
}
