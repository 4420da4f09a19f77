// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace dz {

std::string report_file_message(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "File not found";
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return "Invalid filename";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(error_number);
    }
}

report_writer::~report_writer() { discard(); }

void report_writer::open(const std::string& directory) {
    discard();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about
    // `directory + "/" + name` when it inlines it for arm64.
    path_ = directory;
    path_ += '/';
    path_ += report_file_name;
    int fd = -1;
    do {
        fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errno);
    fd_ = fd;
}

void report_writer::write_line(std::string_view line) {
    if (fd_ < 0) return;
    std::string record(line);
    record += "\r\n";
    ssize_t written = -1;
    do {
        written = ::write(fd_, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) fail(errno);
    if (static_cast<std::size_t>(written) < record.size()) {
        // Fewer bytes stored than asked, without an error: the disk is full.
        discard();
        last_error_ = ENOSPC;
        throw report_file_error("Disk full");
    }
}

void report_writer::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    // The descriptor is gone after close() whatever it returns; retrying on
    // EINTR could close a descriptor someone else just opened.
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

void report_writer::fail(int error_number) {
    discard();
    last_error_ = error_number;
    throw report_file_error(report_file_message(error_number));
}

void report_writer::discard() noexcept {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace dz
