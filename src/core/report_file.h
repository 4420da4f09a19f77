// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report file "DadavuZiri.txt": plain text, CR LF after every line,
// created anew by each run that writes it. A run reaches it through
// report_sink, so the same run writes to a file on disk on the desktop and
// to lines kept in memory for a browser's download or a test. Each line is
// handed over as it is written, so a failure surfaces at the line whose
// write failed.

#include <stdexcept>
#include <string>
#include <string_view>

namespace dz {

inline constexpr std::string_view report_file_name = "DadavuZiri.txt";
// Every line of the file ends so, whatever system writes it.
inline constexpr std::string_view report_line_end = "\r\n";
// Where the desktop's file lies, as the report area says after a run.
inline constexpr std::string_view beside_the_program = "located in the same directory as this program";

// A failure to create, write or close the report file. what() is the text
// the error box shows before its closing '.' ("File access denied"). The
// writer that raised it keeps what a shell user's message needs (the path
// and the system's error number).
class report_file_error : public std::runtime_error {
public:
    explicit report_file_error(const std::string& message) : std::runtime_error(message) {}
};

// What went wrong, as the error box names it; each system maps its own
// error numbers onto these.
enum class report_file_failure {
    not_found,            // the file or its path is not there
    invalid_name,         // the name or path cannot be a file's
    too_many_open_files,  // the process or the system has none left
    access_denied,        // the file or its directory is closed to the user
    disk_full,            // a write stored fewer bytes than asked, without an error
    other,                // any other error: "I/O error" and its number
};

// The message of a failure; `system_error` is the system's number, shown
// only for `other`.
std::string report_file_message(report_file_failure failure, int system_error);

// Where a run's report file goes. open() creates the file anew (or empties
// it) and opens it for writing; write_line() adds one line, which the file
// ends with report_line_end; close() closes it and reports a failing close;
// discard() closes it without reporting, for paths that are already
// failing. Every failure is raised as report_file_error.
class report_sink {
public:
    virtual ~report_sink() = default;
    virtual void open() = 0;
    virtual void write_line(std::string_view line) = 0;
    virtual void close() = 0;
    virtual void discard() noexcept = 0;
    virtual bool is_open() const = 0;
    // The report area's line, after the one naming the file, that says
    // where the user finds it.
    virtual std::string_view location() const { return beside_the_program; }

protected:
    report_sink() = default;
    report_sink(const report_sink&) = default;
    report_sink& operator=(const report_sink&) = default;
};

// The report file as a run's record holds it: the sink its front end gave
// the run. A record copied for its inputs shares the sink and never uses it.
class report_file_handle {
public:
    report_file_handle() = default;
    explicit report_file_handle(report_sink& sink) : sink_(&sink) {}

    void open();
    void write_line(std::string_view line);
    void close();
    void discard() noexcept;
    bool is_open() const;
    std::string_view location() const;

private:
    report_sink* sink_ = nullptr;
};

}  // namespace dz
