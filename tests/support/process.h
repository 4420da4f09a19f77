// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs a program to completion and collects its exit status and output.

#include <string>
#include <vector>

namespace dz::test {

struct process_result {
    int exit_code = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The program that runs the target's programs in a cross build, as words
// ("qemu-arm-static", "-L", "/usr/arm-linux-gnueabihf"); none in a native one.
std::vector<std::string> emulator();
// The words that start `program`, built for the target.
std::vector<std::string> target_command(const std::string& program);

// Runs `program`, built for the target (through the emulator in a cross build).
// `env` entries ("NAME=value") are added to, or replace, this process's environment.
process_result run_process(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {});
// Runs one of the host's programs (/bin/sh).
process_result run_host_process(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {});

}  // namespace dz::test
