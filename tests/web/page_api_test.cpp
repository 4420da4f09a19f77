// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's boundary, natively: what the script is told of the settings
// and the views, and that a setting handed over by id reaches the view the
// script then asks for, as the calculator itself answers it.

#include "web/page_api.h"

#include "calculator/calculator.h"
#include "calculator/settings.h"
#include "calculator/views.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

json answer(const char* text) { return json::parse(text); }

// The form's run as it opens, through the boundary.
json opened_and_run() {
    json opened = answer(dz_create());
    std::vector<std::string> t(opened["form"].size());
    std::transform(opened["form"].begin(), opened["form"].end(), t.begin(),
                   [](const json& field) { return field["text"].get<std::string>(); });
    for (std::size_t i = 0; i < t.size(); ++i)
        answer(dz_set(opened["form"][i]["control"].get<std::string>().c_str(), t[i].c_str()));
    const json run = answer(dz_calculate());
    EXPECT_TRUE(run["completed"].get<bool>());
    return opened;
}

TEST(PageApi, OpeningTellsTheSettingsAndTheViewsInTheCoresOrder) {
    const json opened = answer(dz_create());
    const std::span<const dz::setting> table = dz::setting_table();
    ASSERT_EQ(opened["settings"].size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const json& s = opened["settings"][i];
        EXPECT_EQ(s["id"], table[i].id);
        EXPECT_EQ(s["element"], table[i].element);
        EXPECT_EQ(s["label"], table[i].page_label);
        EXPECT_EQ(s["choices"].size(), table[i].choices.size());
    }
    const std::span<const dz::view_entry> views = dz::views();
    ASSERT_EQ(opened["views"].size(), views.size());
    EXPECT_EQ(opened["views"][2]["id"], "path");
    EXPECT_EQ(opened["views"][2]["title"], "Price path") << "the title without its mnemonic";
}

// Each setting set by id gives the view the calculator gives for the same
// texts, in the same order.
TEST(PageApi, SettingsReachTheViewsAsTheCalculatorReadsThem) {
    opened_and_run();
    const std::vector<std::pair<const char*, const char*>> typed = {
        {"balance", "2755.20"},     {"stop_out_level", "50"}, {"spread", "1.5"},     {"commission", "7"},
        {"commission_per", "side"}, {"level_orders", "1"},    {"take_profit", "25"}, {"take_profit_kind", "money"},
        {"volatility", "60"},       {"drift", "-2"},          {"swap_long", "-1.2"}, {"swap_short", "0.3"},
    };
    dz::calculator calc(dz::page_places, dz::money_settings{"$", dz::symbol_before, ",", ".", 2});
    calc.show_run(dz::completed_run_of(dz::test::completed_run()));
    for (const auto& [id, text] : typed) {
        EXPECT_TRUE(answer(dz_set(id, text))["set"].get<bool>()) << id;
        calc.set(id, text);
    }
    const json path = answer(dz_view("path", 0, 0));
    ASSERT_TRUE(path["read"].get<bool>());
    ASSERT_TRUE(calc.path().has_value());
    EXPECT_EQ(path["csv"], dz::path_csv(*calc.path()));
    const json odds = answer(dz_view("odds", 0, 0));
    ASSERT_TRUE(odds["read"].get<bool>()) << odds["words"].dump();
    ASSERT_TRUE(calc.odds().has_value());
    EXPECT_EQ(odds["csv"], dz::odds_csv(*calc.path(), *calc.odds()));
    EXPECT_EQ(odds["chart"]["categories"].size(), calc.odds()->orders.size() + 1);
    // The balance's answers name the path's stop-out.
    const json answers = answer(dz_view("ladder", 0, 0))["balance"]["answers"];
    ASSERT_EQ(answers.size(), calc.balance_lines().size());
    EXPECT_NE(answers.back().get<std::string>().find("the broker's 50% stop-out comes at " +
                                                     dz::path_plain_pips(calc.path()->stop_out->pips) + " pips"),
              std::string::npos)
        << answers.back();

    // The map's colouring is a setting too.
    EXPECT_TRUE(answer(dz_view("survival", 0, 0))["map"]["byOdds"].is_null());
    answer(dz_set("colour_by", "odds"));
    EXPECT_TRUE(answer(dz_view("survival", 0, 0))["map"]["byOdds"]["available"].get<bool>());
}

