// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as dadavuziri-cli's arguments, one per line, up to a
// form feed; the bytes after it are standard input, for --history -. The
// command line's reader either refuses them with a reason that names what
// it refuses, or reads options that, written out again, read the same.
// Then the whole command line runs in process, its output and report file
// in memory, and what it prints must be a trader's to act on: see
// check_run(). Aborts on a broken invariant.

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "core/memory_report_file.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using dz::fuzz::most_digits;
using dz::fuzz::require;
using namespace dz::cli;

// The options as a command line, each as --name=TEXT.
std::vector<std::string> written_out(const options& o) {
    std::vector<std::string> args;
    for (const auto& [name, text] : o.texts) args.push_back("--" + name + "=" + text);
    args.emplace_back(o.format == output_format::report ? "--format=report"
                      : o.format == output_format::csv  ? "--format=csv"
                                                        : "--format=json");
    if (o.ladder) args.emplace_back("--ladder");
    if (o.survival) args.emplace_back("--survival");
    if (o.path) args.emplace_back("--path");
    if (o.odds) args.emplace_back("--odds");
    if (o.balance_text) args.push_back("--balance=" + *o.balance_text);
    const std::pair<const char*, const std::optional<std::string>*> given[] = {
        {"pair", &o.instrument.pair},
        {"account-currency", &o.instrument.account_currency},
        {"price", &o.instrument.price},
        {"rate", &o.instrument.rate},
        {"pip-value", &o.instrument.pip_value},
        {"lot-margin", &o.instrument.lot_margin},
        {"stop-out", &o.path_texts.stop_out},
        {"spread", &o.path_texts.spread},
        {"commission", &o.path_texts.commission},
        {"side", &o.path_texts.side},
        {"level-orders", &o.path_texts.level_orders},
        {"commission-per", &o.path_texts.commission_per},
        {"take-profit", &o.odds_texts.take_profit},
        {"take-profit-money", &o.odds_texts.take_profit_money},
        {"volatility", &o.odds_texts.volatility},
        {"drift", &o.odds_texts.drift},
        {"swap-long", &o.odds_texts.swap_long},
        {"swap-short", &o.odds_texts.swap_short},
        {"step-multiplier", &o.path_texts.shape.step_multiplier},
        {"step-add", &o.path_texts.shape.step_add},
        {"steps", &o.path_texts.shape.steps},
        {"booster-every", &o.path_texts.shape.booster_every},
        {"lot-add", &o.path_texts.shape.lot_add},
        {"lots", &o.path_texts.shape.lots},
        {"max-lot", &o.path_texts.shape.max_lot},
        {"history", &o.history},
        {"pip-size", &o.pip_size},
    };
    for (const auto& [name, text] : given) {
        if (*text) args.push_back(std::string("--") + name + "=" + **text);
    }
    // A flag: given, it has no text of its own.
    if (o.path_texts.shape.lot_sum) args.emplace_back("--lot-sum");
    return args;
}

bool same(const options& a, const options& b) {
    const auto instrument = [](const options& o) {
        const dz::instrument_texts& i = o.instrument;
        return std::tie(i.pair, i.account_currency, i.price, i.rate, i.pip_value, i.lot_margin);
    };
    const auto path = [](const options& o) {
        const dz::path_texts& p = o.path_texts;
        const dz::shape_texts& h = p.shape;
        return std::tie(p.stop_out, p.spread, p.commission, p.side, p.level_orders, p.commission_per, h.step_multiplier,
                        h.step_add, h.steps, h.booster_every, h.lot_add, h.lot_sum, h.lots, h.max_lot);
    };
    const auto odds = [](const options& o) {
        const dz::odds_texts& t = o.odds_texts;
        return std::tie(t.take_profit, t.take_profit_money, t.volatility, t.drift, t.swap_long, t.swap_short);
    };
    return a.texts == b.texts && a.format == b.format && a.ladder == b.ladder && a.survival == b.survival &&
           a.path == b.path && a.balance_text == b.balance_text && a.balance == b.balance && a.odds == b.odds &&
           instrument(a) == instrument(b) && path(a) == path(b) && odds(a) == odds(b) && a.history == b.history &&
           a.pip_size == b.pip_size;
}

// What one run wrote and returned.
struct run_result {
    int status = 0;
    std::string out;
    std::string err;
    std::string report_file;
};

// A stream over a string that grows as it is written.
class memory_stream {
public:
    memory_stream() : file_(open_memstream(&buffer_, &size_)) { require(file_ != nullptr, "a memory stream opens"); }
    ~memory_stream() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(buffer_);
    }
    memory_stream(const memory_stream&) = delete;
    memory_stream& operator=(const memory_stream&) = delete;
    std::FILE* file() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

run_result run(const std::vector<std::string_view>& args, std::string_view standard_input) {
    memory_stream out;
    memory_stream err;
    std::string in_bytes(standard_input);
    // fmemopen opens no empty buffer.
    std::FILE* in = in_bytes.empty() ? std::fopen("/dev/null", "rb") : fmemopen(in_bytes.data(), in_bytes.size(), "rb");
    require(in != nullptr, "standard input opens");
    dz::memory_report_file report;
    const command_line_host host{
        out.file(),
        err.file(),
        in,
        dz::money_settings{"$", dz::symbol_before, ",", ".", 2},
        [] { return dz::desktop_currency{"USD"}; },
        report,
        [] { return std::string("dadavuziri-cli: cannot write the report file\n"); },
        // A few bytes of prices far apart make a million baskets, seconds
        // of work by design: here a file stops far sooner.
        2000,
    };
    run_result r;
    r.status = run_command_line(args, host);
    std::fclose(in);
    r.out = out.text();
    r.err = err.text();
    r.report_file = report.contents();
    return r;
}

