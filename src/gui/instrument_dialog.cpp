// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/instrument_dialog.h"

#include "core/currency.h"
#include "core/instrument_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Lets the user type a pair, prices and an account currency, or the broker's figures, and turns
// them into an optional instrument. Each change of a field runs texts_changed, which passes the
// raw texts to dz::read_instrument_form and puts its answer back: the words beneath, the rate's
// row, whether OK can be pressed and chosen_. The dialog does no arithmetic or checking itself.
// The constructor fills the fields before it connects their signals, then reads the form once, so
// chosen_ and the buttons agree with the fields from the start.
QString text_of(const std::string& s) { return QString::fromStdString(s); }

// A pair written with a slash ("EUR/USD") stays on one line where the
// words wrap: a word joiner after the slash forbids a break there.
QString unbroken_pairs(QString words) {
    // Three capitals on each side, bounded as whole words: "EUR/USD" gets the joiner, while
    // "EURO/USD" and "eur/usd" stay as they are. Built once and shared by later calls.
    static const QRegularExpression pair(QStringLiteral("\\b([A-Z]{3})/([A-Z]{3})\\b"));
    return words.replace(pair, QStringLiteral("\\1/\u2060\\2"));
}

// A figure as the shortest decimal that reads back as it: 163.45, not the
// double's 163.44999999999999.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// The codes offered are only suggestions, as the box is editable and takes other text, which the
// form then judges. A box selects its first item when filled, so the index is set to -1 to start
// it empty; NoInsert keeps typed text out of the list when Enter is pressed.
template <std::size_t N>
QComboBox* code_box(const std::array<const char*, N>& offered, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    for (const char* code : offered) box->addItem(QString::fromLatin1(code));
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
    pair = code_box(dz::offered_pairs, this);
    pair->setObjectName(QStringLiteral("pair"));
    account_currency = code_box(dz::offered_account_currencies, this);
    account_currency->setObjectName(QStringLiteral("account_currency"));
    // The hint shows the desktop's currency where one is known, and otherwise says that a pair
    // needs one typed.
    account_currency->lineEdit()->setPlaceholderText(desktop_.code.empty() ? QStringLiteral("needed for a pair")
                                                                           : text_of(desktop_.code));
    price = new QLineEdit(this);
    price->setObjectName(QStringLiteral("price"));
    price->setPlaceholderText(QStringLiteral("quote currency per 1 base unit"));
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
    // Room for three lines from the start, so that the dialog keeps its layout while the words
    // change between one line and three.
    result->setMinimumHeight(result->fontMetrics().lineSpacing() * 3);

    auto* form = new QFormLayout;
    // Adds a labelled row. The ampersand marks the shortcut key that moves to the buddy, and is
    // dropped from the name read aloud: "P&rice" becomes "Price". A combo box passed as buddy must
    // be editable, since lineEdit() is null otherwise; rate_pair is not, so its row is built by
    // hand below.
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
    // The rate's row keeps its place while its label and fields are hidden,
    // so that the form does not jump when a cross asks for it: the form
    // would drop a hidden row, so they hide inside boxes that stay.
    auto* rate_label_box = new QWidget(this);
    auto* rate_label_layout = new QHBoxLayout(rate_label_box);
    rate_label_layout->setContentsMargins(0, 0, 0, 0);
    rate_label = new QLabel(QStringLiteral("C&onversion rate, price of"), rate_label_box);
    rate_label->setBuddy(rate);
    rate->setAccessibleName(QStringLiteral("Conversion rate, price of"));
    rate_label_layout->addWidget(rate_label);
    form->addRow(rate_label_box, rate_row);
    rate_pair->setAccessibleName(QStringLiteral("conversion rate's pair"));
    for (QWidget* w :
         {static_cast<QWidget*>(rate_label), static_cast<QWidget*>(rate_pair), static_cast<QWidget*>(rate)}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Fields wide enough for the price's hint and for a rate such as "151.205".
    const QFontMetrics metrics(price->font());
    price->setMinimumWidth(metrics.horizontalAdvance(price->placeholderText()) + 16);
    rate->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("0000000.00000")) + 12);
    form->addRow(new QLabel(QStringLiteral("Or the broker's figures, in the account's currency:"), this));
    row(QStringLiteral("Pip &value of 1.0 lot"), pip_value, pip_value);
    row(QStringLiteral("&Margin of 1.0 lot at leverage 1"), lot_margin, lot_margin);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    no_instrument = buttons->addButton(QStringLiteral("&No instrument"), QDialogButtonBox::ResetRole);
    no_instrument->setObjectName(QStringLiteral("no_instrument"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The reset role does not close the dialog by itself. Clearing chosen_ just before accepting
    // gives the caller an accepted dialog with no instrument, whatever the fields hold and even
    // while OK is disabled.
    connect(no_instrument, &QPushButton::clicked, this, [this] {
        chosen_.reset();
        QDialog::accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result);
    layout->addWidget(buttons);

    // Filled before the signals are connected, so the form is not read with some fields still
    // empty; the call at the end reads them all together.
    if (current) fill_from(*current);
    for (QComboBox* box : {pair, account_currency})
        connect(box, &QComboBox::currentTextChanged, this, &instrument_dialog::texts_changed);
    connect(rate_pair, &QComboBox::currentTextChanged, this, &instrument_dialog::texts_changed);
    for (QLineEdit* edit : {price, rate, pip_value, lot_margin})
        connect(edit, &QLineEdit::textChanged, this, &instrument_dialog::texts_changed);
    texts_changed();
}

// Figures the instrument lacks leave their fields empty. Called only from the constructor, while
// rate_pair still has no items.
void instrument_dialog::fill_from(const dz::instrument& i) {
    if (i.pair) pair->setCurrentText(text_of(i.pair->name()));
    account_currency->setCurrentText(text_of(i.account_currency));
    if (i.price) price->setText(shortest(*i.price));
    if (i.rate) rate->setText(shortest(i.rate->price));
    if (i.broker_pip_value) pip_value->setText(shortest(*i.broker_pip_value));
    if (i.broker_lot_margin) lot_margin->setText(shortest(*i.broker_lot_margin));
    // The rate's pair is added as an item so that texts() can report which way round the rate is
    // quoted; texts_changed then replaces the single item with both orders.
    if (i.rate) {
        rate_pair->addItem(text_of(i.rate->pair.name()));
        rate_pair->setCurrentIndex(0);
    }
}

// Texts go out as typed, untrimmed and in UTF-8. The rate's texts are included even while their
// row is hidden, and an empty rate_pair box gives an empty text.
dz::instrument_form_texts instrument_dialog::texts() const {
    dz::instrument_form_texts texts;
    texts.pair = pair->currentText().toStdString();
    texts.account_currency = account_currency->currentText().toStdString();
    texts.price = price->text().toStdString();
    texts.rate_pair = rate_pair->currentText().toStdString();
    texts.rate = rate->text().toStdString();
    texts.pip_value = pip_value->text().toStdString();
    texts.lot_margin = lot_margin->text().toStdString();
    return texts;
}

// Here the signals are connected, so the setters can each run texts_changed on a mix of old and
// new texts. The call at the end reads the complete set, and is needed because a setter given the
// text already shown emits nothing.
void instrument_dialog::show_texts(const dz::instrument_form_texts& texts) {
    pair->setCurrentText(text_of(texts.pair));
    account_currency->setCurrentText(text_of(texts.account_currency));
    price->setText(text_of(texts.price));
    pip_value->setText(text_of(texts.pip_value));
    lot_margin->setText(text_of(texts.lot_margin));
    // Setting the pair may already have rebuilt this list, so it is searched only now. The box is
    // not editable and setCurrentText ignores a text that is not among its items, hence the
    // missing one is added first.
    if (!texts.rate_pair.empty() && rate_pair->findText(text_of(texts.rate_pair)) < 0)
        rate_pair->addItem(text_of(texts.rate_pair));
    rate_pair->setCurrentText(text_of(texts.rate_pair));
    rate->setText(text_of(texts.rate));
    texts_changed();
}

void instrument_dialog::texts_changed() {
    const dz::instrument_form form = dz::read_instrument_form(texts(), desktop_, desktop_money_, standardlot_);

    // The rate's row only for a cross, offering its pair in both orders.
    if (form.rate_pairs) {
        const QStringList orders{text_of((*form.rate_pairs)[0]), text_of((*form.rate_pairs)[1])};
        // Items are replaced only when they differ from the two orders. After fill_from the box
        // holds one item against two, so it is rebuilt; while a rate is being typed both lists
        // match and the items stay.
        QStringList shown;
        for (int k = 0; k < rate_pair->count(); ++k) shown << rate_pair->itemText(k);
        // The form was read with the pair it now shows.
        const QSignalBlocker quiet(rate_pair);
        if (shown != orders) {
            rate_pair->clear();
            rate_pair->addItems(orders);
        }
        // Rebuilding leaves the first order selected, so the one the form settled on is selected
        // again.
        rate_pair->setCurrentText(text_of(form.rate_pair));
    }
    // Hiding clears nothing: a typed rate is still there when the pair becomes a cross again.
    for (QWidget* w :
         {static_cast<QWidget*>(rate_label), static_cast<QWidget*>(rate_pair), static_cast<QWidget*>(rate)})
        w->setVisible(form.rate_pairs.has_value());

    // Replaced on every change, including by texts that cannot be used, so it counts only while OK
    // is enabled.
    chosen_ = form.chosen;
    ok->setEnabled(form.usable);
    result->setText(unbroken_pairs(text_of(form.words)));
}