TEST(PageApi, WhatTheCoreDoesNotKnowChangesNothing) {
    opened_and_run();
    answer(dz_set("spread", "2"));
    const std::string before = answer(dz_view("path", 0, 0))["csv"];
    EXPECT_FALSE(answer(dz_set("spreads", "3"))["set"].get<bool>());
    EXPECT_EQ(answer(dz_view("path", 0, 0))["csv"], before);
    EXPECT_TRUE(answer(dz_view("no such view", 0, 0)).is_null());
    answer(dz_set("balance", "2755.20"));
    EXPECT_TRUE(answer(dz_view("survival_cell", 21, 0)).is_null()) << "a cell off the map";
    EXPECT_FALSE(answer(dz_view("survival_cell", 3, 4)).is_null());
    // A window opened afresh forgets every setting.
    answer(dz_create());
    EXPECT_TRUE(answer(dz_view("ladder", 0, 0)).is_null());
}

// The page's script reads the boundary's answers through the interfaces of
// web/src/core.ts, written by hand: every member they name is a key the
// boundary writes, and every key it writes is named there, so that the
// two cannot drift apart unseen.
std::set<std::string> keys_of_interfaces(const std::string& script) {
    // The documents' interfaces: not emscripten's module, nor the script's own shapes.
    const std::set<std::string> not_documents = {"CoreModule", "InstrumentTexts", "TableWithUnits"};
    std::set<std::string> keys;
    const std::regex interface_start(R"((?:export )?interface (\w+) \{)");
    const std::regex member(R"((\w+)\??:)");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), interface_start); it != std::sregex_iterator();
         ++it) {
        if (not_documents.contains((*it)[1].str())) continue;
        const std::size_t start = static_cast<std::size_t>(it->position() + it->length());
        const std::string body = script.substr(start, script.find("\n}", start) - start);
        std::string code;  // without the comments, which may hold a colon
        std::istringstream lines(body);
        for (std::string line; std::getline(lines, line);) code += line.substr(0, line.find("//")) + "\n";
        for (auto m = std::sregex_iterator(code.begin(), code.end(), member); m != std::sregex_iterator(); ++m)
            keys.insert((*m)[1].str());
    }
    return keys;
}

void collect_keys(const json& value, std::set<std::string>& keys) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            keys.insert(key);
            collect_keys(item, keys);
        }
    } else if (value.is_array()) {
        for (const json& item : value) collect_keys(item, keys);
    }
}

TEST(PageApi, TheScriptsTypesNameWhatTheBoundaryWrites) {
    std::set<std::string> written;
    const auto take = [&](const char* answer_text) { collect_keys(answer(answer_text), written); };
    take(dz_create());
    take(dz_set_money("$", 0, ",", ".", 2, "USD", 0));
    take(dz_instrument_form("EURGBP", "USD", "0.85", "", "1.27", "", "", "Yes"));
    take(dz_instrument("form", "Yes"));
    take(dz_yes_no_note("yes"));
    // A run with its report file, a refused one, and one to draw the views of.
    for (const auto& [control, text] : {std::pair{"fileoutput", "Yes"}, {"numpairs", "2"}})
        answer(dz_set(control, text));
    take(dz_calculate());
    answer(dz_set("booster", "abc"));
    take(dz_calculate());
    for (const auto& [control, text] : {std::pair{"fileoutput", "No"}, {"booster", "1.5"}})
        answer(dz_set(control, text));
    take(dz_calculate());
    for (const auto& [id, text] :
         {std::pair{"balance", "2755.20"}, {"stop_out_level", "50"}, {"take_profit", "10"}, {"volatility", "60"}})
        take(dz_set(id, text));
    for (const char* view : {"ladder", "path", "odds", "survival", "export/path"}) take(dz_view(view, 0, 0));
    take(dz_view("survival_cell", 3, 4));
    answer(dz_set("colour_by", "odds"));
    take(dz_view("survival", 0, 0));
    // A price file read in two chunks, shown with a stop-out and a take-profit.
    take(dz_history_open("prices.csv"));
    const std::string first = "time,price\n2001-03-02 10:00,1.1000\n2001-03-02 10:30,1.1";
    const std::string rest = "002\n2001-03-02 11:00,1.0500\n2001-03-02 11:30,1.0\n";
    take(dz_history_feed(first.data(), static_cast<int>(first.size())));
    take(dz_history_feed(rest.data(), static_cast<int>(rest.size())));
    take(dz_history_close(1));
    take(dz_view("history", 0, 0));

    std::ifstream file(DZ_CORE_TS);
    ASSERT_TRUE(file) << DZ_CORE_TS;
    const std::set<std::string> typed = keys_of_interfaces(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_GT(typed.size(), 50U) << "the interfaces were read";
    for (const std::string& key : typed) EXPECT_TRUE(written.contains(key)) << key << " is typed but never written";
    for (const std::string& key : written) EXPECT_TRUE(typed.contains(key)) << key << " is written but not typed";
}

}  // namespace
