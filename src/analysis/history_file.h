// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A price file as the window and the page read it: fed in chunks (from a
// worker thread, or between the page's frames) so that they can show how
// far it has come and stop it, replayed as it is read where settings are
// given, and its rows kept where they fit, so that the replay follows the
// settings afterwards without reading the file again.

#include "analysis/history_reader.h"
#include "analysis/history_replay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// A file's rows as read, for replays at other settings.
struct kept_history {
    std::string file;    // its name, as the heading shows it
    std::string layout;  // "bars", "prices", "quotes", ", no header"
    std::int64_t rows = 0;
    std::vector<history_row> kept;  // every row, where `whole`
    bool whole = false;             // false for a file of more rows than are kept
};

// Rows beyond this many are not kept (64 MiB of them): such a file is read
// again for each replay.
inline constexpr std::size_t most_kept_history_rows = (std::size_t{64} << 20) / sizeof(history_row);

// What a replay of kept rows gives: the answer, or the line where the
// baskets passed their cap.
struct history_outcome {
    std::optional<history_answer> answer;
    std::optional<history_refusal> refusal;
};
history_outcome replay_kept(const kept_history& rows, const history_settings& settings);

class history_file : private history_sink {
public:
    // `settings`: the replay's as the file is read; none to read it only.
    history_file(std::string name, std::optional<history_settings> settings,
                 std::size_t most_kept = most_kept_history_rows);
    ~history_file() override;
    history_file(const history_file&) = delete;
    history_file& operator=(const history_file&) = delete;
    history_file(history_file&&) = delete;
    history_file& operator=(history_file&&) = delete;

    // The next bytes of the file; false once it is refused.
    bool feed(std::string_view bytes);
    // The end of the file; false where it was refused or holds no prices.
    bool finish();
    // Why the file was refused: a line that cannot be read, no prices, or
    // the baskets past their cap.
    const std::optional<history_refusal>& refusal() const;
    const std::string& name() const { return name_; }
    std::uint64_t bytes_read() const { return bytes_; }
    bool finished() const { return finished_; }
    // The settings it was replayed at; none for a reading only.
    const std::optional<history_settings>& settings() const { return settings_; }

    // After a finish() that was not refused: the rows (`whole` where every
    // one was kept) and the replay at settings().
    kept_history take_rows();
    std::optional<history_answer> take_answer();

private:
    void row(const history_row& row) override;

    std::string name_;
    std::optional<history_settings> settings_;
    std::size_t most_kept_;
    std::unique_ptr<history_replay> replay_;
    history_reader reader_;
    kept_history rows_;
    std::optional<history_refusal> refusal_;
    std::uint64_t bytes_ = 0;
    bool finished_ = false;
};

}  // namespace dz
