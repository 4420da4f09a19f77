// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/setting_fields.h"

#include "calculator/calculator.h"
#include "calculator/settings.h"
#include "ladder/page_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

// Builds labelled fields from a view's settings and keeps the calculator's texts in step with
// them. The constructor makes a line edit or combo box for each setting, puts it in its row and
// records it in built_, which the look-ups, the kept lists and show_priced walk later. A change
// goes through hand_over to the calculator before edited() is emitted, so a listener that
// recalculates finds the new text there. The constructor ends by handing over the opening texts
// and hiding the fields that need prices. The rows' layout has no parent until the page adds it to
// its own.
setting_fields::setting_fields(std::string_view view, dz::calculator& calc, QWidget* parent)
    : QObject(parent), calc_(&calc), layout_(new QVBoxLayout) {
    std::vector<QHBoxLayout*> rows;
    // The titled box each row stands in, where its settings have one.
    std::vector<std::string_view> groups;
    for (const dz::setting* s : dz::settings_of(view)) {
        QWidget* field = nullptr;
        if (s->choices.empty()) {
            QLineEdit* edit =
                figure_field(text_of(s->id), text_of(s->name), text_of(s->initial), text_of(s->placeholder), parent);
            // The lambda keeps an index, not a reference, since built_ may move its entries as it
            // grows. The index is that of the entry pushed at the end of this round.
            connect(edit, &QLineEdit::textChanged, this, [this, n = built_.size()] {
                hand_over(built_[n]);
                emit edited();
            });
            field = edit;
        } else {
            auto* box = new QComboBox(parent);
            box->setObjectName(text_of(s->id));
            box->setAccessibleName(text_of(s->name));
            // The label is what the user sees; the text travels as the item's data and is what
            // typed_text reads back.
            for (const dz::setting_choice& choice : s->choices)
                box->addItem(text_of(choice.label), text_of(choice.text));
            // Connected only after the items are in: adding the first one moves the index from -1
            // to 0, and the handler would then look for an entry not yet in built_.
            connect(box, &QComboBox::currentIndexChanged, this, [this, n = built_.size()] {
                hand_over(built_[n]);
                emit edited();
            });
            field = box;
        }
        if (!s->tip.empty()) field->setToolTip(text_of(s->tip));
        // Rows are numbered from 0 and made on demand, with groups grown alongside so one index
        // serves both. A first setting in row 2 makes rows 0, 1 and 2.
        while (rows.size() <= static_cast<std::size_t>(s->row)) {
            rows.push_back(new QHBoxLayout);
            groups.emplace_back();
        }
        // The last setting placed in a row decides the row's title, so settings that share a row
        // should name the same group.
        groups[static_cast<std::size_t>(s->row)] = s->group;
        QHBoxLayout* row = rows[static_cast<std::size_t>(s->row)];
        auto* label = new QLabel(text_of(s->label), parent);
        // The label's mnemonic key moves the focus to this field.
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
        QLabel* unit = nullptr;
        if (!s->after.empty()) {
            unit = new QLabel(text_of(s->after), parent);
            row->addWidget(unit);
        }
        row->addSpacing(8);
        // Exactly one entry for each setting, or the indexes held by the handlers would point at
        // the wrong field. The unit stays null where the setting has none.
        built_.push_back({s, field, label, unit});
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The stretch takes the spare width, which keeps the fields together at the left.
        rows[r]->addStretch(1);
        if (groups[r].empty()) {
            layout_->addLayout(rows[r]);
            continue;
        }
        // A group's row starts with its title, so that it costs no more height than a row.
        auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(text_of(groups[r]).toHtmlEscaped()), parent);
        title->setObjectName(text_of(groups[r]).toLower() + QStringLiteral("_group"));
        rows[r]->insertWidget(0, title);
        rows[r]->insertSpacing(1, 4);
        layout_->addLayout(rows[r]);
    }
    // The opening values raised no signal that was connected, so they are handed over here, once
    // built_ is complete.
    for (const built& b : built_) hand_over(b);
    show_priced(false);
}

std::string setting_fields::typed_text(const built& b) const {
    if (const auto* edit = qobject_cast<QLineEdit*>(b.field)) return field_text(edit);
    // A field that is not a line edit is a combo box, as the constructor makes nothing else.
    return qobject_cast<QComboBox*>(b.field)->currentData().toString().toStdString();
}

void setting_fields::hand_over(const built& b) { calc_->set(b.setting->id, typed_text(b)); }

// Null also when the id belongs to a list, because the cast then fails; list() does the same for a
// line edit.
QLineEdit* setting_fields::line(std::string_view id) const {
    const auto found = std::find_if(built_.begin(), built_.end(), [&](const built& b) { return b.setting->id == id; });
    return found == built_.end() ? nullptr : qobject_cast<QLineEdit*>(found->field);
}

QComboBox* setting_fields::list(std::string_view id) const {
    const auto found = std::find_if(built_.begin(), built_.end(), [&](const built& b) { return b.setting->id == id; });
    return found == built_.end() ? nullptr : qobject_cast<QComboBox*>(found->field);
}

// In the order of the settings table. A kept setting turns up either here or in kept_lists, by its
// kind of widget.
std::vector<QLineEdit*> setting_fields::kept_lines() const {
    std::vector<QLineEdit*> kept;
    for (const built& b : built_)
        if (auto* edit = qobject_cast<QLineEdit*>(b.field); edit != nullptr && b.setting->kept) kept.push_back(edit);
    return kept;
}

std::vector<QComboBox*> setting_fields::kept_lists() const {
    std::vector<QComboBox*> kept;
    for (const built& b : built_)
        if (auto* box = qobject_cast<QComboBox*>(b.field); box != nullptr && b.setting->kept) kept.push_back(box);
    return kept;
}

// Hiding changes neither a field's text nor what the calculator was given. Label and unit go with
// the field, so no stray words stay in the row.
void setting_fields::show_priced(bool priced) {
    for (const built& b : built_) {
        if (!b.setting->needs_prices) continue;
        for (QWidget* w : {b.field, static_cast<QWidget*>(b.label), static_cast<QWidget*>(b.unit)})
            if (w != nullptr) w->setVisible(priced);
    }
}
