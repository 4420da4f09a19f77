// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The instrument dialog as typed into, and the runs that follow its choice.

#include "gui/instrument_dialog.h"

#include "gui/Unit1.h"
#include "gui/notes_memo.h"
#include "ladder/ladder_model.h"
#include "ladder/ladder_window.h"
#include "support/fake_view.h"
#include "support/modal_dialog.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Drives the instrument dialog by simulated typing, first alone and then opened from the main
// window. Alone, it must explain at each step why the texts give no instrument yet, enable OK once
// they do, and hand the result out through chosen(). From the window, the choice made with OK is
// kept by the form, goes into the reports of later runs and reaches the ladder window. Expected
// amounts are written out in full, so they check the arithmetic as well as the wording.
const dz::desktop_currency us_desktop{"USD", dz::symbol_before_spaced};

// Replaces a field's text by key events, so the dialog reacts as it does to a user. For a combo
// box the keys go to its inner line edit. The field must be a line edit or an editable combo box,
// as the pointer is used without a check.
void type_into(QWidget* field, const QString& text) {
    auto* box = qobject_cast<QComboBox*>(field);
    QLineEdit* edit = box != nullptr ? box->lineEdit() : qobject_cast<QLineEdit*>(field);
    edit->setFocus();
    // Selecting and deleting the old text first makes the new text replace it; otherwise a second
    // call on the same field would add to what is there.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

TEST(InstrumentDialog, KeepsItsLayoutWhenTheRateRowAppears) {
    instrument_dialog d(std::nullopt, true, dz::test::us_money(), us_desktop);
    d.show();
    // Positions and sizes are compared below, so the window has to be on screen with its layout
    // settled before the first measurement.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QPoint margin_field = d.lot_margin->mapTo(&d, QPoint(0, 0));
    const QSize size = d.size();
    type_into(d.pair, "EURJPY");
    ASSERT_TRUE(d.rate->isVisible());
    EXPECT_EQ(d.lot_margin->mapTo(&d, QPoint(0, 0)), margin_field);  // nothing below it moves
    EXPECT_EQ(d.size(), size);
    // The price's hint reads whole, and a rate such as 151.205 fits its field.
    EXPECT_GE(d.price->width(), d.price->fontMetrics().horizontalAdvance(d.price->placeholderText()));
    // The extra 8 pixels ask for some room beyond the bare width of the digits.
    EXPECT_GE(d.rate->width(), d.rate->fontMetrics().horizontalAdvance(QStringLiteral("151.205")) + 8);
}

TEST(InstrumentDialog, SaysWhyUntilTheTextsGiveAnInstrument) {
    instrument_dialog d(std::nullopt, true, dz::test::us_money(), us_desktop);
    d.show();
    EXPECT_TRUE(d.ok->isEnabled());  // nothing typed: no instrument
    EXPECT_TRUE(d.result->text().startsWith("No instrument")) << d.result->text().toStdString();

    type_into(d.pair, "EURJPY");
    EXPECT_FALSE(d.ok->isEnabled());
    EXPECT_EQ(d.result->text(), "pair EURJPY needs a price");
    EXPECT_TRUE(d.rate->isVisible());  // a cross in a USD account
    // A cross needs a conversion rate, which may be quoted either way round, so both pairs are
    // offered.
    EXPECT_EQ(d.rate_pair->count(), 2);
    EXPECT_EQ(d.rate_pair->itemText(0), "USDJPY");
    EXPECT_EQ(d.rate_pair->itemText(1), "JPYUSD");

    type_into(d.price, "163.45");
    EXPECT_FALSE(d.ok->isEnabled());
    EXPECT_EQ(d.result->text(), "EURJPY in a USD account needs the price of USDJPY or of JPYUSD");
    type_into(d.rate, "151.2");
    ASSERT_TRUE(d.ok->isEnabled()) << d.result->text().toStdString();
    // One lot is 100,000 units and a yen pip is 0.01, so a pip is worth 1,000 JPY, and 1,000 /
    // 151.2 = 6.61 dollars. The margin is 100,000 x 163.45 / 151.2 = 108,101.85.
    EXPECT_EQ(d.result->text(),
              "pip value of 1.0 lot: $6.61\nmargin of 1.0 lot at leverage 1: $108,101.85\n"
              "(standard, 1.0 lot is 100K account)\nconversion rate: 1 USD = 151.2 JPY");
    ASSERT_TRUE(d.chosen().has_value());
    // The test never picks a rate pair, so the first one in the list applies.
    EXPECT_EQ(d.chosen()->rate->pair.name(), "USDJPY");

    type_into(d.price, "0");
    EXPECT_FALSE(d.ok->isEnabled());
    EXPECT_EQ(d.result->text(), "price: '0' is not a price above 0");

    type_into(d.pair, "EURUSD");
    type_into(d.price, "1.08");
    EXPECT_FALSE(d.rate->isVisible());  // quoted in the account's currency: no rate
    EXPECT_TRUE(d.ok->isEnabled());
    EXPECT_TRUE(
        d.result->text().startsWith("pip value of 1.0 lot: $10.00\nmargin of 1.0 lot at leverage 1: $108,000.00"));

    // The pair and price are complete at this point, yet a pip value alone turns OK off again: the
    // broker's two figures count only together.
    type_into(d.pip_value, "7");
    EXPECT_FALSE(d.ok->isEnabled());
    EXPECT_EQ(d.result->text(), "pip value needs lot margin too");
    type_into(d.lot_margin, "2000");
    EXPECT_TRUE(d.ok->isEnabled());
    EXPECT_FALSE(d.chosen()->pair.has_value());  // the broker's figures take the pair's place

    // The casts give the combo boxes and line edits one common pointer type, which the braced list
    // needs.
    for (QWidget* field :
         {static_cast<QWidget*>(d.pair), static_cast<QWidget*>(d.account_currency), static_cast<QWidget*>(d.price),
          static_cast<QWidget*>(d.rate), static_cast<QWidget*>(d.pip_value), static_cast<QWidget*>(d.lot_margin)})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name).isEmpty());
    // The keyboard focus is in the combo box's inner line edit, so that edit needs a name of its
    // own besides the box's.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.pair->lineEdit())->text(QAccessible::Name), "Pair");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.lot_margin)->text(QAccessible::Name),
              "Margin of 1.0 lot at leverage 1");
}

