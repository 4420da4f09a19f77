// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows keep between runs of the program: the ladder window's
// fields, lists, splitters and place, taken back by the next window, and
// what a kept file that was edited or came from another screen gives.

#include "widgets/kept_settings.h"
#include "gui/Unit1.h"
#include "ladder/grip_splitter.h"
#include "ladder/ladder_window.h"
#include "ladder/odds_view.h"
#include "ladder/path_view.h"

#include "support/own_ladder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

QRect screen_area() { return QApplication::primaryScreen()->availableGeometry(); }

TEST(KeptSettings, TheLadderWindowsFieldsListsAndSplittersComeBack) {
    QList<int> table_and_views;
    {
        const dz::test::own_ladder owned_first(dz::money_settings{});
        ladder_window& first = *owned_first;
        first.resize(700, 560);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        first.balance->setText("2,500");
        first.path_page->line("stop_out_level")->setText("45");
        first.path_page->line("spread")->setText("");
        first.odds_page->list("take_profit_kind")->setCurrentIndex(1);
        first.colour_by->setCurrentIndex(1);
        first.views->setCurrentWidget(first.path_page);
        first.split->setSizes({120, 300});
        emit first.split->splitterMoved(120, 1);  // as a drag of its handle tells
        table_and_views = first.split->sizes();
    }
    const dz::test::own_ladder owned_next(dz::money_settings{});
    ladder_window& next = *owned_next;
    EXPECT_EQ(next.balance->text(), "2,500");
    EXPECT_EQ(next.path_page->line("stop_out_level")->text(), "45");
    EXPECT_EQ(next.path_page->line("spread")->text(), "") << "an emptied field stays empty";
    EXPECT_EQ(next.path_page->line("commission")->text(), "0") << "an untouched field keeps its default";
    EXPECT_EQ(next.odds_page->list("take_profit_kind")->currentIndex(), 1);
    // How the map is coloured and the page shown are ways of looking, not inputs.
    EXPECT_EQ(next.colour_by->currentIndex(), 0);
    EXPECT_EQ(next.views->currentIndex(), 0);
    EXPECT_TRUE(next.split->moved_by_user());
    ASSERT_TRUE(next.place_as_kept(QMargins()));
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.size(), QSize(700, 560));
    EXPECT_EQ(next.split->sizes(), table_and_views);
    // The balance read back, as typed: the answers are its.
    EXPECT_EQ(next.answers->text(),
              "Press Calculate in the main window first: this window shows the ladder of the "
              "last completed run.");
}

// However the focus comes to a field brought back from the last run, the
// first key typed replaces its text; after that it edits as any field does.
TEST(KeptSettings, TheFirstKeyTypedIntoAKeptTextReplacesIt) {
    { dz::test::own_ladder(dz::money_settings{})->balance->setText("10000"); }
    const dz::test::own_ladder owned_next(dz::money_settings{});
    ladder_window& next = *owned_next;
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    QApplication::setActiveWindow(&next);
    ASSERT_EQ(next.balance->text(), "10000");
    QTest::mouseClick(next.balance, Qt::LeftButton, {}, QPoint(4, next.balance->height() / 2));
    QTest::qWait(1);
    QTest::keyClicks(next.balance, "25");
    EXPECT_EQ(next.balance->text(), "25");
    // Typed into now, it is the user's text: a click puts the cursor in it.
    next.path_page->line("spread")->setFocus();
    QTest::mouseClick(next.balance, Qt::LeftButton, {}, QPoint(next.balance->width() - 4, next.balance->height() / 2));
    QTest::qWait(1);
    QTest::keyClicks(next.balance, "0");
    EXPECT_EQ(next.balance->text(), "250");
}

