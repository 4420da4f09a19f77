// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

// Starts a program with posix_spawn, gives it /dev/null as input and gathers its two output
// streams and its exit code. Both public runners build a word list and hand it to run_command;
// run_process puts the emulator's words before the program, run_host_process does not. Failing to
// create the pipes or start the program throws, whereas a started program that fails is reported
// through exit_code.
extern char** environ;

namespace dz::test {
namespace {

// Inherited entries whose name, up to the '=', matches an override are left out before the
// overrides are appended: given "LANG=C", an inherited "LANG=de_DE.UTF-8" is dropped.
std::vector<std::string> merged_environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || o.substr(0, o.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// The pointers refer into `strings`, which has to outlive them unchanged; the closing null marks
// the end for posix_spawn.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    std::transform(strings.begin(), strings.end(), std::back_inserter(out), [](std::string& s) { return s.data(); });
    out.push_back(nullptr);
    return out;
}

process_result run_command(const std::vector<std::string>& command, const std::vector<std::string>& env) {
    int out_pipe[2];
    int err_pipe[2];
    // Close-on-exec keeps these descriptors out of the started program; the copies dup2 makes on 1
    // and 2 do not carry the flag.
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);

    std::vector<std::string> argv_strings = command;
    std::vector<std::string> env_strings = merged_environment(env);
    std::vector<char*> argv = c_strings(argv_strings);
    std::vector<char*> envp = c_strings(env_strings);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv_strings.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held the write ends, the pipes would never reach end of file and the read
    // loop would not finish.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (rc != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        throw std::runtime_error("cannot start " + command.front() + ": " + std::strerror(rc));
    }

    process_result result;
    // Both pipes are drained together, since a program blocked on a full stderr pipe would never
    // close its stdout.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores a negative descriptor, so the finished pipe is not read again.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

std::vector<std::string> emulator() {
    std::vector<std::string> words;
#ifdef DZ_TEST_EMULATOR
    const std::string line = DZ_TEST_EMULATOR;
    // For "a|b" the first bar is at 1 and gives "a"; from 2 no bar is found, so min takes the
    // length 3, gives "b", and from becomes 4, which ends the loop.
    std::size_t from = 0;
    while (from <= line.size()) {
        const std::size_t bar = std::min(line.find('|', from), line.size());
        words.push_back(line.substr(from, bar - from));
        from = bar + 1;
    }
#endif
    return words;
}

std::vector<std::string> target_command(const std::string& program) {
    std::vector<std::string> words = emulator();
    words.push_back(program);
    return words;
}

process_result run_host_process(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env) {
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    return run_command(command, env);
}

process_result run_process(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    std::vector<std::string> command = target_command(program);
    command.insert(command.end(), args.begin(), args.end());
    return run_command(command, env);
}

}  // namespace dz::test
