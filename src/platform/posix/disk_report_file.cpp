// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/disk_report_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace dz {

report_file_failure report_file_failure_of(int error_number) {
    switch (error_number) {
        case ENOENT:
            return report_file_failure::not_found;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return report_file_failure::invalid_name;
        case EMFILE:
        case ENFILE:
            return report_file_failure::too_many_open_files;
        case EACCES:
        case EPERM:
        case EROFS:
            return report_file_failure::access_denied;
        default:
            return report_file_failure::other;
    }
}

disk_report_file::~disk_report_file() { discard(); }

std::string disk_report_file::last_error_words() const { return std::strerror(last_error_); }

const std::string& disk_report_file::directory() const {
    if (where_) {
        directory_ = where_();
        where_ = nullptr;
    }
    return directory_;
}

void disk_report_file::open() {
    discard();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about
    // `directory + "/" + name` when it inlines it for arm64.
    path_ = directory();
    path_ += '/';
    path_ += report_file_name;
    int fd = -1;
    do {
        fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errno);
    handle_ = fd;
}

void disk_report_file::write_line(std::string_view line) {
    if (handle_ < 0) return;
    std::string record(line);
    record += report_line_end;
    ssize_t written = -1;
    do {
        written = ::write(static_cast<int>(handle_), record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) fail(errno);
    if (static_cast<std::size_t>(written) < record.size()) {
        // Fewer bytes stored than asked, without an error: the disk is full.
        discard();
        last_error_ = ENOSPC;
        throw report_file_error(report_file_message(report_file_failure::disk_full, ENOSPC));
    }
}

void disk_report_file::close() {
    if (handle_ < 0) return;
    const int fd = static_cast<int>(handle_);
    handle_ = -1;
    // The descriptor is gone after close() whatever it returns; retrying on
    // EINTR could close a descriptor someone else just opened.
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

void disk_report_file::fail(int error_number) {
    discard();
    last_error_ = error_number;
    throw report_file_error(report_file_message(report_file_failure_of(error_number), error_number));
}

void disk_report_file::discard() noexcept {
    if (handle_ < 0) return;
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace dz
