// Arbitrary bytes as the nine control texts (split at newlines, in window
// order; missing texts are empty), through the field readers and whole runs.
// Aborts on any broken invariant.

#include "fake_view.h"
#include "fields.h"
#include "input_fields.h"
#include "run.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const controls[] = {"fileoutput", "standardlot", "numpairs",        "startlot", "booster",
                                "pipstarter", "maxorders",   "accountleverage", "safetynet"};

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

const std::string& report_directory() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dz-fuzz-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "scratch directory");
        return pattern;
    }();
    return dir;
}

std::size_t file_lines() {
    std::ifstream in(report_directory() + "/DadavuZiri.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines;
}

bool ends_with(const std::string& text, std::string_view suffix) { return text.ends_with(suffix); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::test::fake_view view;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const char* control : controls) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        view.texts[control] = start < bytes.size() ? bytes.substr(start, end - start) : std::string();
        start = end + 1;
    }

    // Every field on its own: a code of 0, 1 or 2; an accepted value within
    // its bounds; a refused one leaves 0.
    bool all_accepted = true;
    for (const dz::numeric_field& field : dz::numeric_fields) {
        dz::calc_state s;
        const int code = dz::read_field(field, view.texts[std::string(field.control)], s);
        require(code == dz::field_ok || code == dz::field_out_of_range || code == dz::field_not_a_number, "code");
        const double value = field.int_value ? s.*field.int_value : s.*field.real_value;
        if (code == dz::field_ok) {
            require(value >= field.lower && value <= field.upper, "accepted value within bounds");
        } else {
            require(value == 0, "refused value left at 0");
            all_accepted = false;
        }
    }

    // The whole run: a refused field gives the banner and one line; a
    // completed run the fixed number of lines for its pairs and safety net.
    dz::calc_run run(view, dz::test::us_money(), report_directory());
    const dz::run_outcome outcome = run.calculateClick();
    const dz::calc_state& s = run.state();
    require(!s.report_file.is_open(), "report file closed");
    require((outcome == dz::run_outcome::completed) == all_accepted, "outcome matches the fields");
    const std::size_t file_notes = s.fileoutput ? 2 : 0;
    if (outcome == dz::run_outcome::field_refused) {
        require(view.notes.size() == 6, "refusal is one line");
        require(
            ends_with(view.notes.back(), " is out of range") || ends_with(view.notes.back(), " is not a valid number"),
            "refusal message");
        if (s.fileoutput) require(file_lines() == 6, "file of a refusal");
    } else {
        const std::size_t safety = s.safetynet > 0 ? 1 : 0;
        const std::size_t pairs = s.numpairs > 1 ? 2 + 5 + safety : 0;
        require(view.notes.size() == 5 + 6 + safety + pairs + file_notes, "line count of a report");
        if (s.fileoutput) require(file_lines() == view.notes.size() - file_notes + 10, "file of a report");
        for (const std::string& line : view.notes) {
            require(line.find("nan") == std::string::npos && line.find("NAN") == std::string::npos &&
                        line.find("INF") == std::string::npos,
                    "finite figures");
        }
    }
    return 0;
}
