// dadavuziri-cli: one calculation run from a shell. Each option gives the
// text of the window control of the same name; the report lines the window
// would show go to standard output.

#include "locale_money.h"
#include "program_dir.h"
#include "run.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum exit_status : int {
    exit_completed = 0,
    exit_field_refused = 1,
    exit_report_file_failed = 2,
    exit_usage = 64,
};

// The controls in window order, with the text each shows when the window opens.
const std::vector<std::pair<std::string, std::string>> control_defaults = {
    {"fileoutput", "No"}, {"standardlot", "Yes"}, {"numpairs", "1"},          {"startlot", "0.01"}, {"booster", "1.7"},
    {"pipstarter", "21"}, {"maxorders", "9"},     {"accountleverage", "500"}, {"safetynet", "100"},
};

std::string usage_line() {
    std::string line = "usage: dadavuziri-cli";
    for (const auto& [name, text] : control_defaults) line += " [--" + name + " TEXT]";
    return line;
}

void print_help() {
    std::cout << usage_line() << "\n"
              << "Runs one lot ladder calculation and prints the report the window would show.\n"
              << "Each TEXT is taken as typed into the window field of that name (also --name=TEXT);\n"
              << "a field not given keeps the window's default:";
    for (const auto& [name, text] : control_defaults) std::cout << " " << name << "=" << text;
    std::cout << "\nExit status: 0 report written, 1 a field was refused, 2 the report file failed, 64 usage error.\n";
}

class command_line_view final : public dz::run_view {
public:
    explicit command_line_view(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}

    std::string control_text(std::string_view control) const override {
        const auto it = texts_.find(control);
        return it == texts_.end() ? std::string() : it->second;
    }
    void clear_notes() override { notes_.clear(); }
    void append_note(std::string_view line) override { notes_.emplace_back(line); }

    void print_notes() const {
        for (const std::string& line : notes_) std::cout << line << '\n';
        std::cout.flush();
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> notes_;
};

struct usage_error {
    std::string reason;
};

// Returns the control texts, or throws usage_error. `help` is set on --help.
std::map<std::string, std::string, std::less<>> parse_arguments(int argc, char** argv, bool& help) {
    std::map<std::string, std::string, std::less<>> texts(control_defaults.begin(), control_defaults.end());
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            help = true;
            return texts;
        }
        if (!arg.starts_with("--")) throw usage_error{"unexpected argument '" + std::string(arg) + "'"};
        const std::string_view option = arg.substr(2);
        const std::size_t equals = option.find('=');
        const std::string_view name = option.substr(0, equals);
        const auto it = texts.find(name);
        if (it == texts.end()) throw usage_error{"unknown option '--" + std::string(name) + "'"};
        if (equals != std::string_view::npos) {
            it->second = std::string(option.substr(equals + 1));
        } else if (i + 1 < argc) {
            it->second = argv[++i];  // taken as it is, even when it starts with '-'
        } else {
            throw usage_error{"option '--" + std::string(name) + "' needs a TEXT"};
        }
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    std::map<std::string, std::string, std::less<>> texts;
    try {
        texts = parse_arguments(argc, argv, help);
    } catch (const usage_error& e) {
        std::cerr << "dadavuziri-cli: " << e.reason << "\n" << usage_line() << "\n";
        return exit_usage;
    }
    if (help) {
        print_help();
        return exit_completed;
    }

    command_line_view view(std::move(texts));
    dz::calc_run run(view, dz::money_settings_from_environment(), dz::program_directory());
    run.on_create();  // the notes hold the banner, as in a window just opened
    try {
        const dz::run_outcome outcome = run.calculateClick();
        view.print_notes();
        return outcome == dz::run_outcome::completed ? exit_completed : exit_field_refused;
    } catch (const dz::report_file_error& e) {
        view.print_notes();
        std::cerr << dz::error_box_text(e.what()) << "\n";
        return exit_report_file_failed;
    }
}
