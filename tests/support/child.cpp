// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/child.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <filesystem>
#include <iterator>

namespace dz::test {

// Runs test code in forked children, and inspects or lowers what the current process holds.
// in_child sends the body's text, or an exception's message, through a pipe; the parent reads to
// end of file before it waits, so a text larger than the pipe's buffer cannot block both sides. A
// child ended by a signal yields "child died" whatever it had written.
std::string in_child(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("unexpected exception: ") + e.what();
        }
        const char* p = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t n = write(channel[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // With the parent's own write end open, read would never report end of file.
    close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child died";
    return result;
}

bool fork_works() {
    // The static makes the probe run once per process; later calls reuse its answer.
    static const bool works = [] {
        const pid_t pid = fork();
        if (pid == 0) _exit(42);
        if (pid < 0) return false;
        // A child that hangs is given five seconds.
        for (int tick = 0; tick < 500; ++tick) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 42;
            if (done < 0) return false;
            const timespec tick_length{0, 10'000'000};
            nanosleep(&tick_length, nullptr);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return false;
    }();
    return works;
}

bool drop_privileges() {
    if (geteuid() != 0) return true;
    constexpr uid_t nobody = 65534;
    // The groups go first, since changing them needs the root rights that setuid gives up.
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0 && geteuid() == nobody;
}

int open_descriptor_count() {
    const auto entries =
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    return static_cast<int>(entries) - 1;  // the iterator's own descriptor
}

}  // namespace dz::test