// Backspace and Delete edit a kept text, however the focus came, Tab's
// selection of it all included; only a printable key replaces it.
TEST(KeptSettings, BackspaceAndDeleteEditAKeptText) {
    { dz::test::own_ladder(dz::money_settings{})->balance->setText("10000"); }
    const struct {
        Qt::FocusReason focus;
        Qt::Key key;
        const char* then;
        const char* left;
    } cases[] = {
        {Qt::TabFocusReason, Qt::Key_Backspace, "", "1000"},
        {Qt::TabFocusReason, Qt::Key_Backspace, "5", "10005"},
        {Qt::MouseFocusReason, Qt::Key_Backspace, "", "1000"},
        {Qt::TabFocusReason, Qt::Key_Delete, "", "10000"},  // the cursor at the end: nothing after it
        {Qt::TabFocusReason, Qt::Key_Home, "7", "710000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus << " " << c.key);
        const dz::test::own_ladder owned(dz::money_settings{});
        ladder_window& next = *owned;
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
        QApplication::setActiveWindow(&next);
        next.balance->setFocus(c.focus);
        if (c.focus == Qt::TabFocusReason) next.balance->selectAll();  // as Tab does
        QTest::keyClick(next.balance, c.key);
        QTest::keyClicks(next.balance, c.then);
        EXPECT_EQ(next.balance->text(), c.left);
        next.balance->setText("10000");
    }
}

// A settings file is the user's to edit: what does not fit is left out.
TEST(KeptSettings, WhatDoesNotFitTheWindowIsLeftOut) {
    {
        QSettings settings = kept_settings();
        settings.setValue("ladder_window/balance", QString(200, QLatin1Char('9')));
        settings.setValue("ladder_window/level_orders", 7);
        settings.setValue("ladder_window/take_profit_kind", "money");
        settings.setValue("ladder_window/ladder_split", QByteArray("not a splitter's state"));
    }
    const dz::test::own_ladder owned(dz::money_settings{});
    ladder_window& window = *owned;
    EXPECT_EQ(window.balance->text(), QString(kept_text_limit, QLatin1Char('9')));
    EXPECT_EQ(window.path_page->list("level_orders")->currentIndex(), 0);
    EXPECT_EQ(window.odds_page->list("take_profit_kind")->currentIndex(), 0);
    EXPECT_FALSE(window.split->moved_by_user());
}

TEST(KeptSettings, APlaceIsTakenBackOnlyOnTheScreenItWasLeftOn) {
    const QRect area = screen_area();
    const QRect inside(area.left() + 10, area.top() + 20, area.width() / 2, area.height() / 2);
    const struct {
        const char* name;
        QVariant geometry, screen;
        std::optional<QRect> taken;
    } cases[] = {
        {"nothing kept", {}, {}, std::nullopt},
        {"left on this screen", inside, area, inside},
        {"left on a larger screen", inside, QRect(0, 0, 2560, 1440), std::nullopt},
        {"partly below this screen", inside.translated(0, area.height() - 30), area,
         inside.translated(0, area.height() - inside.height() - 20)},
        {"larger than this screen", QRect(area.topLeft() - QPoint(5, 5), area.size() * 2), area, area},
        {"not a place", QString("somewhere"), area, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings = kept_settings();
        settings.remove("window");
        if (c.geometry.isValid()) settings.setValue("window/geometry", c.geometry);
        if (c.screen.isValid()) settings.setValue("window/screen", c.screen);
        EXPECT_EQ(kept_geometry(settings, "window", area), c.taken);
    }
}

// The main window opens its ladder window where the user left it, or, on a
// first run or another screen, beside itself.
TEST(KeptSettings, TheLadderWindowOpensWhereTheUserLeftIt) {
    const dz::test::temp_dir dir;
    const auto open_ladder = [&](TForm1& form) {
        form.set_ladder_window_factory(
            [](dz::calculator& calc, QString&) { return std::make_unique<ladder_window>(calc); });
        form.show();
        form.show_ladder_window();
        return form.ladder_window()->widget();
    };
    const QRect left_at(screen_area().topLeft() + QPoint(30, 40), QSize(600, 400));
    QRect first_place;
    {
        TForm1 form(dir.str());
        QWidget* ladder = open_ladder(form);
        first_place = ladder->geometry();
        ladder->setGeometry(left_at);
        ladder->close();  // kept as it closes
        QSettings settings = kept_settings();
        EXPECT_EQ(kept_geometry(settings, "ladder_window", screen_area()), left_at);
    }
    {
        // A size the user chose stays, even for a run that needs more room.
        TForm1 form(dir.str());
        form.numpairs->setText("20");
        form.startlot->setText("100");
        form.calculate->click();
        QWidget* ladder = open_ladder(form);
        EXPECT_EQ(ladder->geometry(), left_at);
        EXPECT_LT(ladder->width(), form.ladder_window()->least_width());
    }
    {
        QSettings settings = kept_settings();
        settings.setValue("ladder_window/screen", QRect(0, 0, 2560, 1440));
    }
    TForm1 form(dir.str());
    EXPECT_EQ(open_ladder(form)->geometry(), first_place) << "another screen: placed as on a first run";
}

}  // namespace
