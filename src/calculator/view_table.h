// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A view's table as every front end draws it: the column titles with their
// units and tooltips, a row of cell texts per line, and for each row its
// status and why, where a row is marked (an order that does not open is
// greyed, its reason its tip). The window's pages and the page's tabs draw
// it with one painter each.

#include <string>
#include <vector>

namespace dz {

struct view_table {
    std::vector<std::string> titles;
    std::vector<std::string> units;  // "" for a column whose cells show their unit
    std::vector<std::string> tips;
    std::vector<std::vector<std::string>> rows;
    // Per row, where the table marks rows: its status ("open" reads plain)
    // and the words of a row marked otherwise.
    std::vector<std::string> statuses;
    std::vector<std::string> notes;
};

}  // namespace dz