// A price printed as 0: "(at 0.000)", "price 0.00000".
bool prints_price_of_zero(std::string_view text) {
    for (const std::string_view lead : {std::string_view("(at "), std::string_view("price ")}) {
        for (std::size_t at = text.find(lead); at != std::string_view::npos; at = text.find(lead, at + 1)) {
            std::size_t i = at + lead.size();
            if (i < text.size() && text[i] == '-') ++i;
            if (i + 2 >= text.size() || text[i] != '0' || text[i + 1] != '.') continue;
            i += 2;
            while (i < text.size() && text[i] == '0') ++i;
            if (i == text.size() || !(text[i] >= '1' && text[i] <= '9')) return true;
        }
    }
    return false;
}

bool is_probability_key(const std::string& key) {
    return key == "probability" || key == "reach" || key == "take_profit_here" || key == "take_profit_probability" ||
           key == "stop_out_probability";
}

// Every number finite, every chance in [0, 1], every price above 0.
void check_json(const nlohmann::json& value, const std::string& key) {
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) check_json(member, name);
    } else if (value.is_array()) {
        for (const nlohmann::json& item : value) check_json(item, key);
    } else if (value.is_number()) {
        const double number = value.get<double>();
        require(std::isfinite(number), "every JSON number is finite");
        if (is_probability_key(key)) require(number >= 0 && number <= 1, "a chance lies in [0, 1]");
        if (key == "price" || key == "take_profit_price") require(number > 0, "a price in JSON is above 0");
    }
}

// The odds' loss at the stop-out is at most the balance: the broker closes
// the orders before the equity is gone. A commission paid on closing comes
// on top, and is left out of this bound.
void check_stop_out_loss(const nlohmann::json& document, const options& o) {
    if (!document.contains("odds") || document["odds"].is_null() || !o.balance) return;
    if (o.path_texts.commission_per && o.path_texts.commission) return;
    const double loss = document["odds"]["stop_out"]["loss"].get<double>();
    require(loss <= *o.balance + 0.005, "the stop-out's loss is at most the balance");
}

bool has_control_characters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\n') || u == 0x7f;
    });
}

void check_run(const run_result& r, const options& o) {
    const int status = r.status;
    require(status == exit_completed || status == exit_field_refused || status == exit_usage ||
                status == exit_history_unreadable || status == exit_history_unopened,
            "a known exit status");
    require(!has_control_characters(r.err), "standard error echoes no control character");
    if (status == exit_usage) {
        require(r.out.empty(), "a usage error prints nothing");
        require(r.err.starts_with("dadavuziri-cli: --") || r.err.starts_with("dadavuziri-cli: '"),
                "a usage error names the program and the option");
        return;
    }
    if (status == exit_field_refused) {
        require(r.err.starts_with("dadavuziri-cli: --"), "a refused field names its option");
        return;
    }
    if (status != exit_completed) {
        require(r.out.empty() && r.err.starts_with("dadavuziri-cli: "), "a refused price file prints nothing");
        return;
    }
    require(!r.out.empty(), "a completed run prints something");
    if (most_digits(r.out, o.format == output_format::report) > 24) {
        std::fprintf(stderr, "%s\n", r.out.c_str());
        require(false, "no printed figure of more than 24 digits");
    }
    if (o.format == output_format::json) {
        const nlohmann::json document = nlohmann::json::parse(r.out, nullptr, false);
        require(!document.is_discarded(), "the JSON parses");
        check_json(document, "");
        check_stop_out_loss(document, o);
    } else if (o.format == output_format::report) {
        require(!prints_price_of_zero(r.out), "no price printed as 0");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    const std::size_t form_feed = std::min(whole.find('\f'), whole.size());
    const std::string_view standard_input = form_feed < whole.size() ? whole.substr(form_feed + 1) : "";
    size = form_feed;
    dz::fuzz::texts input(data, size);
    const std::size_t lines = size == 0 ? 0 : 1 + static_cast<std::size_t>(std::count(data, data + size, '\n'));
    std::vector<std::string> storage;
    while (storage.size() < std::min<std::size_t>(lines, 48)) storage.push_back(input.next());
    const std::vector<std::string_view> args(storage.begin(), storage.end());
    options o;
    try {
        o = parse_arguments(args);
    } catch (const usage_error& e) {
        // It names the option first, or the argument that is none.
        require(e.reason.starts_with("--") || e.reason.find("': not an option") != std::string::npos,
                "a usage error names what it refuses");
        check_run(run(args, standard_input), o);
        return 0;
    }
    if (o.help || o.version) {
        const run_result r = run(args, standard_input);
        require(r.status == exit_completed && !r.out.empty() && r.err.empty(), "help and version are printed");
        return 0;
    }
    if (o.balance) require(*o.balance > 0 && *o.balance <= 1e15, "a balance within its range");
    if (o.survival) require(o.balance.has_value(), "the map with a balance");
    if (o.path_texts.shape.any())
        require(o.path || o.odds || o.history, "a shape only with the path, the odds or the history");
    const std::vector<std::string> again = written_out(o);
    const options reread = parse_arguments(std::vector<std::string_view>(again.begin(), again.end()));
    require(same(o, reread), "options written out read the same");
    // A price file is read from standard input alone: nothing here reads the disk.
    if (o.history && *o.history != "-") return 0;
    check_run(run(args, standard_input), o);
    return 0;
}
