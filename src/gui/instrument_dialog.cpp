// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/instrument_dialog.h"

#include "core/currency.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString text_of(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::string> given(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<std::string>(t.toStdString());
}

// The command line's words for the options, as the fields are named here.
QString in_field_words(QString message) {
    const std::pair<const char*, const char*> words[] = {
        {"--account-currency CODE", "an account currency"},
        {"--account-currency", "account currency"},
        {"--pip-value", "pip value"},
        {"--lot-margin", "lot margin"},
        {"--price PRICE", "a price"},
        {"--price", "price"},
        {"--pair", "pair"},
    };
    for (const auto& [option, field] : words) message.replace(QLatin1String(option), QLatin1String(field));
    static const QRegularExpression rate_wanted(QStringLiteral("--rate (\\w+)=PRICE or (\\w+)=PRICE"));
    message.replace(rate_wanted, QStringLiteral("the price of \\1 or of \\2"));
    message.replace(QLatin1String("--rate"), QLatin1String("conversion rate"));
    return message;
}

QComboBox* code_box(const QStringList& common, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(common);
    box->setCurrentIndex(-1);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

}  // namespace

instrument_dialog::instrument_dialog(const std::optional<dz::instrument>& current, bool standardlot,
                                     dz::money_settings desktop_money, dz::desktop_currency desktop, QWidget* parent)
    : QDialog(parent),
      standardlot_(standardlot),
      desktop_money_(std::move(desktop_money)),
      desktop_(std::move(desktop)) {
    setWindowTitle(QStringLiteral("Instrument and account"));
    pair = code_box({"EURUSD", "GBPUSD", "USDJPY", "USDCHF", "AUDUSD", "NZDUSD", "USDCAD", "EURJPY", "EURGBP", "EURCHF",
                     "GBPJPY", "AUDNZD"},
                    this);
    pair->setObjectName(QStringLiteral("pair"));
    account_currency = code_box({"USD", "EUR", "JPY", "GBP", "CHF", "AUD", "NZD", "CAD"}, this);
    account_currency->setObjectName(QStringLiteral("account_currency"));
    account_currency->lineEdit()->setPlaceholderText(desktop_.code.empty() ? QStringLiteral("needed for a pair")
                                                                           : text_of(desktop_.code));
    price = new QLineEdit(this);
    price->setObjectName(QStringLiteral("price"));
    price->setPlaceholderText(QStringLiteral("units of the quote currency for one of the base"));
    rate_pair = new QComboBox(this);
    rate_pair->setObjectName(QStringLiteral("rate_pair"));
    rate = new QLineEdit(this);
    rate->setObjectName(QStringLiteral("rate"));
    pip_value = new QLineEdit(this);
    pip_value->setObjectName(QStringLiteral("pip_value"));
    lot_margin = new QLineEdit(this);
    lot_margin->setObjectName(QStringLiteral("lot_margin"));
    result = new QLabel(this);
    result->setObjectName(QStringLiteral("result"));
    result->setWordWrap(true);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result->setMinimumHeight(result->fontMetrics().lineSpacing() * 3);

    auto* form = new QFormLayout;
    const auto row = [&](const QString& label, QWidget* field, QWidget* buddy) {
        auto* l = new QLabel(label, this);
        l->setBuddy(buddy);
        const QString name = QString(label).remove(QLatin1Char('&'));
        buddy->setAccessibleName(name);
        // An editable box is read through its line edit.
        if (auto* box = qobject_cast<QComboBox*>(buddy)) box->lineEdit()->setAccessibleName(name);
        form->addRow(l, field);
        return l;
    };
    row(QStringLiteral("&Pair"), pair, pair);
    row(QStringLiteral("&Account currency"), account_currency, account_currency);
    row(QStringLiteral("P&rice"), price, price);
    auto* rate_row = new QWidget(this);
    auto* rate_layout = new QHBoxLayout(rate_row);
    rate_layout->setContentsMargins(0, 0, 0, 0);
    rate_layout->addWidget(rate_pair);
    rate_layout->addWidget(rate, 1);
    rate_label = row(QStringLiteral("C&onversion rate, price of"), rate_row, rate);
    rate_pair->setAccessibleName(QStringLiteral("conversion rate's pair"));
    form->addRow(new QLabel(QStringLiteral("Or the broker's figures, in the account's currency:"), this));
    row(QStringLiteral("Pip &value of 1.0 lot"), pip_value, pip_value);
    row(QStringLiteral("&Margin of 1.0 lot at leverage 1"), lot_margin, lot_margin);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    no_instrument = buttons->addButton(QStringLiteral("&No instrument"), QDialogButtonBox::ResetRole);
    no_instrument->setObjectName(QStringLiteral("no_instrument"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(no_instrument, &QPushButton::clicked, this, [this] {
        chosen_.reset();
        QDialog::accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result);
    layout->addWidget(buttons);

    if (current) fill_from(*current);
    for (QComboBox* box : {pair, account_currency})
        connect(box, &QComboBox::currentTextChanged, this, &instrument_dialog::texts_changed);
    connect(rate_pair, &QComboBox::currentTextChanged, this, &instrument_dialog::texts_changed);
    for (QLineEdit* edit : {price, rate, pip_value, lot_margin})
        connect(edit, &QLineEdit::textChanged, this, &instrument_dialog::texts_changed);
    texts_changed();
}

void instrument_dialog::fill_from(const dz::instrument& i) {
    if (i.pair) pair->setCurrentText(text_of(i.pair->name()));
    account_currency->setCurrentText(text_of(i.account_currency));
    if (i.price) price->setText(QString::number(*i.price, 'g', 17));
    if (i.rate) rate->setText(QString::number(i.rate->price, 'g', 17));
    if (i.broker_pip_value) pip_value->setText(QString::number(*i.broker_pip_value, 'g', 17));
    if (i.broker_lot_margin) lot_margin->setText(QString::number(*i.broker_lot_margin, 'g', 17));
    if (i.rate) {
        rate_pair->addItem(text_of(i.rate->pair.name()));
        rate_pair->setCurrentIndex(0);
    }
}

void instrument_dialog::texts_changed() {
    dz::instrument_texts texts;
    texts.pair = given(pair->currentText());
    texts.account_currency = given(account_currency->currentText());
    texts.price = given(price->text());
    texts.pip_value = given(pip_value->text());
    texts.lot_margin = given(lot_margin->text());

    // The rate's row only for a cross, offering its pair in both orders.
    const std::optional<dz::currency_pair> p = texts.pair ? dz::read_currency_pair(*texts.pair) : std::nullopt;
    const std::optional<std::string> account =
        texts.account_currency ? dz::currency_code(*texts.account_currency)
                               : (desktop_.code.empty() ? std::nullopt : std::optional<std::string>(desktop_.code));
    const bool broker = texts.pip_value || texts.lot_margin;
    const bool cross = !broker && p && account && dz::needs_rate(*p, *account);
    if (cross) {
        const QStringList orders{text_of(*account + p->quote), text_of(p->quote + *account)};
        QStringList shown;
        for (int k = 0; k < rate_pair->count(); ++k) shown << rate_pair->itemText(k);
        if (shown != orders) {
            const QSignalBlocker quiet(rate_pair);
            const QString was = rate_pair->currentText();
            rate_pair->clear();
            rate_pair->addItems(orders);
            rate_pair->setCurrentIndex(std::max(0, static_cast<int>(orders.indexOf(was))));
        }
        if (const std::optional<std::string> r = given(rate->text()))
            texts.rate = rate_pair->currentText().toStdString() + "=" + *r;
    }
    for (QWidget* w : {static_cast<QWidget*>(rate_label), rate_pair->parentWidget()}) w->setVisible(cross);

    std::optional<dz::instrument_refusal> refusal;
    chosen_ = dz::read_instrument(texts, desktop_.code, refusal);
    ok->setEnabled(!refusal);
    if (refusal) {
        result->setText(in_field_words(text_of(refusal->message)));
        return;
    }
    if (!chosen_) {
        result->setText(QStringLiteral("No instrument: a pip of 1.0 lot is worth %1 and 1.0 lot ties up %2 at "
                                       "leverage 1, in the desktop's currency.")
                            .arg(standardlot_ ? QStringLiteral("10") : QStringLiteral("1"),
                                 standardlot_ ? QStringLiteral("100,000") : QStringLiteral("10,000")));
        return;
    }
    const dz::money_settings money = dz::account_money(desktop_money_, desktop_, chosen_->account_currency);
    const dz::instrument_figures f = dz::figures_of(*chosen_, standardlot_);
    result->setText(
        QStringLiteral("pip value of 1.0 lot: %1\nmargin of 1.0 lot at leverage 1: %2\n(%3 account)")
            .arg(text_of(dz::render_money(f.pip_value, money)), text_of(dz::render_money(f.lot_margin, money)),
                 standardlot_ ? QStringLiteral("standard, 1.0 lot is 100K") : QStringLiteral("nano, 1.0 lot is 10K")));
}
