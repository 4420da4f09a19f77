// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_api.h"

#include "core/memory_report_file.h"
#include "core/render.h"
#include "core/run.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The form's controls as the script last set them, and the report area.
class page_view final : public dz::run_view {
public:
    std::string control_text(std::string_view control) const override {
        const auto it = texts_.find(control);
        return it == texts_.end() ? std::string() : it->second;
    }
    void clear_notes() override { notes_.clear(); }
    void append_note(std::string_view line) override { notes_.emplace_back(line); }

    void set_text(std::string control, std::string text) { texts_[std::move(control)] = std::move(text); }
    std::string joined_notes() const {
        std::string text;
        for (std::size_t i = 0; i < notes_.size(); ++i) {
            if (i > 0) text += '\n';
            text += notes_[i];
        }
        return text;
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> notes_;
};

// The browser saves the file among its downloads; the report says so.
constexpr const char* in_the_downloads = "located in your browser's downloads";

struct page {
    page_view view;
    dz::memory_report_file report_file{in_the_downloads};
    dz::calc_run run{view, dz::money_settings{"$", dz::symbol_before, ",", ".", 2}, report_file};
    std::string handed_out;  // the latest text handed to the script
    std::string file_bytes;
};

page& the_page() {
    static page p;
    return p;
}

const char* hand_out(std::string text) {
    page& p = the_page();
    p.handed_out = std::move(text);
    return p.handed_out.c_str();
}

}  // namespace

extern "C" {

void dz_create() { the_page().run.on_create(); }

void dz_set_text(const char* control, const char* text) { the_page().view.set_text(control, text); }

void dz_set_money(const char* symbol, int layout, const char* thousands, const char* decimal, int decimals) {
    the_page().run.set_instrument(std::nullopt, dz::money_settings{symbol, layout, thousands, decimal, decimals});
}

const char* dz_money_sample() { return hand_out(dz::render_money(dz::ext(123456) / 100, the_page().run.money())); }

int dz_calculate() {
    page& p = the_page();
    const dz::run_outcome outcome = p.run.calculateClick();
    p.file_bytes = p.run.state().fileoutput ? p.report_file.contents() : std::string();
    return outcome == dz::run_outcome::completed ? 0 : 1;
}

const char* dz_notes() { return hand_out(the_page().view.joined_notes()); }

int dz_report_file_written() { return the_page().run.state().fileoutput ? 1 : 0; }

const char* dz_report_file() { return the_page().file_bytes.c_str(); }

int dz_report_file_size() { return static_cast<int>(the_page().file_bytes.size()); }
}
