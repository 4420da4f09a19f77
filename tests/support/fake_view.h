// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window stand-in for driving runs: control texts in, report lines out.

#include "core/form_fields.h"
#include "core/run.h"

#include <map>
#include <string>
#include <vector>

namespace dz::test {

class fake_view final : public run_view {
public:
    // The texts a freshly opened window shows.
    std::map<std::string, std::string, std::less<>> texts = [] {
        std::map<std::string, std::string, std::less<>> defaults;
        for (const form_field& f : form_fields) defaults.emplace(f.control, f.default_text);
        return defaults;
    }();
    std::vector<std::string> notes;

    std::string control_text(std::string_view control) const override {
        const auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    void clear_notes() override { notes.clear(); }
    void append_note(std::string_view line) override { notes.emplace_back(line); }
};

// Money settings as an English (United States) desktop has them.
inline money_settings us_money() { return {"$", symbol_before, ",", ".", 2}; }

// The banner followed by the given lines.
inline std::vector<std::string> after_banner(std::vector<std::string> lines) {
    std::vector<std::string> all(banner_lines.begin(), banner_lines.end());
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

}  // namespace dz::test
