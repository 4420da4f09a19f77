// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A page's fields, built from the core's table of settings: on each row of
// the table a label with its mnemonic, the field or list and its unit,
// each named by its setting's id for the kept settings, the tests and a
// screen reader. Whatever is typed or chosen goes to the calculator as it
// is; the page then redraws from what the calculator answers.

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace dz {
class calculator;
struct setting;
}  // namespace dz

class setting_fields : public QObject {
    Q_OBJECT
public:
    // The fields of `view` ("path", "odds"), children of `parent`, each
    // handed to `calc` as it opens and whenever it changes.
    setting_fields(std::string_view view, dz::calculator& calc, QWidget* parent);

    // The rows, for the page's layout.
    QBoxLayout* layout() const { return layout_; }
    // The field or list of a setting; null for another id.
    QLineEdit* line(std::string_view id) const;
    QComboBox* list(std::string_view id) const;
    // Those the table keeps for the next start.
    std::vector<QLineEdit*> kept_lines() const;
    std::vector<QComboBox*> kept_lists() const;
    // Shows the settings asked for only where a run has prices, or hides them.
    void show_priced(bool priced);

signals:
    // A field or list changed, and the calculator has its text.
    void edited();

private:
    struct built {
        const dz::setting* setting;
        QWidget* field;
        QLabel* label;
        QLabel* unit;
    };
    std::string typed_text(const built& b) const;
    void hand_over(const built& b);

    dz::calculator* calc_;
    QBoxLayout* layout_;
    std::vector<built> built_;
};
