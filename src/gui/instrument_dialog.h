// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Instrument and account": the pair traded and its price, the account's
// currency, the conversion rate a cross needs, or the broker's own pip value
// and margin of 1.0 lot. Beneath them the two figures that follow, as they
// are typed; a text that cannot be used says why and OK waits for it.

#include "core/instrument.h"
#include "core/instrument_form.h"
#include "core/render.h"
#include "platform/platform.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class instrument_dialog : public QDialog {
    Q_OBJECT
public:
    // `standardlot`: the account type the figures are shown for.
    instrument_dialog(const std::optional<dz::instrument>& current, bool standardlot, dz::money_settings desktop_money,
                      dz::desktop_currency desktop, QWidget* parent = nullptr);

    // What the texts give: none for no instrument. Valid while OK is enabled.
    const std::optional<dz::instrument>& chosen() const { return chosen_; }
    // The texts as they are typed, and the texts to show again as they
    // were typed when what they chose was taken.
    dz::instrument_form_texts texts() const;
    void show_texts(const dz::instrument_form_texts& texts);

    QComboBox* pair;
    QComboBox* account_currency;
    QLineEdit* price;
    QLabel* rate_label;
    QComboBox* rate_pair;
    QLineEdit* rate;
    QLineEdit* pip_value;
    QLineEdit* lot_margin;
    QLabel* result;
    QPushButton* ok;
    QPushButton* no_instrument;

private slots:
    void texts_changed();

private:
    void fill_from(const dz::instrument& i);

    bool standardlot_;
    dz::money_settings desktop_money_;
    dz::desktop_currency desktop_;
    std::optional<dz::instrument> chosen_;
};