// Reopened, the dialog shows the figures it was given as they read, not as
// the doubles they are stored in.
// "EUR/USD" in the words wraps as one word, never as "EUR/" and "USD".
TEST(InstrumentDialog, APairWithASlashStaysOnOneLine) {
    instrument_dialog d(std::nullopt, true, dz::test::us_money(), us_desktop);
    d.show();
    // Six letters that make no known pair, so the dialog answers with words that give EUR/USD as
    // an example.
    type_into(d.pair, "ABCDEF");
    // U+2060 is the word joiner: it has no width and forbids a line break where it stands.
    EXPECT_TRUE(d.result->text().contains(QStringLiteral("EUR/\u2060USD"))) << d.result->text().toStdString();
    EXPECT_FALSE(d.result->text().contains(QStringLiteral("EUR/USD")));
}

TEST(InstrumentDialog, ReopensWithTheFiguresAsTheyRead) {
    instrument_dialog first(std::nullopt, true, dz::test::us_money(), us_desktop);
    type_into(first.pair, "EURJPY");
    type_into(first.price, "163.45");
    type_into(first.rate, "151.20");
    ASSERT_TRUE(first.chosen().has_value()) << first.result->text().toStdString();
    // Built from the chosen instrument alone, without the typed texts, so 151.20 comes back as
    // 151.2.
    instrument_dialog again(first.chosen(), true, dz::test::us_money(), us_desktop);
    EXPECT_EQ(again.price->text(), "163.45");
    EXPECT_EQ(again.rate->text(), "151.2");
    // The broker's two figures are enough for an instrument without a pair or a price.
    instrument_dialog broker(std::nullopt, true, dz::test::us_money(), us_desktop);
    type_into(broker.pip_value, "9.137");
    type_into(broker.lot_margin, "108101.85");
    ASSERT_TRUE(broker.chosen().has_value());
    instrument_dialog broker_again(broker.chosen(), true, dz::test::us_money(), us_desktop);
    EXPECT_EQ(broker_again.pip_value->text(), "9.137");
    EXPECT_EQ(broker_again.lot_margin->text(), "108101.85");
}

