// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the ladder window's pages are made of alike: a narrow field for a
// figure, its text as given, a table of figures, and the label that holds a
// chart's place while there is nothing to draw.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace dz {
struct view_table;
}

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// The core's words as Qt's text.
QString text_of(std::string_view text);
// Lines of words as one label's text.
QString text_of_lines(const std::vector<std::string>& lines);
// A field's text as typed: the calculator reads a blank one as not given,
// the page's default then, as it does for the web page's fields.
std::string field_text(const QLineEdit* field);

// A field about ten digits wide, named `name` for the tests and
// `accessible_name` for screen readers.
QLineEdit* figure_field(const QString& name, const QString& accessible_name, const QString& text,
                        const QString& placeholder, QWidget* parent);

// A read-only table of figures, rows of the font's height, at least three shown.
QTableWidget* figures_table(const QString& name, const QString& accessible_name, QWidget* parent);

// Sets a figures table's column titles and their tooltips, keeping three
// rows in sight beneath them.
void show_headings(QTableWidget* table, const QStringList& headings, const QStringList& tips);

// A table's column title, with its unit beneath where it has one.
QString column_heading(const char* title, const char* unit);

// A view's table as the core lays it out, into a figures table: the
// titles with their units and tips, the cells right-aligned, and a row
// marked other than "open" greyed, its words as its tip.
void show_view_table(QTableWidget* table, const dz::view_table& shown);

// A wrapped label for a page's words, which a user can select and copy.
QLabel* words_label(const QString& name, QWidget* parent);

// A centred, wrapped label in a chart's place.
QLabel* chart_placeholder_label(const QString& name, const QString& text, QWidget* parent);
