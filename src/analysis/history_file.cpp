// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/history_file.h"

#include <utility>

namespace dz {

// Replays a price file's rows, either while the file is read in chunks or afterwards from the rows
// kept. history_file is the sink of its own reader: feed() hands bytes to the reader, which calls
// row() for each row, and row() passes it to the replay, where settings were given, before keeping
// it. After a finish() that succeeds, take_rows() and take_answer() hand over the results, once
// each. replay_kept() runs kept rows through a new replay and stops at its first refusal.
history_outcome replay_kept(const kept_history& rows, const history_settings& settings) {
    history_replay replay(settings);
    for (const history_row& row : rows.kept) {
        replay.row(row);
        if (replay.refusal()) return {std::nullopt, replay.refusal()};
    }
    return {replay.answer(rows.layout, rows.rows, rows.file), std::nullopt};
}

history_file::history_file(std::string name, std::optional<history_settings> settings, std::size_t most_kept)
    : name_(std::move(name)),
      settings_(std::move(settings)),
      most_kept_(most_kept),
      replay_(settings_ ? std::make_unique<history_replay>(*settings_) : nullptr),
      reader_(*this) {
    rows_.file = name_;
    rows_.whole = true;
}

history_file::~history_file() = default;

void history_file::row(const history_row& row) {
    if (replay_) replay_->row(row);
    if (!rows_.whole) return;
    if (rows_.kept.size() >= most_kept_) {
        // Too many to keep: what was kept is given back at once.
        rows_.whole = false;
        // The swap releases the memory, which clear() would hold on to as capacity.
        std::vector<history_row>().swap(rows_.kept);
        return;
    }
    rows_.kept.push_back(row);
}

bool history_file::feed(std::string_view bytes) {
    if (refusal_ || finished_) return false;
    bytes_ += bytes.size();
    const bool read = reader_.feed(bytes);
    // The replay's refusal goes first: it concerns a row already delivered, so a refusal by the
    // reader in the same chunk is for a later line.
    if (replay_ && replay_->refusal()) {
        refusal_ = replay_->refusal();
    } else if (!read) {
        refusal_ = reader_.refusal();
    }
    return !refusal_;
}

bool history_file::finish() {
    if (refusal_ || finished_) return !refusal_;
    finished_ = true;
    if (!reader_.finish()) {
        refusal_ = reader_.refusal();
    } else if (replay_ && replay_->refusal()) {
        refusal_ = replay_->refusal();
    }
    if (refusal_) std::vector<history_row>().swap(rows_.kept);
    return !refusal_;
}

const std::optional<history_refusal>& history_file::refusal() const { return refusal_; }

kept_history history_file::take_rows() {
    rows_.layout = reader_.layout_name();
    rows_.rows = reader_.rows();
    return std::exchange(rows_, kept_history{});
}

std::optional<history_answer> history_file::take_answer() {
    if (!replay_ || refusal_ || !finished_) return std::nullopt;
    std::optional<history_answer> answer = replay_->answer(reader_.layout_name(), reader_.rows(), name_);
    replay_.reset();
    return answer;
}

}  // namespace dz
