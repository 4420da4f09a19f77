// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Table columns as wide as their titles and figures, with the table's spare
// width shared out among them rather than given to the last one.

#include <QStringList>

#include <vector>

class QTableView;
class QTableWidget;

// Each shown column `needed[c]` wide, plus an even share of the width the
// viewport has beyond them.
void spread_columns(QTableView* table, const std::vector<int>& needed);

// Sizes a figures table's columns to their content and spreads the spare
// width, now and whenever the table is resized. A column is never made
// narrower than it was for the same title, so that widths stay steady while
// the figures change.
void fit_figure_columns(QTableWidget* table);

// The width at which every column of a table fit_figure_columns sized reads
// whole, with its frame and room for a vertical scroll bar.
int figure_columns_width(QTableWidget* table);