// Gives each test its own main window and its own temporary directory. The directory is declared
// first, so it is destroyed last and outlives the form that was given its path.
class InstrumentInTheWindow : public ::testing::Test {
protected:
    dz::test::temp_dir dir;
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        form = std::make_unique<TForm1>(dir.str());
        // The form creates its ladder window through this factory, which must be set before the
        // ladder action is triggered.
        form->set_ladder_window_factory(
            [](dz::calculator& calc, QString&) { return std::make_unique<ladder_window>(calc); });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(InstrumentInTheWindow, CtrlIOpensTheDialogAndItsChoiceHoldsForLaterRuns) {
    std::unique_ptr<QMenu> menu(form->notes->make_context_menu());
    EXPECT_TRUE(menu->actions().contains(form->instrument_action));
    EXPECT_EQ(form->instrument_action->text(), "Instrument and account…");
    EXPECT_EQ(form->instrument_action->shortcut(), QKeySequence("Ctrl+I"));

    // The dialog, filled as a user would fill it, then OK.
    const QString title = dz::test::press_for_dialog(form->numpairs, Qt::Key_I, Qt::ControlModifier, [](QWidget& w) {
        auto* d = qobject_cast<instrument_dialog*>(&w);
        // Inside the lambda a failed assertion leaves only the lambda, not the test; the checks
        // after the dialog then fail too, as no instrument was set.
        ASSERT_NE(d, nullptr);
        type_into(d->pair, "GBPUSD");
        type_into(d->account_currency, "USD");
        type_into(d->price, "1.27");
        d->ok->click();
    });
    EXPECT_EQ(title, "Instrument and account");
    ASSERT_TRUE(form->instrument().has_value());
    EXPECT_EQ(form->notes->toolTip(), "") << "no figures in the report to be stale";

    // Two runs, because the choice has to last beyond the first one.
    for (int run = 0; run < 2; ++run) {
        form->calculate->click();
        const QStringList lines = form->notes->lines();
        // Guards the indexes below, of which 10 is the highest.
        ASSERT_GE(lines.size(), 11);
        EXPECT_EQ(lines[5], "GBPUSD 1.27, USD account:");
        EXPECT_EQ(lines[6], "pip value $10.00, lot margin $127,000.00");
        EXPECT_EQ(lines[7], "Values per currency pair");
        EXPECT_EQ(lines[10], "margin required $853.44");  // 3.36 lots x 127,000 / 500
    }
    // The report keeps its lines; the report area's tip says why until the next Calculate.
    const QStringList before = form->notes->lines();
    // Taking the instrument away does not rewrite the report already shown; it only marks it as
    // out of date.
    form->set_instrument(std::nullopt);
    EXPECT_EQ(form->notes->lines(), before);
    EXPECT_EQ(form->notes->toolTip(),
              "The instrument or the money format has changed since this report: it applies from the next Calculate.");
    form->calculate->click();
    EXPECT_EQ(form->notes->toolTip(), "");
    // Without an instrument its two lines are gone, so the lines after them move up by two: the
    // margin is at index 8 instead of 10.
    EXPECT_EQ(form->notes->lines()[5], "Values per currency pair");
    EXPECT_EQ(form->notes->lines()[8], "margin required $672.00");
}

TEST_F(InstrumentInTheWindow, TheLadderWindowShowsTheAccountsCurrency) {
    // An instrument from the broker's figures, in yen. The typed JPY prevails over the "USD"
    // passed to the reader, as the amounts below show.
    dz::instrument_texts texts;
    texts.pip_value = "1000";
    texts.lot_margin = "15000000";
    texts.account_currency = "JPY";
    std::optional<dz::instrument_refusal> refusal;
    form->set_instrument(dz::read_instrument(texts, "USD", refusal));
    ASSERT_FALSE(refusal.has_value());
    form->calculate->click();
    form->ladder_action->trigger();
    auto* ladder = dynamic_cast<ladder_window*>(form->ladder_window());
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->model->index(0, 4).data().toString(), "JPY 600");  // 0.02 lots x 15,000,000 / 500
    // mid(22) cuts off "total equity required ", which is 22 characters long, and leaves the
    // amount. The ladder's last row must agree with the report to the character.
    EXPECT_EQ(ladder->model->index(8, 7).data().toString(), form->notes->lines()[13].mid(22));
    // The margin is 3.36 x 15,000,000 / 500 = 100,800 and the drawdown, 705.60 at 10 a pip, is
    // 70,560 at 1,000 a pip. Twice their sum is the 342,720 required, which 400,000 covers.
    ladder->balance->setText("400000");
    EXPECT_TRUE(ladder->answers->text().startsWith(
        "balance JPY 400,000 covers this ladder by the report's measure, which requires JPY 342,720"))
        << ladder->answers->text().toStdString();
}

TEST_F(InstrumentInTheWindow, TheDialogReopensWithTheTextsAsTyped) {
    // Each time Ctrl+I opens the dialog: what it shows, then `fill` and OK.
    const auto open_dialog = [&](const std::function<void(instrument_dialog*)>& fill) {
        QStringList shown;
        dz::test::press_for_dialog(form->numpairs, Qt::Key_I, Qt::ControlModifier, [&](QWidget& w) {
            auto* d = qobject_cast<instrument_dialog*>(&w);
            ASSERT_NE(d, nullptr);
            // The texts are read before fill changes them, so the result is what the dialog showed
            // on opening.
            shown = {d->price->text(), d->rate->text()};
            fill(d);
            d->ok->click();
        });
        return shown;
    };
    open_dialog([](instrument_dialog* d) {
        type_into(d->pair, "EURJPY");
        type_into(d->account_currency, "USD");
        type_into(d->price, "163.450");
        type_into(d->rate, "151.20");
    });
    ASSERT_TRUE(form->instrument().has_value());
    // Nothing is typed this time, only OK, and the trailing zeros are still there: the form keeps
    // the texts along with the figures.
    EXPECT_EQ(open_dialog([](instrument_dialog*) {}), QStringList({"163.450", "151.20"}));
    // An instrument set otherwise is shown by its figures.
    form->set_instrument(form->instrument());
    // The same instrument, but set from outside the dialog, so the remembered texts no longer
    // apply and the zeros are gone.
    EXPECT_EQ(open_dialog([](instrument_dialog*) {}), QStringList({"163.45", "151.2"}));
}

}  // namespace
