// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/page_parts.h"

#include "calculator/view_table.h"

#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableWidget>

// Text conversions and ready-made widgets for the pages, with no state kept between calls. UTF-8
// text from the core becomes a QString through text_of, which goes by the view's length and so
// needs no terminating zero. A table is made empty by figures_table and filled by show_view_table,
// which sets the column and row counts first, then the headings, then the cells, since items can
// only be placed in columns and rows that exist. The labels for words claim the height of their
// wrapped lines, so they ask the layout again when their width or visibility changes.
QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Newlines stand between lines only: "a" and "b" give "a\nb", and an empty list gives an empty
// text.
QString text_of_lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << text_of(line);
    return out.join(QLatin1Char('\n'));
}

std::string field_text(const QLineEdit* field) { return field->text().toStdString(); }

QLineEdit* figure_field(const QString& name, const QString& accessible_name, const QString& text,
                        const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setAccessibleName(accessible_name);
    field->setPlaceholderText(placeholder);
    // A ceiling, not a fixed width: with digits 8 pixels wide it is 80 + 12 = 92, and a tight
    // layout may still go narrower.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return field;
}

QTableWidget* figures_table(const QString& name, const QString& accessible_name, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessible_name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Tab moves on to the next control, not through every cell; the arrows walk the cells.
    table->setTabKeyNavigation(false);
    // The titles are not known yet, so this counts rows alone; show_headings replaces it with a
    // height that includes them.
    table->setMinimumHeight(table->verticalHeader()->defaultSectionSize() * 3);
    return table;
}

// The column count must be set before this call, and each tip needs a heading, because the
// heading's item carries the tip.
void show_headings(QTableWidget* table, const QStringList& headings, const QStringList& tips) {
    table->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < tips.size() && c < table->columnCount(); ++c)
        table->horizontalHeaderItem(c)->setToolTip(tips[c]);
    // Three rows in sight beneath the titles, however many lines they take.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            table->verticalHeader()->defaultSectionSize() * 3 + 2 * table->frameWidth());
}

// Neither pointer may be null, as the unit's first byte is read to see whether it is empty.
// "Price" with "USD" gives "Price\n(USD)".
QString column_heading(const char* title, const char* unit) {
    const QString heading = QString::fromUtf8(title);
    return *unit == '\0' ? heading : heading + QStringLiteral("\n(") + QString::fromUtf8(unit) + QLatin1Char(')');
}

void show_view_table(QTableWidget* table, const dz::view_table& shown) {
    table->setColumnCount(static_cast<int>(shown.titles.size()));
    table->setRowCount(static_cast<int>(shown.rows.size()));
    QStringList titles;
    QStringList tips;
    for (std::size_t c = 0; c < shown.titles.size(); ++c) {
        titles << column_heading(shown.titles[c].c_str(), c < shown.units.size() ? shown.units[c].c_str() : "");
        // A missing tip is padded with an empty one, so that tips and columns keep the same index.
        tips << (c < shown.tips.size() ? text_of(shown.tips[c]) : QString());
    }
    show_headings(table, titles, tips);
    const QBrush greyed = table->palette().brush(QPalette::Disabled, QPalette::Text);
    for (std::size_t r = 0; r < shown.rows.size(); ++r) {
        // Rows past the end of statuses count as open. A marked row reads its note by the same
        // index, so notes must reach at least that far.
        const bool marked = r < shown.statuses.size() && shown.statuses[r] != "open";
        for (std::size_t c = 0; c < shown.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(text_of(shown.rows[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (marked) {
                item->setForeground(greyed);
                item->setToolTip(text_of(shown.notes[r]));
            }
            // The table takes ownership of the item and deletes the one it replaces.
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

namespace {

// A wrapped label asks for the height its lines take at its width: a
// layout short of room then squeezes what can shrink (a chart, a map)
// rather than drawing the words over it or cutting their last lines.
class wrapped_words : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        const QSize least = QLabel::minimumSizeHint();
        // Hidden, its width says nothing of the width it will be shown at.
        if (!isVisible() || text().isEmpty()) return least;
        // The width stays the base class's, so the label can still be narrowed. The larger height
        // wins: three wrapped lines of 16 pixels ask for 48 even where the base hint is less.
        return {least.width(), std::max(least.height(), heightForWidth(width()))};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        const int before = event->oldSize().width();
        QLabel::resizeEvent(event);
        // Only a new width can change how the lines wrap. Reporting height changes too would have
        // the layout answer its own resizing.
        if (before != width()) updateGeometry();
    }
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        // The hint given while hidden left the wrapped height out, so the layout has to ask again
        // now.
        updateGeometry();
    }
};

}  // namespace

QLabel* words_label(const QString& name, QWidget* parent) {
    auto* label = new wrapped_words(parent);
    label->setObjectName(name);
    // Without word wrap heightForWidth has no height to give, and the minimum falls back to the
    // base hint.
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* chart_placeholder_label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(24);
    return label;
}
