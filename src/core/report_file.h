// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report file "DadavuZiri.txt": plain text, CR LF after every line,
// created anew by each run that writes it. Each line goes straight to the
// file, so a failure surfaces at the line whose write failed.

#include <stdexcept>
#include <string>
#include <string_view>

namespace dz {

inline constexpr std::string_view report_file_name = "DadavuZiri.txt";

// A failure to create, write or close the report file. what() is the text
// the error box shows before its closing '.' ("File access denied"). The
// writer that raised it keeps the path and the system's error number.
class report_file_error : public std::runtime_error {
public:
    explicit report_file_error(const std::string& message) : std::runtime_error(message) {}
};

// The message for a failed file operation with the given errno value.
std::string report_file_message(int error_number);

class report_writer {
public:
    report_writer() = default;
    ~report_writer();
    report_writer(const report_writer&) = delete;
    report_writer& operator=(const report_writer&) = delete;

    // Creates or empties `directory`/DadavuZiri.txt and opens it for writing.
    void open(const std::string& directory);
    void write_line(std::string_view line);
    // Closes the file if it is open; reports a failing close.
    void close();
    // Closes without reporting, for paths that are already failing.
    void discard() noexcept;
    bool is_open() const { return fd_ >= 0; }
    // The file last opened, and the system's error number of its last
    // failure (0 before any), for a shell user's message.
    const std::string& path() const { return path_; }
    int last_error() const { return last_error_; }

private:
    [[noreturn]] void fail(int error_number);

    int fd_ = -1;
    std::string path_;
    int last_error_ = 0;
};

}  // namespace dz
