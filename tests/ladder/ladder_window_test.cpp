// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder window and the ways to it from the main window, on Qt's
// offscreen platform: a first, a completed and a refused run, the table
// against the core's rows, the CSV export and the report's own "Save as".

#include "ladder/ladder_window.h"
#include "analysis/affordability.h"
#include "analysis/survival_odds.h"
#include "core/help_text.h"
#include "formats/history_text.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"
#include "gui/Unit1.h"
#include "gui/notes_memo.h"
#include "gui/yes_no_box.h"
#include "ladder/history_bars.h"
#include "ladder/history_chart.h"
#include "ladder/history_table_model.h"
#include "ladder/history_view.h"
#include "ladder/ladder_chart.h"
#include "ladder/ladder_model.h"
#include "ladder/ladder_table_view.h"
#include "ladder/odds_chart.h"
#include "ladder/odds_view.h"
#include "ladder/page_parts.h"
#include "ladder/path_chart.h"
#include "ladder/path_view.h"
#include "ladder/survival_map_view.h"
#include "platform/platform.h"
#include "widgets/save_text.h"

#include "support/child.h"
#include "support/fake_view.h"
#include "support/modal_dialog.h"
#include "support/own_ladder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Opens the ladder window from the main window by its shortcut, runs Calculate, and compares
// tables, words, charts and exports with what the core gives for the same inputs. The fixtures
// build on one another: the ladder, the survival map, the price path, the odds and the history
// each add helpers that show their page and work out the expected result without the window. Both
// windows read one calculator, so a run, a balance or a changed field on one page must show on the
// others. Tests switch to a page before they read it, because a hidden page catches up when it is
// shown. The tests of the window alone use a helper in place of the main window.
class Ladder : public ::testing::Test {
protected:
    dz::test::temp_dir dir;
    std::unique_ptr<TForm1> form;
    // Counts the factory's calls, to tell a window that is raised again from one that is made
    // anew.
    int windows_made = 0;

    void SetUp() override {
        form = std::make_unique<TForm1>(dir.str());
        // Set before the first shortcut, since the form uses it to make the ladder window. The
        // lambda writes to the fixture, which outlives the form it owns.
        form->set_ladder_window_factory([this](dz::calculator& calc, QString&) {
            ++windows_made;
            return std::make_unique<ladder_window>(calc);
        });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Null when the form has no ladder window or one of another type, so tests check it before
    // they use it.
    ladder_window* ladder() const { return dynamic_cast<ladder_window*>(form->ladder_window()); }
    // Ctrl+L where the focus happens to be, as a user would press it.
    void press_ctrl_l(QWidget* focus) {
        // The ladder window may have become the active one, and setting the focus takes effect
        // only in the active window.
        QApplication::setActiveWindow(form.get());
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_L, Qt::ControlModifier);
    }
    // The rows the core gives for the inputs a completed run accepted.
    std::vector<dz::ladder_row> core_rows() const {
        // Works the rows out apart from the window: copies the fields as typed into a fake view,
        // runs the core on them and takes the ladder of the resulting state.
        dz::calc_state in;
        dz::test::fake_view view;
        // Direct children only: the line edit inside a Yes/No box belongs to that box, so it is
        // passed over here and its text is added by hand below.
        for (QLineEdit* e : form->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            view.texts[e->objectName().toStdString()] = e->text().toStdString();
        view.texts["standardlot"] = form->standardlot->currentText().toStdString();
        // No such directory is meant to exist, so a report written from here would fail instead of
        // leaving a file.
        dz::disk_report_file report_file("/nonexistent");
        dz::calc_run run(view, dz::test::us_money(), report_file);
        run.calculateClick();
        in = dz::state_of(run.state());
        // Reads the fields as they are now, so after a refused input it no longer gives the run
        // that the window still shows.
        return dz::ladder_rows(in);
    }
};

TEST_F(Ladder, BeforeAnyRunItSaysCalculateComesFirst) {
    press_ctrl_l(form->numpairs);
    ASSERT_NE(ladder(), nullptr);
    EXPECT_TRUE(ladder()->isVisible());
    EXPECT_EQ(ladder()->windowTitle(), "Dadavu Ziri ladder");
    // A window of its own that does not block the main one: a user can change inputs while it is
    // open.
    EXPECT_TRUE(ladder()->isWindow());
    EXPECT_FALSE(ladder()->isModal());
    EXPECT_TRUE(ladder()->notice->text().startsWith("Press Calculate in the main window first"))
        << ladder()->notice->text().toStdString();
    EXPECT_EQ(ladder()->model->rowCount(), 0);
    EXPECT_FALSE(ladder()->export_button->isEnabled());
    // With no completed run there is nothing to export, not even a header line.
    EXPECT_EQ(ladder()->csv(), "");

    press_ctrl_l(form->safetynet);  // asked again: the same window, raised
    // A second press must not make another window, which would lose the balance and the settings
    // typed in the first.
    EXPECT_EQ(windows_made, 1);
}

TEST_F(Ladder, FollowsCompletedRunsAndKeepsTheLastOneOnARefusal) {
    form->numpairs->setText("3");
    form->calculate->click();
    press_ctrl_l(form->calculate);
    ASSERT_NE(ladder(), nullptr);
    EXPECT_TRUE(ladder()->notice->isHidden());
    // Nine rows for the opening value of max orders, a row for each level.
    EXPECT_EQ(ladder()->model->rowCount(), 9);
    EXPECT_TRUE(ladder()->inputs->text().contains("3 currency pairs, starting lot size 0.01, booster 1.7"));

    form->maxorders->setText("12");
    form->calculate->click();  // the open window follows
    ASSERT_EQ(ladder()->model->rowCount(), 12);
    // Kept for later: the refused run below puts "x" in a field, and working the rows out again
    // would then read that.
    const std::vector<dz::ladder_row> rows = core_rows();
    const dz::money_settings money = dz::money_settings_from_environment();
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < dz::ladder_columns; ++c) {
            // Compares the cells as text, so the money format and the rounding are checked with
            // the figures.
            EXPECT_EQ(ladder()->model->index(r, c).data().toString().toStdString(),
                      dz::ladder_cell(rows[static_cast<std::size_t>(r)], c, money))
                << r << "," << c;
        }
    }
    EXPECT_EQ(ladder()->model->index(11, 7).data().toString(), form->notes->lines()[11].mid(22));

    form->maxorders->setText("x");
    form->calculate->click();
    // The notice appears together with the old figures, so they cannot be taken for the refused
    // inputs.
    EXPECT_FALSE(ladder()->notice->isHidden());
    EXPECT_EQ(ladder()->notice->text(),
              "The last run did not complete (max orders is not a valid number); this is the last completed run.");
    EXPECT_EQ(ladder()->model->rowCount(), 12);
    // The export follows the table: the last completed run, not the fields as they stand.
    EXPECT_EQ(ladder()->csv(), dz::ladder_csv(rows));

    // A completed run clears the notice and replaces all rows, here with fewer than before.
    form->maxorders->setText("2");
    form->calculate->click();
    EXPECT_TRUE(ladder()->notice->isHidden());
    EXPECT_EQ(ladder()->model->rowCount(), 2);
}

// A run whose standard lot text read as No without being "No" is said so
// beneath its inputs: every money figure is a tenth of a standard account's.
TEST_F(Ladder, AStandardLotReadAsNoIsSaidBeneathTheInputs) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    ASSERT_NE(ladder(), nullptr);
    // The first run has "Yes" in the field, so the line beneath the inputs must be absent.
    EXPECT_FALSE(ladder()->inputs->text().contains("reads as No"));
    // Exactly "Yes" counts, so this run is taken as a nano account although the word looks like a
    // yes.
    form->standardlot->setEditText("yes");
    form->calculate->click();
    EXPECT_TRUE(ladder()->inputs->text().startsWith("nano account(1.0 lot is 10K), "))
        << ladder()->inputs->text().toStdString();
    EXPECT_TRUE(ladder()->inputs->text().endsWith(
        "\nfigures of a nano account, 1.0 lot is 10K: the standard lot field's \u201Cyes\u201D reads as No: only "
        "Yes, with a capital Y, counts"))
        << ladder()->inputs->text().toStdString();
}

TEST_F(Ladder, RefusalBeforeItOpensIsShownWhenItOpens) {
    // Above the field's range of 1 to 2. The run is refused before any ladder window exists, so
    // the reason has to be kept until one is opened.
    form->booster->setText("3");
    form->calculate->click();
    press_ctrl_l(form->booster);
    ASSERT_NE(ladder(), nullptr);
    EXPECT_TRUE(ladder()->notice->text().startsWith("The last run did not complete (booster is out of range). Press "));
    EXPECT_EQ(ladder()->model->rowCount(), 0);
}

TEST_F(Ladder, BalanceAnswersInWordsOrSaysWhyNot) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    ASSERT_NE(ladder(), nullptr);
    QLineEdit* balance = ladder()->balance;
    // For 3000 the stop-out comes where equity falls to half the $672 margin, $336. 3000 - 336 =
    // 10 (3.36 x - 468.72) gives x = 218.8. The 378 negative pips are 9 levels of twice 21.
    const struct {
        const char* text;
        const char* answer;
    } cases[] = {
        {"3000",
         "balance $3,000.00 covers this ladder by the report's measure, which requires $2,755.20\n"
         "deepest ladder it covers by that measure: 9 orders\nlargest starting lot it covers with 9 orders: 0.01 "
         "(standard account, 1.0 lot is 100K; no instrument: the figures of a pair quoted in the account's "
         "currency at a price of 1)\n"
         "the broker's 50% stop-out comes at 218.8 pips, with 9 orders open; the report's 378 negative pips count "
         "each level's pipstarter twice"},
        {"12,5", "balance is not a valid number"},
        // Grouping by three, as the desktop's format writes money, is taken.
        {"3,000",
         "balance \u201C3,000\u201D read as 3000\n"
         "balance $3,000.00 covers this ladder by the report's measure, which requires $2,755.20\n"
         "deepest ladder it covers by that measure: 9 orders\nlargest starting lot it covers with 9 orders: 0.01 "
         "(standard account, 1.0 lot is 100K; no instrument: the figures of a pair quoted in the account's "
         "currency at a price of 1)\n"
         "the broker's 50% stop-out comes at 218.8 pips, with 9 orders open; the report's 378 negative pips count "
         "each level's pipstarter twice"},
        {"0", "balance is out of range"},
        {"", "Type a balance to see whether it covers this ladder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Empties the field and types by key, so the answers are worked out again at each
        // character. The last case types nothing and checks the emptied field.
        balance->setFocus();
        balance->selectAll();
        QTest::keyClick(balance, Qt::Key_Delete);
        QTest::keyClicks(balance, c.text);
        EXPECT_EQ(ladder()->answers->text(), c.answer);
    }
    // The name by which a screen reader announces the field.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(balance)->text(QAccessible::Name), "balance");

    // The last answer follows the Price path page's stop-out level as it is typed: 80% of
    // $672 margin leaves 3000 - 537.60 = 10 (3.36 x - 468.72) at x = 212.8.
    QTest::keyClicks(balance, "3000");
    // The field to be typed in lies on this page, and a field on a hidden page cannot take the
    // focus.
    ladder()->views->setCurrentWidget(ladder()->path_page);
    QLineEdit* level = ladder()->path_page->line("stop_out_level");
    level->setFocus();
    level->selectAll();
    QTest::keyClicks(level, "80");
    // Only the end of the text is compared: the lines about the report's measure do not depend on
    // the stop-out level.
    EXPECT_TRUE(ladder()->answers->text().endsWith(
        "the broker's 80% stop-out comes at 212.8 pips, with 9 orders open; the report's 378 negative pips count "
        "each level's pipstarter twice"))
        << ladder()->answers->text().toStdString();
}

TEST_F(Ladder, CtrlCCopiesTheSelectedCellsAsTabSeparatedText) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    ladder_table_view* table = ladder()->table;
    table->setFocus();
    // Two rows of five columns. Level 2 has 2 x (0.01 + 0.02) = 0.06 lots in play, and at 500 to 1
    // that takes 0.06 x 100,000 / 500 = $12 of margin.
    table->selectionModel()->select(QItemSelection(ladder()->model->index(0, 0), ladder()->model->index(1, 4)),
                                    QItemSelectionModel::Select);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // Tabs stand between cells, and a newline follows each row, the last one too. Cells are copied
    // as shown, with the currency sign.
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t0.01\t42\t0.02\t$4.00\n2\t0.02\t84\t0.06\t$12.00\n");
}

TEST_F(Ladder, EveryFieldListTableAndChartHasANameForScreenReaders) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    int named = 0;
    for (QWidget* w : ladder()->findChildren<QWidget*>()) {
        // The kinds of widget a user reads or types in. Labels and buttons carry their own text
        // and are left out.
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) || qobject_cast<QChartView*>(w);
        // A list's popup and a table's headers are parts of it, named with it.
        const bool part = qobject_cast<QHeaderView*>(w) ||
                          (w->parentWidget() && w->parentWidget()->inherits("QComboBoxPrivateContainer"));
        if (!control || part) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->accessibleName().isEmpty());
        // An underscore would mean that an object name, such as stop_out_level, had been used
        // where words belong.
        EXPECT_FALSE(w->accessibleName().contains(QLatin1Char('_'))) << w->accessibleName().toStdString();
        ++named;
    }
    // Guards the loop itself: if the search found few widgets or none, the checks inside it would
    // pass without having looked.
    EXPECT_GE(named, 15);
}

TEST_F(Ladder, TabLeavesEachTableForTheNextControl) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    // Ctrl+L was sent with the main window active; the focus checks below need the ladder window
    // to be it.
    QApplication::setActiveWindow(ladder());
    for (QAbstractItemView* table :
         {static_cast<QAbstractItemView*>(ladder()->table), static_cast<QAbstractItemView*>(ladder()->path_page->table),
          static_cast<QAbstractItemView*>(ladder()->odds_page->table)}) {
        SCOPED_TRACE(table->objectName().toStdString());
        // A table on a hidden tab cannot take the focus. The ladder's own table lies outside the
        // tabs, so either page serves for it.
        ladder()->views->setCurrentWidget(
            table == ladder()->odds_page->table ? static_cast<QWidget*>(ladder()->odds_page) : ladder()->path_page);
        table->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(table->hasFocus());
        // By default Qt moves Tab from cell to cell inside a table, which would hold a keyboard
        // user there until the last cell.
        QTest::keyClick(table, Qt::Key_Tab);
        EXPECT_FALSE(table->hasFocus());
    }
}

TEST_F(Ladder, TooltipNamesTheLevelsFigures) {
    form->numpairs->setText("2");
    form->calculate->click();
    press_ctrl_l(form->calculate);
    // The index counts from 0, so 8 is level 9. The figures build on one another: 672.00 + 705.60
    // = 1,377.60, the safety net at 100 percent, and twice that is 2,755.20. Two pairs make it
    // 5,510.40.
    EXPECT_EQ(ladder()->chart->level_tip(8),
              "level: 9\nlot: 0.70\npips against: 378\nlots in play: 3.36\nmargin required: $672.00\n"
              "drawdown: $705.60\nsafety net: $1,377.60\ntotal equity required: $2,755.20\n"
              "total equity all pairs: $5,510.40");
    // One past the last level gives an empty text, not a failure.
    EXPECT_EQ(ladder()->chart->level_tip(9), "");
    // The headers say what each column is; the figures but the last are one pair's.
    for (int c = 0; c < dz::ladder_columns; ++c) {
        const QString tip = ladder()->model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        EXPECT_EQ(tip.toStdString(), dz::ladder_column_tip(c));
        EXPECT_FALSE(tip.isEmpty()) << c;
    }
}

TEST_F(Ladder, ExportWritesTheCsvOfTheRun) {
    form->numpairs->setText("4");
    form->calculate->click();
    press_ctrl_l(form->calculate);
    const fs::path out = dir.path() / "ladder.csv";
    // An empty result means that the file was saved; otherwise it holds the message to show.
    EXPECT_EQ(ladder()->export_csv_to(QString::fromStdString(out.string())), std::nullopt);
    EXPECT_EQ(dz::test::file_bytes(out), dz::ladder_csv(core_rows()));
    // Pins the first column names, which the comparison above would not: both of its sides come
    // from the same function.
    EXPECT_TRUE(dz::test::file_bytes(out).starts_with("level,lot,pips_against,"));
}

TEST_F(Ladder, ContextMenuKeepsTheEditActionsAndAddsBothWays) {
    // The caller owns the menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(form->notes->make_context_menu());
    const QList<QAction*> actions = menu->actions();
    // The window's own entries are counted from the end, since the number of standard edit actions
    // before them is left open. Four is the least that covers the three checked here and one edit
    // action.
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[actions.size() - 2]->text(), "Ladder table and chart…");
    EXPECT_EQ(actions[actions.size() - 1]->text(), "Save report as…");
    EXPECT_TRUE(actions[actions.size() - 3]->isSeparator());
    EXPECT_EQ(actions[actions.size() - 2]->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(actions[actions.size() - 1]->shortcut(), QKeySequence("Ctrl+S"));
    QStringList standard;
    // Everything before the separator. Only parts of the joined text are looked for, as the
    // actions' texts may carry mnemonics and shortcuts.
    for (QAction* a : actions.mid(0, actions.size() - 3)) standard << a->text();
    EXPECT_TRUE(standard.join(' ').contains("Copy")) << standard.join(' ').toStdString();
    EXPECT_TRUE(standard.join(' ').contains("Select All")) << standard.join(' ').toStdString();
}

TEST_F(Ladder, ReportTextIsTheLinesAsShownWithLf) {
    form->numpairs->setText("2");
    form->calculate->click();
    // The saved text has a newline after its last line as well, which join alone would leave out.
    const QByteArray text = form->report_text();
    EXPECT_EQ(text, (form->notes->lines().join('\n') + '\n').toUtf8());
    // The part for all pairs appears here because there are two.
    EXPECT_TRUE(text.contains("\nFor all currency pairs\n"));
    EXPECT_FALSE(text.contains('\r'));
    const fs::path out = dir.path() / "report.txt";
    EXPECT_EQ(save_text_file(QString::fromStdString(out.string()), text), std::nullopt);
    EXPECT_EQ(dz::test::file_bytes(out), text.toStdString());
}

// The title of the dialog `key` with Ctrl opens from `focus`.
QString dialog_after_ctrl(QWidget* focus, Qt::Key key) {
    return dz::test::press_for_dialog(focus, key, Qt::ControlModifier);
}

TEST_F(Ladder, ItsShortcutsAndTheMainWindowsWorkFromItsFields) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    for (QWidget* focus : {static_cast<QWidget*>(ladder()->balance), static_cast<QWidget*>(ladder()->table),
                           static_cast<QWidget*>(ladder()->path_page->line("stop_out_level"))}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        // The stop-out field can take the focus only while its page is shown. The balance and the
        // table stand beneath the tabs and are reachable from the chart.
        ladder()->views->setCurrentWidget(focus == ladder()->path_page->line("stop_out_level")
                                              ? static_cast<QWidget*>(ladder()->path_page)
                                              : ladder()->chart_area);
        EXPECT_EQ(dialog_after_ctrl(focus, Qt::Key_E), "Export CSV");
        // This shortcut belongs to the main window's report but must work from here as well.
        EXPECT_EQ(dialog_after_ctrl(focus, Qt::Key_S), "Save report as");
        EXPECT_EQ(dialog_after_ctrl(focus, Qt::Key_I), "Instrument and account");
    }
}

TEST_F(Ladder, F1GivesTheHelpInEitherWindow) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    // One field of each window, as the key must open the same help from both.
    for (QWidget* focus : {static_cast<QWidget*>(form->booster), static_cast<QWidget*>(ladder()->balance)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        QString help;
        // The function passed in runs while the dialog is open. The text is copied out, because
        // the label is gone once the dialog closes.
        dz::test::press_for_dialog(focus, Qt::Key_F1, Qt::NoModifier, [&](QWidget& dialog) {
            if (const auto* words = dialog.findChild<QLabel*>(QStringLiteral("help_text"))) help = words->text();
        });
        // If the label was not found, the text is empty and every term is reported as absent.
        for (const dz::help_entry& e : dz::help_entries())
            EXPECT_TRUE(help.contains(QString::fromUtf8(e.term))) << e.term;
        EXPECT_TRUE(help.contains(QStringLiteral("desktop's language")));
    }
}

TEST_F(Ladder, CtrlSAsksWhereToSaveWhereverTheFocusIs) {
    // Asks from an input, from the report and from a button, since a focused widget could take the
    // key for itself.
    EXPECT_EQ(dialog_after_ctrl(form->numpairs, Qt::Key_S), "Save report as");
    EXPECT_EQ(dialog_after_ctrl(form->notes, Qt::Key_S), "Save report as");
    EXPECT_EQ(dialog_after_ctrl(form->calculate, Qt::Key_S), "Save report as");
    EXPECT_EQ(form->notes->lines().size(), 5);  // nothing typed into the report by the shortcut
}

// Both writers go through this: whole file or what was there stays.
TEST(SaveText, FailuresNameThePathAndLeaveWhatWasThere) {
    dz::test::temp_dir dir;
    const fs::path kept = dir.path() / "kept.txt";
    { std::ofstream(kept) << "earlier\n"; }
    fs::permissions(kept, fs::perms::all);  // only the directory stands in the way
    const fs::path sub = dir.path() / "sub";
    fs::create_directory(sub);
    // Writing through this link fails with "no space left on device", a failure that comes after
    // the file was opened.
    fs::create_symlink("/dev/full", dir.path() / "full.csv");

    const auto save = [](const fs::path& p) {
        return save_text_file(QString::fromStdString(p.string()), QByteArray("level,lot\n1,0.01\n"));
    };
    const std::optional<QString> to_dir = save(sub);
    ASSERT_TRUE(to_dir.has_value());
    EXPECT_EQ(*to_dir, QString::fromStdString("Could not save " + sub.string() + ": it is a directory"));

    const std::optional<QString> full = save(dir.path() / "full.csv");
    ASSERT_TRUE(full.has_value());
    // The start names the path the user gave, not the device the link leads to.
    EXPECT_TRUE(
        full->startsWith(QString::fromStdString("Could not save " + (dir.path() / "full.csv").string() + ": ")));
    EXPECT_TRUE(full->contains("No space left on device")) << full->toStdString();
    EXPECT_TRUE(fs::is_character_file("/dev/full"));  // written in place, never replaced

    // A read-only directory, as a user without root sees it.
    const std::string read_only = dz::test::in_child([&] {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        // Root may write whatever the permission bits say, so without this step both saves would
        // succeed when the tests run as root.
        if (!dz::test::drop_privileges()) return std::string("cannot drop privileges");
        const std::optional<QString> fresh = save(dir.path() / "fresh.txt");
        const std::optional<QString> over = save(kept);
        // The child hands back a single string, so both outcomes are joined with a bar and
        // compared at once.
        return (fresh ? fresh->toStdString() : std::string("saved")) + "|" +
               (over ? over->toStdString() : std::string("saved"));
    });
    // The write permission has to return before the last save below.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(read_only, "Could not save " + (dir.path() / "fresh.txt").string() +
                             ": Permission denied|Could not save " + kept.string() +
                             ": Permission denied");  // no temporary file beside it
    EXPECT_FALSE(fs::exists(dir.path() / "fresh.txt"));
    // The failed save must not have emptied or shortened the earlier file.
    EXPECT_EQ(dz::test::file_bytes(kept), "earlier\n");

    EXPECT_EQ(save(kept), std::nullopt);  // and where it can be written, it is
    EXPECT_EQ(dz::test::file_bytes(kept), "level,lot\n1,0.01\n");
}

// The inputs at both ends of what the fields accept.
void set_inputs(dz::calc_state& in, bool largest) {
    // The large end is a standard account and the small end a nano one, whose lot is a tenth the
    // size.
    in.standardlot = largest;
    in.numpairs = largest ? 20 : 1;
    in.startlot = largest ? 100 : 0.01;
    in.booster = largest ? 2 : 1;
    in.pipstarter = largest ? 200 : 10;
    in.maxorders = largest ? 20 : 2;
    // Runs the other way from the rest: the lowest leverage asks for the most margin, so 1 belongs
    // to the largest figures.
    in.accountleverage = largest ? 1 : 1000;
    in.safetynet = largest ? 1000 : 0;
}

// A window showing the ladder of the smallest or the largest inputs.
dz::test::own_ladder window_for(bool largest, const dz::money_settings& money) {
    // The window with what it needs to live without a main window; the money format is fixed for
    // it here.
    dz::test::own_ladder w(money);
    dz::calc_state in;
    set_inputs(in, largest);
    w.show_run(dz::completed_run_of(in));
    return w;
}

dz::money_settings money_of_locale(const char* name) {
    // A locale that is not installed would give no settings. Throwing fails the test with the name
    // of what is lacking.
    const std::optional<dz::money_settings> money = dz::money_settings_of_locale(name);
    if (!money) throw std::runtime_error(std::string("locale not installed: ") + name);
    return *money;
}

// An axis's title and its tick labels, bottom up.
QString axis_text(const ladder_window& w, Qt::Alignment side) {
    // Both vertical axes are held by the same chart, so the side they stand on tells equity from
    // lots.
    for (QAbstractAxis* axis : w.chart->chart()->axes(Qt::Vertical)) {
        if (axis->alignment() != side) continue;
        auto* ticks = qobject_cast<QCategoryAxis*>(axis);
        // Words in place of a null pointer: a missing axis or missing labels show as a plain
        // difference in the failed comparison.
        return axis->titleText() + ": " + (ticks ? ticks->categoriesLabels().join(' ') : QStringLiteral("no labels"));
    }
    return QStringLiteral("no axis");
}

TEST(LadderChart, AxesCountInTheUsersFormatFromTheSmallestToTheLargestFigures) {
    // The smallest ladder needs 0.4 of margin and 0.4 of drawdown, 0.8 in all, under an axis to
    // 1.0. The largest has a last lot of 100 x 2^19 = 52,428,800, so its axis counts in millions
    // up to 60.
    const struct {
        const char* locale;
        bool largest;
        const char* equity;
        const char* lots;
    } cases[] = {
        {"en_US.UTF-8", false, "total equity required ($): 0.0 0.2 0.4 0.6 0.8 1.0", "lot: 0.000 0.005 0.010 0.015"},
        {"de_DE.UTF-8", false, "total equity required (\u20AC): 0,0 0,2 0,4 0,6 0,8 1,0",
         "lot: 0,000 0,005 0,010 0,015"},
        {"en_US.UTF-8", true, "total equity required ($), trillions: 0 1,000 2,000 3,000 4,000 5,000",
         "lot, millions: 0 20 40 60"},
        {"de_DE.UTF-8", true, "total equity required (\u20AC), trillions: 0 1.000 2.000 3.000 4.000 5.000",
         "lot, millions: 0 20 40 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.largest ? ", largest" : ", smallest"));
        const auto w = window_for(c.largest, money_of_locale(c.locale));
        EXPECT_EQ(axis_text(*w, Qt::AlignLeft).toStdString(), c.equity);
        EXPECT_EQ(axis_text(*w, Qt::AlignRight).toStdString(), c.lots);
    }
    // The tooltip keeps the figures whole.
    const auto w = window_for(true, money_of_locale("de_DE.UTF-8"));
    // Index 19 is level 20. The figure, about 4,706 trillion, fits under the axis that ends at
    // 5,000 trillion, but here it keeps all its digits.
    EXPECT_TRUE(w->chart->level_tip(19).contains("total equity all pairs: 4.706.004.600.000.000,00 €"))
        << w->chart->level_tip(19).toStdString();
}

TEST(LadderWindow, OpensWideEnoughForEveryColumn) {
    const auto window = window_for(true, money_of_locale("de_DE.UTF-8"));
    ladder_window& w = *window;
    // The argument is the width the window may use. It is called before the window is shown, so
    // the window opens at the fitted width.
    w.fit_columns(1280);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_LE(w.width(), 1280);
    EXPECT_GT(w.width(), 900);  // wider than it opens for the figures of smaller ladders
    QHeaderView* header = w.table->horizontalHeader();
    for (int c = 0; c < dz::ladder_columns; ++c) {
        // content_width is what the column needs for its header and cells to be read whole; a
        // section may be wider, not narrower.
        EXPECT_GE(header->sectionSize(c), w.table->content_width(c)) << dz::ladder_column_title(c);
        EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Interactive);  // the user can still drag them
    }
    // A maximum of 0 means that there is nothing to scroll to: all columns fit side by side.
    EXPECT_EQ(w.table->horizontalScrollBar()->maximum(), 0);

    // Made narrower by hand, it stays so at the next run.
    w.resize(1000, w.height());
    // The columns are fitted again here, as for another run; this must not undo a width the user
    // chose.
    w.fit_columns(1280);
    EXPECT_EQ(w.width(), 1000);
}

TEST(LadderWindow, OnANarrowScreenTheEquityColumnsReadWhole) {
    const auto window = window_for(true, money_of_locale("de_DE.UTF-8"));
    ladder_window& w = *window;
    // The largest figures in the longest of these formats do not all fit in 800 pixels, so some
    // column has to give way.
    w.fit_columns(800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_LE(w.width(), 800);
    QHeaderView* header = w.table->horizontalHeader();
    // The last two columns are the equity figures, which are kept whole at the cost of others.
    for (const int c : {dz::ladder_columns - 2, dz::ladder_columns - 1})
        EXPECT_GE(header->sectionSize(c), w.table->content_width(c)) << dz::ladder_column_title(c);
    EXPECT_LT(header->sectionSize(4), w.table->content_width(4));  // margin required gave up room
    EXPECT_EQ(w.table->horizontalScrollBar()->maximum(), 0);
}

TEST(LadderWindow, ChartAreaSaysCalculateComesFirstUntilARunCompletes) {
    // No run has been shown yet, so the window is in the state a user meets before the first
    // Calculate.
    const dz::test::own_ladder owned(dz::test::us_money());
    ladder_window& w = *owned;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.chart_area->currentWidget(), w.chart_placeholder);
    EXPECT_FALSE(w.chart->isVisible());  // no empty axes
    // The chart's place and the notice above the table must give the same words, here and after
    // the refusal below.
    EXPECT_EQ(w.chart_placeholder->text(), w.notice->text());
    EXPECT_EQ(w.table->horizontalScrollBar()->maximum(), 0);  // every header reads whole
    for (int c = 0; c < dz::ladder_columns; ++c)
        EXPECT_GE(w.table->horizontalHeader()->sectionSize(c), w.table->content_width(c)) << c;

    // A refusal with no earlier run to keep still leaves the placeholder up, now with the reason
    // in it.
    w.show_unfinished_run(QStringLiteral("booster is out of range"));
    EXPECT_FALSE(w.chart->isVisible());
    EXPECT_EQ(w.chart_placeholder->text(), w.notice->text());
    EXPECT_TRUE(w.chart_placeholder->text().startsWith("The last run did not complete (booster is out of range)."));

    dz::calc_state in;
    set_inputs(in, false);
    owned.show_run(dz::completed_run_of(in));
    EXPECT_TRUE(w.chart->isVisible());
    EXPECT_FALSE(w.chart_placeholder->isVisible());
    // The same call as before, but a completed run exists now, so the drawing must stay.
    w.show_unfinished_run(QStringLiteral("booster is out of range"));
    EXPECT_TRUE(w.chart->isVisible());  // the last completed run stays drawn
}

}  // namespace

namespace {

// The survival map, reached from the main window as a user would reach it.
class SurvivalMap : public Ladder {
protected:
    // Calculates first, so that a run is there for the map to vary, and shows the page before the
    // balance is set.
    void open_map_with_balance(const char* amount) {
        form->calculate->click();
        press_ctrl_l(form->calculate);
        ASSERT_NE(ladder(), nullptr);
        ladder()->views->setCurrentWidget(ladder()->survival_page);
        ladder()->balance->setText(QString::fromLatin1(amount));
    }
    // The core's map for the inputs the main window shows, with the Price
    // path page's opening fields (a 50% stop-out, no costs).
    dz::survival_map core_map(double amount) const {
        dz::calc_state in;
        core_inputs(in);
        dz::path_settings settings;
        // Set by hand to match the value the page opens with; a test that types another level
        // cannot use this helper.
        settings.stop_out_level = 50;
        return dz::survival(in, amount, settings, std::nullopt);
    }
    // Like core_rows, but gives the state itself, which the core's map, path, odds and replay
    // start from.
    void core_inputs(dz::calc_state& in) const {
        dz::test::fake_view view;
        for (QLineEdit* e : form->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            view.texts[e->objectName().toStdString()] = e->text().toStdString();
        view.texts["standardlot"] = form->standardlot->currentText().toStdString();
        dz::disk_report_file report_file("/nonexistent");
        dz::calc_run run(view, dz::test::us_money(), report_file);
        run.calculateClick();
        in = dz::state_of(run.state());
    }
};

TEST_F(SurvivalMap, FollowsTheBalanceAndTheRun) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    ASSERT_NE(ladder(), nullptr);
    survival_map_view* view = ladder()->survival_view;
    // No map without a balance: a null map goes with a text that says what to type.
    EXPECT_EQ(view->map(), nullptr);
    EXPECT_TRUE(view->why_empty().startsWith("Type a balance beneath")) << view->why_empty().toStdString();
    EXPECT_FALSE(ladder()->use_settings->isEnabled());

    // Two balances, so that a map kept from the first would be noticed at the second.
    for (const double amount : {10000.0, 4321.0}) {
        ladder()->balance->setText(QString::number(amount));
        ASSERT_NE(view->map(), nullptr);
        const dz::survival_map expected = core_map(amount);
        // Stops here if the sizes differ, since the loop indexes both vectors.
        ASSERT_EQ(view->map()->cells.size(), expected.cells.size());
        for (std::size_t i = 0; i < expected.cells.size(); ++i) {
            EXPECT_EQ(view->map()->cells[i].deepest_ladder, expected.cells[i].deepest_ladder) << i;
            EXPECT_EQ(view->map()->cells[i].stop_out_pips, expected.cells[i].stop_out_pips) << i;
        }
        EXPECT_TRUE(ladder()->survival_words->text().toStdString().starts_with(
            "Best: " + dz::survival_best_line(expected, dz::test::us_money()) + "\n"))
            << ladder()->survival_words->text().toStdString();
    }
    ladder()->balance->setText("12,5");
    // A balance that cannot be read must remove the old map, not leave it beside the new text.
    EXPECT_EQ(view->map(), nullptr);
    EXPECT_TRUE(view->why_empty().startsWith("balance is not a valid number. ")) << view->why_empty().toStdString();

    // A new run marks its booster and pipstarter where they fall, on the
    // map's lines or between them.
    ladder()->balance->setText("10000");
    form->booster->setText("1.15");
    form->pipstarter->setText("60");
    form->calculate->click();
    // Columns count boosters from 1.00 by 0.05 and rows count pipstarters from 10 by 10. 1.15 is
    // column 3 and 60 is row 5.
    EXPECT_EQ(view->run_place(), QPointF(3, 5));
    form->booster->setText("1.17");
    form->pipstarter->setText("65");
    form->calculate->click();
    ASSERT_TRUE(view->run_place().has_value());
    // Between the lines: (1.17 - 1) / 0.05 = 3.4, and (65 - 10) / 10 = 5.5.
    EXPECT_NEAR(view->run_place()->x(), 3.4, 1e-9);
    EXPECT_NEAR(view->run_place()->y(), 5.5, 1e-9);
    EXPECT_TRUE(ladder()->survival_words->text().contains(
        "\nThis run, booster 1.17 and pipstarter 65: the broker's 50% stop-out comes at "))
        << ladder()->survival_words->text().toStdString();
    form->booster->setText("1.15");
    form->pipstarter->setText("60");
    form->calculate->click();
    dz::calc_state in;
    core_inputs(in);
    // The cell that holds the run's own inputs must agree with the answer given beneath the ladder
    // for the same balance.
    EXPECT_EQ(view->map()->at(3, 5).deepest_ladder, dz::afford(in, 10000).deepest_ladder);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), "survival map");
}

TEST_F(SurvivalMap, ArrowsAndEnterRunTheMainWindowWithTheChosenCell) {
    open_map_with_balance("10000");
    survival_map_view* view = ladder()->survival_view;
    QApplication::setActiveWindow(ladder());
    view->setFocus();
    // From the best cell: the run's own lots (booster 1.70) held at the widest step.
    const dz::survival_map expected = core_map(10000);
    ASSERT_TRUE(expected.best.has_value());
    // A point's x is the column, so the booster, and its y the row, so the pipstarter.
    const QPoint best(expected.cells[*expected.best].column, expected.cells[*expected.best].row);
    EXPECT_EQ(best, QPoint(14, 19));
    // Nothing has been chosen yet, so the selection stands on the best cell.
    EXPECT_EQ(view->selected(), best);
    // Eleven boosters left, ten pipstarters up.
    for (int i = 0; i < 11; ++i) QTest::keyClick(view, Qt::Key_Left);
    for (int i = 0; i < 10; ++i) QTest::keyClick(view, Qt::Key_Up);
    // 14 - 11 = 3 and 19 - 10 = 9, which is booster 1.15 and pipstarter 100. Up leads to the
    // smaller pipstarters.
    EXPECT_EQ(view->selected(), QPoint(3, 9));
    EXPECT_TRUE(ladder()->survival_words->text().contains(
        "\nSelected: booster 1.15 and pipstarter 100: the broker's 50% stop-out comes at "))
        << ladder()->survival_words->text().toStdString();
    // Writes the cell's booster and pipstarter into the main window's fields and presses Calculate
    // there, so the checks below look at the main window.
    QTest::keyClick(view, Qt::Key_Return);

    EXPECT_EQ(form->booster->text(), "1.15");
    EXPECT_EQ(form->pipstarter->text(), "100");
    // The run is the ladder the cell's path runs: the run's own max orders
    // (100 pips, 9 orders, counted twice in the report).
    EXPECT_EQ(form->maxorders->text(), "9");
    // The second line after the five of the banner. 9 orders x 2 x 100 = 1800.
    EXPECT_EQ(form->notes->lines()[6], "negative pips 1800");
    EXPECT_TRUE(ladder()->inputs->text().contains("booster 1.15, pipstarter 100"))
        << ladder()->inputs->text().toStdString();
    // The mark of the run moves to the chosen cell, as its inputs are now the run's.
    EXPECT_EQ(view->run_place(), QPointF(3, 9));
    // The price path of that run stops out where the map said.
    ladder()->views->setCurrentWidget(ladder()->path_page);
    ASSERT_TRUE(ladder()->path_page->path() && ladder()->path_page->path()->stop_out);
    // Compares with the map made before the run, so it shows that the cell promised what the path
    // then gives.
    EXPECT_EQ(ladder()->path_page->path()->stop_out->pips, expected.at(3, 9).stop_out_pips);
    ladder()->views->setCurrentWidget(ladder()->survival_page);

    // The button and a double click do the same.
    view->select(QPoint(20, 0));
    ladder()->use_settings->click();
    // Column 20 is booster 2.00 and row 0 is pipstarter 10. The booster is written with two
    // decimals.
    EXPECT_EQ(form->booster->text(), "2.00");
    EXPECT_EQ(form->pipstarter->text(), "10");
    // The middle of the cell, so that rounding to whole pixels cannot land in a neighbour. Column
    // 1 is booster 1.05 and row 2 is pipstarter 30.
    QTest::mouseDClick(view, Qt::LeftButton, {}, view->cell_rect(QPoint(1, 2)).center().toPoint());
    EXPECT_EQ(form->booster->text(), "1.05");
    EXPECT_EQ(form->pipstarter->text(), "30");
    EXPECT_TRUE(form->notes->lines().last().startsWith("total equity required"));

    // A cell whose path opens not even one order describes no ladder to run.
    ladder()->balance->setText("3");
    ASSERT_TRUE(view->map());
    // Looks for such a cell instead of naming one, and the next line makes sure that it was found
    // before it is used.
    const auto thin = std::find_if(view->map()->cells.begin(), view->map()->cells.end(),
                                   [](const dz::survival_cell& c) { return !c.opens_an_order(); });
    ASSERT_NE(thin, view->map()->cells.end());
    view->select(QPoint(thin->column, thin->row));
    EXPECT_FALSE(ladder()->use_settings->isEnabled());
    const QString before = form->booster->text();
    // The key must do nothing where the button is disabled; the field keeping its text shows that
    // no settings were taken over.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(form->booster->text(), before);
}

TEST_F(SurvivalMap, ExportWritesTheMapWhileItIsShown) {
    open_map_with_balance("5000");
    const fs::path out = dir.path() / "survival.csv";
    EXPECT_EQ(ladder()->export_csv_to(QString::fromStdString(out.string())), std::nullopt);
    // The export follows the tab that is shown, not the window as a whole.
    EXPECT_EQ(dz::test::file_bytes(out), dz::survival_csv(core_map(5000)));
    ladder()->views->setCurrentWidget(ladder()->chart_area);
    EXPECT_EQ(ladder()->shown_csv(), ladder()->csv());  // the ladder again beside the chart
}

TEST_F(SurvivalMap, TooltipGivesTheCellsFigures) {
    // Cell (0, 19) is booster 1.00 and pipstarter 200. With equal lots the report's measure
    // reaches the map's limit of 20 orders, and 20 x 2 x 200 is the 8,000 negative pips in the
    // text.
    open_map_with_balance("10000");
    // The path: 9 orders of 0.02 lots at 0 to 1600 pips, 0.18 lots with $36 of margin and 144 lot-pips:
    // 10000 - 10 (0.18 x - 144) = 18 at x = 6345.6. The report's measure: 20 orders of 0.01 at 200 pips,
    // margin 80, drawdown 800, safety net 880.
    EXPECT_EQ(ladder()->survival_view->cell_tip(QPoint(0, 19)),
              "booster 1.00, pipstarter 200\nthe broker's 50% stop-out comes at 6345.6 pips, with 9 orders open\n"
              "total lots in play: 0.18 (this run: 3.36)\nby the report's measure it covers 20 orders, 8,000 negative "
              "pips, the most the map searches\ntotal equity required for those: $1,760.00");
    // Booster 2.00 doubles every level's lot: 2 x (0.01 + 0.02 + ... + 2.56) = 10.22 lots.
    ladder()->balance->setText("3");
    // $3 is less than the $4 of margin that the first 0.02 lots take, so the path opens nothing.
    // The lots shown are those of the whole ladder, opened or not.
    EXPECT_EQ(ladder()->survival_view->cell_tip(QPoint(20, 19)),
              "booster 2.00, pipstarter 200\nnot even the first order opens\ntotal lots in play: 10.22 (this run: "
              "3.36)\nby the report's measure it covers not even 1 order");
}

}  // namespace

namespace {

// The price path page, reached from the main window as a user would reach it.
class PricePathPage : public SurvivalMap {
protected:
    path_view* page() const { return ladder()->path_page; }
    // Shows the page before setting the balance. An empty text leaves the balance out and gives a
    // path without margin levels.
    void open_page(const char* balance) {
        form->calculate->click();
        press_ctrl_l(form->calculate);
        ASSERT_NE(ladder(), nullptr);
        ladder()->views->setCurrentWidget(page());
        ladder()->balance->setText(QString::fromLatin1(balance));
    }
    QString header(int column) const { return page()->table->horizontalHeaderItem(column)->text(); }
    // Needs a filled cell: a missing item is a null pointer here, so tests check the table's size
    // first.
    QString cell(int row, int column) const { return page()->table->item(row, column)->text(); }
    // The core's path of the main window's run with `settings`.
    dz::price_path core_path(const dz::path_settings& settings) const {
        dz::calc_state in;
        core_inputs(in);
        // Takes the form's own instrument, so a test that sets one needs no other helper.
        return dz::path_of(in, settings, form->instrument());
    }
};

// The Ladder group sets the shape the path runs: its table is the core's
// path of that shape, with each order's own lot, and the balance's answers
// say that they keep the fields' ladder.
TEST_F(PricePathPage, TheLadderGroupShapesThePath) {
    open_page("2755.20");
    ASSERT_NE(page()->findChild<QLabel*>(QStringLiteral("ladder_group")), nullptr);
    // Picks the entry by the key stored with it, so its place in the list may change without
    // breaking the test.
    page()->list("step_kind")->setCurrentIndex(page()->list("step_kind")->findData(QStringLiteral("multiplier")));
    page()->line("step_value")->setText("1.25");
    page()->list("lot_kind")->setCurrentIndex(page()->list("lot_kind")->findData(QStringLiteral("sum")));
    page()->line("max_lot")->setText("1");
    dz::shape_texts texts;
    texts.step_multiplier = "1.25";
    texts.lot_sum = "";
    texts.max_lot = "1";
    std::optional<dz::path_refusal> refusal;
    dz::path_settings settings;
    settings.balance = 2755.20;
    settings.stop_out_level = 50;
    // Has the core read the words the fields hold, so the expected shape passes through the same
    // checks as the typed one.
    settings.shape = dz::read_ladder_shape(texts, refusal);
    const dz::price_path expected = core_path(settings);
    const std::vector<dz::path_column> columns = dz::shown_path_columns(expected);
    const dz::money_settings money = dz::money_settings_from_environment();
    // The cells are addressed by position below, so both sides must have the same columns.
    ASSERT_EQ(page()->table->columnCount(), static_cast<int>(columns.size()));
    EXPECT_EQ(header(2), "lot");
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < page()->table->columnCount(); ++c) {
            EXPECT_EQ(cell(r, c).toStdString(), dz::path_cell(expected, expected.orders[static_cast<std::size_t>(r)],
                                                              columns[static_cast<std::size_t>(c)], money))
                << r << "," << c;
        }
    }
    // The third order: the first step is 21 pips, the second 21 x 1.25 = 26.25, together 47.25,
    // shown with one decimal.
    EXPECT_EQ(cell(2, 1), "47.3");
    EXPECT_TRUE(
        page()->words->text().contains("steps × 1.25 from 21 pips, lots the sum of the two before, at most 1.00"))
        << page()->words->text().toStdString();
    // The answers beneath the ladder still speak of the equal steps and the booster, and must say
    // so while the path differs.
    EXPECT_TRUE(ladder()->answers->text().contains("keep the fields' ladder"))
        << ladder()->answers->text().toStdString();
    ladder()->views->setCurrentWidget(ladder()->survival_page);
    // Lets any queued updates run before the page's words are read.
    QApplication::processEvents();
    EXPECT_TRUE(ladder()->survival_words->text().contains(
        "The map varies the fields' ladder, a step of pipstarter and the booster's lots, not the shape on the Price "
        "path page."))
        << ladder()->survival_words->text().toStdString();
    ladder()->views->setCurrentWidget(page());
    // As the report's again: the path is the fields' ladder, and the answers say no more of it.
    page()->list("step_kind")->setCurrentIndex(0);
    page()->list("lot_kind")->setCurrentIndex(0);
    page()->line("max_lot")->setText("");
    // Equal steps again: the third order opens at 2 x 21 pips.
    EXPECT_EQ(cell(2, 1), "42");
    // Once the shapes agree, the remark has to go, or it would contradict the figures.
    EXPECT_FALSE(ladder()->answers->text().contains("keep the fields' ladder"));
}

TEST_F(PricePathPage, FieldsTakeTheDesktopsDecimalsAndGrouping) {
    open_page("");
    const dz::money_settings german{"\u20AC", dz::symbol_after_spaced, ".", ",", 2};
    // The desktop's format changes: typed numbers read in it, and later runs are in it.
    form->calculator().set_typed_format(german);
    // Carries no instrument, only the money format that later runs are to be shown in.
    form->calculator().set_instrument(std::nullopt, german);
    ladder()->money_changed();
    // The run shown keeps its money; the next one is shown in the new format.
    EXPECT_EQ(ladder()->notice->text().toStdString(),
              "The instrument or the money format has changed since this run: it applies from the next Calculate.");
    EXPECT_FALSE(ladder()->notice->isHidden());
    // Level 9 in the run's own format: changing the desktop's format must not rewrite figures
    // already shown.
    EXPECT_EQ(ladder()->model->data(ladder()->model->index(8, 7)).toString(), "$2,755.20");
    form->calculate->click();
    EXPECT_TRUE(ladder()->notice->isHidden());
    // The same figure as above, now with a point for thousands, a decimal comma and the sign
    // behind it.
    EXPECT_EQ(ladder()->model->data(ladder()->model->index(8, 7)).toString(), "2.755,20 \u20AC");
    ladder()->balance->setText("2.755,20");
    // A decimal comma, which the earlier format would have refused or read as grouping. The parsed
    // values are checked below.
    page()->line("stop_out_level")->setText("50,5");
    page()->line("spread")->setText("1,5");
    ASSERT_TRUE(page()->path());
    // The number itself is compared, as the words alone could not show a misread 2.755 thousand
    // from 2.755.
    EXPECT_DOUBLE_EQ(*page()->path()->settings.balance, 2755.20);
    EXPECT_DOUBLE_EQ(*page()->path()->settings.stop_out_level, 50.5);
    EXPECT_DOUBLE_EQ(page()->path()->settings.spread, 1.5);
    // The answer first repeats how the grouped number was understood, then goes on with the
    // balance as money.
    EXPECT_TRUE(ladder()->answers->text().startsWith("balance \u201C2.755,20\u201D read as 2755,20\nbalance 2.755,20"))
        << ladder()->answers->text().toStdString();
    EXPECT_TRUE(page()->words->text().contains("stop-out at 50,5% margin level"))
        << page()->words->text().toStdString();
}

TEST_F(PricePathPage, FollowsTheRunTheBalanceAndItsFields) {
    open_page("");
    ASSERT_TRUE(page()->path());
    EXPECT_EQ(page()->table->rowCount(), 9);
    // The columns follow what is known. The eighth comes with a balance below, and a pair would
    // add prices.
    EXPECT_EQ(page()->table->columnCount(), 7);  // no price, no margin level without a balance
    // Without a balance there is no equity to draw, so the placeholder stands in the chart's
    // place.
    EXPECT_EQ(page()->chart_area->currentWidget(), page()->chart_placeholder);
    EXPECT_TRUE(page()->words->text().contains("Type a balance beneath")) << page()->words->text().toStdString();
    EXPECT_TRUE(page()->list("side")->isHidden());  // no pair, no prices, no side

    ladder()->balance->setText("2755.20");
    ASSERT_EQ(page()->table->columnCount(), 8);
    EXPECT_EQ(header(5), "margin level");
    EXPECT_EQ(header(1), "opens at\n(pips)");  // a unit the cells do not show
    dz::path_settings settings;
    settings.balance = 2755.20;
    settings.stop_out_level = 50;
    // The same fields worked out by the core: a balance, the 50 percent stop-out, no costs.
    const dz::price_path expected = core_path(settings);
    const dz::money_settings money = dz::money_settings_from_environment();
    const std::vector<dz::path_column> columns = dz::shown_path_columns(expected);
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(cell(r, c).toStdString(), dz::path_cell(expected, expected.orders[static_cast<std::size_t>(r)],
                                                              columns[static_cast<std::size_t>(c)], money))
                << r << "," << c;
        }
    }
    // Each header's tip says what its column is, the column shown being the core's.
    ASSERT_EQ(page()->table->columnCount(), static_cast<int>(columns.size()));
    for (int c = 0; c < page()->table->columnCount(); ++c) {
        EXPECT_EQ(page()->table->horizontalHeaderItem(c)->toolTip().toStdString(),
                  dz::path_column_tip(columns[static_cast<std::size_t>(c)]));
    }
    // When the ninth order opens, 168 pips out, the loss is 10 x (3.36 x 168 - 468.72) = $957.60.
    // 2,755.20 less that is 1,797.60, and over $672 of margin it makes 267.50%.
    EXPECT_EQ(cell(8, 5), "267.50%");
    EXPECT_TRUE(page()->words->text().contains("\nstop-out at 50% margin level: 211.5 pips against"))
        << page()->words->text().toStdString();
    // Why the report's 378 pips are not the path's.
    EXPECT_TRUE(page()->words->text().contains(
        "\nthe report's negative pips (378) count each level's pipstarter twice; the path runs price once through "
        "the ladder, its last order opening 168 pips against the first"))
        << page()->words->text().toStdString();
    EXPECT_EQ(page()->chart_area->currentWidget(), page()->chart);
    ASSERT_TRUE(page()->chart->stop_out_pips());
    // 2,755.20 - 336 = 10 (3.36 x - 468.72) gives x = 211.5 exactly, the place where the words put
    // the stop-out as well.
    EXPECT_DOUBLE_EQ(*page()->chart->stop_out_pips(), 211.5);
    // The equity falls as price runs and never below 0.
    const QList<QPointF> equity = page()->chart->equity_points();
    ASSERT_FALSE(equity.isEmpty());
    // The curve starts at the balance: at 0 pips nothing has been lost yet.
    EXPECT_EQ(equity.front(), QPointF(0, 2755.20));
    // The points are compared in pairs, so the loop starts at the second.
    for (qsizetype i = 1; i < equity.size(); ++i) EXPECT_LE(equity[i].y(), equity[i - 1].y()) << i;

    page()->line("spread")->setText("abc");
    // One unreadable field removes the path and its rows; figures from before must not stand
    // beside the refusal.
    EXPECT_FALSE(page()->path());
    EXPECT_EQ(page()->table->rowCount(), 0);
    EXPECT_EQ(page()->words->text(), "spread: 'abc' is not a number of pips from 0 to 100");
    page()->line("spread")->setText("1.5");
    page()->list("level_orders")->setCurrentIndex(1);  // one order a level
    ASSERT_TRUE(page()->path());
    // Half of the 3.36 lots, since a level now opens one order instead of two.
    EXPECT_EQ(cell(8, 2), "1.68");
    page()->line("stop_out_level")->setText("");
    // An empty level is no refusal: the path is still drawn, and the words ask for what the
    // stop-out needs.
    EXPECT_TRUE(page()->words->text().endsWith("Give a stop-out level to see where it comes."));

    form->maxorders->setText("12");
    form->calculate->click();
    EXPECT_EQ(page()->table->rowCount(), 12);
    const fs::path out = dir.path() / "path.csv";
    EXPECT_EQ(ladder()->export_csv_to(QString::fromStdString(out.string())), std::nullopt);
    EXPECT_EQ(dz::test::file_bytes(out), dz::path_csv(*page()->path()));
    // Pins the start of the header line, as the comparison before it has the same function on both
    // sides.
    EXPECT_EQ(dz::path_csv(*page()->path()).substr(0, 9), "order,ope");
}

TEST_F(PricePathPage, AHiddenPageCatchesUpWhenShown) {
    open_page("");
    // From here on the page is hidden while the balance and the run change.
    ladder()->views->setCurrentWidget(ladder()->chart_area);
    ladder()->balance->setText("2755.20");
    form->maxorders->setText("12");
    form->calculate->click();
    ladder()->views->setCurrentWidget(page());
    EXPECT_EQ(page()->table->rowCount(), 12);
    // The margin level for the balance typed meanwhile, and the status: free
    // margin does not cover order 10 of that balance.
    EXPECT_EQ(page()->table->columnCount(), 9);
    EXPECT_EQ(page()->table->horizontalHeaderItem(8)->text(), "status");
    // Order 10 is due at 189 pips. Equity is then 2,755.20 - 1,663.20 = $1,092.00 with $672 in
    // use, which leaves $420; its 2.38 lots would take $476.
    EXPECT_EQ(page()->table->item(9, 8)->text(), "refused");
    EXPECT_TRUE(page()->table->item(9, 0)->toolTip().startsWith("refused: free margin "))
        << page()->table->item(9, 0)->toolTip().toStdString();
    // The ninth order opened, so its row has no reason to give.
    EXPECT_TRUE(page()->table->item(8, 0)->toolTip().isEmpty());
    EXPECT_EQ(page()->chart_area->currentWidget(), page()->chart);
}

TEST_F(PricePathPage, APairGivesPricesAndTheSide) {
    dz::instrument_texts texts;
    texts.pair = "USDJPY";
    texts.account_currency = "USD";
    texts.price = "150.00";
    std::optional<dz::instrument_refusal> refusal;
    // Set before the first run, so the run is made with the pair already in place.
    form->set_instrument(dz::read_instrument(texts, "USD", refusal));
    open_page("3000");
    EXPECT_TRUE(page()->list("side")->isVisibleTo(page()));
    EXPECT_EQ(header(2), "price");
    // A pip of a yen pair is 0.01, so 21 pips below 150.00 is 149.790.
    EXPECT_EQ(cell(1, 2), "149.790");  // a buy ladder opens lower
    page()->list("side")->setCurrentText("sell");
    // Selling turns the ladder round: the second order opens 21 pips above the first.
    EXPECT_EQ(cell(1, 2), "150.210");
    // The stop-out's price follows from its pips: 150.00 + 2.605 = 152.605.
    EXPECT_TRUE(page()->words->text().contains("260.5 pips against the first order's open (at 152.605)"))
        << page()->words->text().toStdString();

    // A buy ladder that would run below a price of 0 is refused, not drawn.
    texts.price = "0.5";
    // At 0.5, a step of 200 pips is 2.00 in price, so a second buy order would need a price below
    // 0.
    form->set_instrument(dz::read_instrument(texts, "USD", refusal));
    form->pipstarter->setText("200");
    form->maxorders->setText("20");
    form->calculate->click();
    page()->list("side")->setCurrentText("buy");
    EXPECT_FALSE(page()->path());
    EXPECT_TRUE(page()->words->text().startsWith("a buy ladder of USDJPY from 0.5 would open order 2, 200 pips lower"))
        << page()->words->text().toStdString();
}

TEST_F(PricePathPage, TheMarginLevelIsDrawnToTheStopOut) {
    // A broker's figures whose stop-out lies far past the last open.
    dz::instrument_texts texts;
    texts.account_currency = "USD";
    texts.pip_value = "1";
    texts.lot_margin = "2000";
    std::optional<dz::instrument_refusal> refusal;
    form->set_instrument(dz::read_instrument(texts, "USD", refusal));
    open_page("1500");
    ASSERT_TRUE(page()->path() && page()->path()->stop_out);
    // With steps of 21 pips the ninth order opens at 168 at the latest, so the line must run on
    // well past the last open.
    EXPECT_EQ(dz::path_plain_pips(page()->path()->stop_out->pips), "583.9");
    const QList<QPointF> level = page()->chart->margin_level_points();
    ASSERT_FALSE(level.isEmpty());
    EXPECT_DOUBLE_EQ(level.back().x(), static_cast<double>(page()->path()->stop_out->pips));
    // The chart holds the logarithm of the level, so 50 percent is drawn at about 1.699.
    EXPECT_NEAR(level.back().y(), std::log10(50.0), 1e-9);  // the default stop-out level
}

TEST_F(PricePathPage, ColumnsShareTheSpareWidthAndStaySteady) {
    open_page("3000000");
    QHeaderView* header = page()->table->horizontalHeader();
    // Holds the header's address and reads the sizes when called, so the same function gives the
    // widths before and after a change.
    const auto widths = [header] {
        std::vector<int> w(static_cast<std::size_t>(header->count()));
        for (std::size_t c = 0; c < w.size(); ++c) w[c] = header->sectionSize(static_cast<int>(c));
        return w;
    };
    // A balance of three million gives long margin levels and so the widest columns of this test.
    const std::vector<int> wide_figures = widths();
    ladder()->balance->setText("3000");  // narrower margin levels
    EXPECT_EQ(widths(), wide_figures);   // no column jumps narrower as the figures change

    // Wider, every column takes its share, not only the last.
    const int before = page()->table->viewport()->width();
    ladder()->resize(ladder()->width() + 400, ladder()->height());
    QApplication::processEvents();
    // The growth of the table itself, since not all of the window's 400 pixels need to reach it.
    const int grown = page()->table->viewport()->width() - before;
    ASSERT_GT(grown, 100);
    const std::vector<int> after = widths();
    // Whole pixels: what the division leaves over goes to some of the columns, hence the tolerance
    // of 1 below.
    const int share = grown / header->count();
    for (int c = 0; c < header->count(); ++c)
        EXPECT_NEAR(after[static_cast<std::size_t>(c)] - wide_figures[static_cast<std::size_t>(c)], share, 1) << c;
}

TEST_F(PricePathPage, TheTableOpensShowingWhatItCanOfTheLadder) {
    form->maxorders->setText("20");
    open_page("");
    QTableView* table = ladder()->table;
    // The row at the lowest visible pixel of the table.
    const int last_shown = table->rowAt(table->viewport()->height() - 1);
    // Counting from 0, 8 is the ninth level: at least nine of the twenty have to be in sight when
    // the window opens.
    EXPECT_TRUE(last_shown == -1 || last_shown >= 8) << last_shown;  // -1: every row fits
    EXPECT_GE(ladder()->views->height(), ladder()->chart->minimumHeight());
}

// The odds page draws the core's odds of the path page's path: its
// table, its chart, its words and its CSV; its refusals in its fields' words.
class OddsPage : public PricePathPage {
protected:
    odds_view* odds() const { return ladder()->odds_page; }
    // Passes through the path page because the odds are worked out from its path.
    void open_odds(const char* balance) {
        open_page(balance);
        ladder()->views->setCurrentWidget(odds());
    }
};

TEST_F(OddsPage, DrawsTheCoresOddsOfThePath) {
    open_odds("2755.20");
    // The ampersand makes the letter after it the tab's Alt shortcut.
    EXPECT_EQ(ladder()->views->tabText(ladder()->views->indexOf(odds())), "&Odds");
    odds()->line("volatility")->setText("60");
    ASSERT_TRUE(odds()->odds());
    dz::path_settings settings;
    settings.balance = 2755.20;
    settings.stop_out_level = 50;
    const dz::price_path path = core_path(settings);
    // Stands for the value the page opens with, which the test does not type; only the volatility
    // is entered.
    dz::odds_settings given;
    given.take_profit = 10;
    given.volatility = 60;
    // Takes the result without a check, as these settings are known to be accepted. A refusal
    // would leave nothing to read.
    const dz::ladder_odds expected = *dz::odds_of(path, given).odds;
    const dz::money_settings money = dz::money_settings_from_environment();
    const std::vector<dz::odds_column> columns = dz::shown_odds_columns(path);
    // The loops below index by these counts, so a difference must end the test here.
    ASSERT_EQ(odds()->table->rowCount(), 9);
    ASSERT_EQ(odds()->table->columnCount(), static_cast<int>(columns.size()));
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < odds()->table->columnCount(); ++c) {
            EXPECT_EQ(odds()->table->item(r, c)->text().toStdString(),
                      dz::odds_cell(path, expected.orders[static_cast<std::size_t>(r)],
                                    columns[static_cast<std::size_t>(c)], money))
                << r << "," << c;
        }
    }
    for (int c = 0; c < odds()->table->columnCount(); ++c) {
        EXPECT_EQ(odds()->table->horizontalHeaderItem(c)->toolTip().toStdString(),
                  dz::odds_column_tip(columns[static_cast<std::size_t>(c)]));
    }
    for (const std::string& line : dz::odds_summary_lines(path, expected, money))
        EXPECT_TRUE(odds()->words->text().contains(QString::fromStdString(line))) << line;
    EXPECT_EQ(odds()->chart_area->currentWidget(), odds()->chart);
    // One bar for each of the nine orders and one for the stop-out, marked S, at the end.
    EXPECT_EQ(odds()->chart->categories().size(), 10);
    EXPECT_EQ(odds()->chart->categories().back(), "S");
    EXPECT_NEAR(odds()->chart->stopped_bars().back(), 0.3309686, 1e-6);
    // The bars are in percent. While only the first order is open, price gains 10 pips before it
    // loses 21 with a chance of 21 / (21 + 10) = 67.74%.
    EXPECT_NEAR(odds()->chart->closes_bars().front(), 67.7419355, 1e-6);

    const fs::path out = dir.path() / "odds.csv";
    EXPECT_EQ(ladder()->export_csv_to(QString::fromStdString(out.string())), std::nullopt);
    EXPECT_EQ(dz::test::file_bytes(out), dz::odds_csv(path, expected));

    // A money target, then the refusals in the fields' words.
    odds()->list("take_profit_kind")->setCurrentIndex(1);
    odds()->line("take_profit")->setText("5");
    // Checked before the next line reads through the pointer.
    ASSERT_TRUE(odds()->odds());
    EXPECT_EQ(dz::odds_plain_chance(odds()->odds()->stop_out.probability), "0.002062536");
    odds()->line("take_profit")->setText("abc");
    EXPECT_FALSE(odds()->odds());
    EXPECT_EQ(odds()->words->text(), "take-profit: 'abc' is not an amount above 0 and at most 10000000");
    odds()->line("take_profit")->setText("5");
    // Taking the volatility away leaves the drift without a walk to move, which is refused.
    odds()->line("volatility")->clear();
    odds()->line("drift")->setText("3");
    EXPECT_EQ(odds()->words->text(), "drift needs a volatility: a drift moves a walk of a given volatility");
    odds()->line("drift")->clear();
    // Without either of the two the odds can still be worked out; only a drift alone is turned
    // down.
    ASSERT_TRUE(odds()->odds());
    // The path page's settings are the odds': a balance, then a stop-out level.
    ladder()->balance->clear();
    // The balance typed beneath the ladder reaches this page as well; without it there is no
    // stop-out to weigh.
    EXPECT_FALSE(odds()->odds());
    EXPECT_TRUE(odds()->words->text().startsWith("Type a balance beneath")) << odds()->words->text().toStdString();
    ladder()->balance->setText("2755.20");
    ASSERT_TRUE(odds()->odds());
    ladder()->views->setCurrentWidget(page());
    // A cost set on the path's page has to show up in the odds when their page is opened again.
    page()->line("spread")->setText("2");
    ladder()->views->setCurrentWidget(odds());
    ASSERT_TRUE(odds()->odds());
    EXPECT_TRUE(odds()->odds()->expected_costs > 0);
    ladder()->views->setCurrentWidget(page());
    page()->line("stop_out_level")->clear();
    ladder()->views->setCurrentWidget(odds());
    // No level means no stop-out, so there are no odds, and the words send the user to the page
    // that has the field.
    EXPECT_FALSE(odds()->odds());
    EXPECT_TRUE(odds()->words->text().startsWith("Give a stop-out level on the Price path page"));
}

// Reading happens in the background and ends with a signal, so a test waits for it before it looks
// at the page. The expected answer comes from the core's reader and replay over the same bytes.
class HistoryPage : public OddsPage {
protected:
    history_view* history() const { return ladder()->history_page; }
    static fs::path usdchf() {
        // Found from the place of this source file: two directories up, then into history.
        return fs::path(__FILE__).parent_path().parent_path() / "history" / "usdchf-30min-1996-04-08.csv";
    }
    // Opens the file, and waits for its reading to end.
    void read_file(const fs::path& file) {
        // Made before the file is opened, so the signal cannot come before there is something to
        // catch it.
        QSignalSpy read(history(), &history_view::read);
        history()->open_file(QString::fromStdString(file.string()));
        // A failed wait returns only from this helper; the test goes on and fails at its own
        // checks.
        ASSERT_TRUE(read.wait(20000));
    }
    // The core's replay of the USD/CHF file with the page's opening fields
    // and a pips take-profit.
    dz::history_answer core_history(double take_profit, const fs::path& file = usdchf()) const {
        dz::calc_state in;
        core_inputs(in);
        dz::path_settings path;
        // Fixed here, so a test that compares with this helper must open its pages with the same
        // balance.
        path.balance = 2755.20;
        path.stop_out_level = 50;
        dz::odds_settings odds;
        odds.take_profit = take_profit;
        dz::history_replay replay({in, path, odds, std::nullopt, std::nullopt});
        // The reader passes what it reads on to the replay, so both have to live until the answer
        // is taken.
        dz::history_reader reader(replay);
        reader.feed(dz::test::file_bytes(file));
        // Tells the reader that no more bytes will come, before the answer is asked for.
        reader.finish();
        // Only the file's name goes into the answer, not its directory, as the page's heading
        // shows it.
        return replay.answer(reader, file.filename().string());
    }
    void expect_shown(const dz::history_answer& expected) const {
        const dz::money_settings money = dz::money_settings_from_environment();
        std::vector<std::string> lines = dz::history_summary_lines(expected, money);
        // The page shows the heading above the summary in a single text, so the expected lines are
        // joined the same way.
        lines.insert(lines.begin(), dz::history_heading(expected, money));
        EXPECT_EQ(history()->words->text().toStdString(), text_of_lines(lines).toStdString());
        ASSERT_EQ(history()->model->rowCount(), static_cast<int>(expected.baskets.size()));
        ASSERT_EQ(history()->model->columnCount(), 9);
        // An assertion, not an expectation, so one wrong cell ends the comparison instead of
        // filling the log.
        for (int r = 0; r < history()->model->rowCount(); ++r)
            for (int c = 0; c < 9; ++c)
                ASSERT_EQ(
                    history()->model->index(r, c).data().toString().toStdString(),
                    dz::history_cell(expected.baskets[static_cast<std::size_t>(r)], static_cast<std::size_t>(c), money))
                    << r << "," << c;
        EXPECT_EQ(history()->model->headerData(8, Qt::Horizontal).toString(), "largest floating loss");
        // Index 1 holds the charts; a refused file puts index 0 back.
        EXPECT_EQ(history()->chart_area->currentIndex(), 1);
        EXPECT_EQ(history()->chart->equity_points().size(), static_cast<qsizetype>(expected.curve.size()));
        EXPECT_FALSE(history()->chart->time_labels().isEmpty());
        // One bar for each number of orders at which a basket took its profit, and one for the
        // stop-outs.
        EXPECT_EQ(history()->bars->categories().size(),
                  static_cast<qsizetype>(expected.take_profits_by_orders.size() + 1));
        EXPECT_EQ(history()->bars->categories().back(), "S");
        EXPECT_EQ(history()->bars->stopped_bars().back(), static_cast<double>(expected.stop_outs));
        // The markers on the curve and the last bar count the same stop-outs.
        EXPECT_EQ(history()->chart->stop_out_points().size(), expected.stop_outs);
    }
};

// The page replays the file as the core does, exports its baskets, and
// follows the odds' take-profit without reading the file again.
TEST_F(HistoryPage, ReplaysTheFileAsTheCoreDoesAndFollowsTheFields) {
    open_odds("2755.20");
    ladder()->views->setCurrentWidget(history());
    EXPECT_EQ(ladder()->views->tabText(ladder()->views->indexOf(history())), "&History");
    // With no file there is nothing to replay, and the page asks for one.
    EXPECT_TRUE(history()->words->text().startsWith("Open a price file")) << history()->words->text().toStdString();
    read_file(usdchf());
    expect_shown(core_history(10));
    const fs::path out = dir.path() / "history.csv";
    EXPECT_EQ(ladder()->export_csv_to(QString::fromStdString(out.string())), std::nullopt);
    // The replay is run again for this comparison, so the exported text is checked against a
    // result of its own.
    EXPECT_EQ(dz::test::file_bytes(out), dz::history_csv(core_history(10)));

    // A new spy starts at 0, so the reading above does not count.
    QSignalSpy read(history(), &history_view::read);
    ladder()->views->setCurrentWidget(odds());
    odds()->line("take_profit")->setText("25");
    ladder()->views->setCurrentWidget(history());
    // The page is up to date as soon as it is shown: replaying kept rows needs no waiting.
    EXPECT_FALSE(history()->reading());
    EXPECT_EQ(read.count(), 0) << "the kept rows are replayed";
    expect_shown(core_history(25));
}

// A file of more rows than are kept is read again, once, when a field it
// follows changes, and then shows the replay at the new field.
TEST_F(HistoryPage, AFileTooLongToKeepIsReadAgainOnce) {
    const fs::path file = dir.path() / "long.csv";
    {
        // The braces around this end the stream's life, so all rows are on the disk before the
        // page reads them.
        std::ofstream out(file, std::ios::binary);
        out << "time,price\n";
        // Milliseconds: days times 86,400,000. The rows below follow a minute, 60,000
        // milliseconds, apart.
        const std::int64_t start = dz::days_from_civil(2001, 1, 1) * 86400000;
        for (int i = 0; i < 700000; ++i) {
            // Climbs from 0 to 20 pips and falls back to 1 within 40 rows, a pip higher each
            // round: row 20 gives 20, row 39 gives 1 and row 40 starts again from 1.
            const int pips = (i % 40 < 20 ? i % 40 : 40 - i % 40) + i / 40;  // a zigzag drifting up
            // Writes four decimals with leading zeros. For 57 pips, 10000 + 57 is "10057", and
            // without its first character "0057", so the price is 1.0057. From 10,000 pips on, the
            // whole part rises.
            out << dz::history_time_text(start + std::int64_t{i} * 60000) << "," << 1 + pips / 10000 << "."
                << std::to_string(10000 + pips % 10000).substr(1) << "\n";
        }
    }
    open_odds("2755.20");
    ladder()->views->setCurrentWidget(history());
    read_file(file);
    ASSERT_TRUE(form->calculator().history().has_value());
    // The answer just read belongs to the present fields, so nothing is pending yet.
    EXPECT_FALSE(form->calculator().history_needs_reading());
    QSignalSpy read(history(), &history_view::read);
    ladder()->views->setCurrentWidget(odds());
    odds()->line("take_profit")->setText("25");
    ladder()->views->setCurrentWidget(history());
    // The rows were not kept, so the new take-profit starts another reading as soon as the page is
    // shown.
    EXPECT_TRUE(history()->reading());
    ASSERT_TRUE(read.wait(20000));
    // A page that still thought its answer out of date would begin reading again here and never
    // settle.
    EXPECT_FALSE(history()->reading()) << "read once, not again";
    const dz::history_answer expected = core_history(25, file);
    // Compares the complete answers as text rather than picking out single figures.
    EXPECT_EQ(dz::history_json(*form->calculator().history()), dz::history_json(expected));
}

// A long file shows its progress and Cancel, which leaves the file shown;
// a refused or missing file says why in its place.
TEST_F(HistoryPage, CancelKeepsTheFileShownAndARefusalSaysWhy) {
    open_odds("2755.20");
    ladder()->views->setCurrentWidget(history());
    read_file(usdchf());
    // Remembered to show later that the cancelled file has changed nothing on the page.
    const QString shown = history()->words->text();
    // A month of minutes, forty times over: long enough to be read while Cancel is pressed.
    const fs::path longer = dir.path() / "long.csv";
    {
        std::string month;
        // 28 days of 1,440 minutes are 40,320 rows. Adding 100 and dropping the first character
        // pads to two digits: day 7 gives 107, then "07".
        for (int day = 1; day <= 28; ++day)
            for (int minute = 0; minute < 1440; ++minute)
                month += "2001-02-" + std::to_string(100 + day).substr(1) + " " +
                         std::to_string(100 + minute / 60).substr(1) + ":" +
                         std::to_string(100 + minute % 60).substr(1) + "," + (minute % 2 == 0 ? "1.1000" : "1.1003") +
                         "\n";
        std::ofstream file(longer, std::ios::binary);
        file << "time,price\n";
        for (int copy = 0; copy < 40; ++copy) file << month;
    }
    history()->open_file(QString::fromStdString(longer.string()));
    // Opening returns at once with the reading under way, which is what lets Cancel be pressed at
    // all.
    EXPECT_TRUE(history()->reading());
    // Asks about the page alone, so the answer does not depend on whether the windows around it
    // are on the screen.
    EXPECT_TRUE(history()->progress->isVisibleTo(history()));
    EXPECT_TRUE(history()->cancel_button->isVisibleTo(history()));
    QTest::mouseClick(history()->cancel_button, Qt::LeftButton);
    EXPECT_FALSE(history()->reading());
    EXPECT_FALSE(history()->progress->isVisibleTo(history()));
    EXPECT_EQ(history()->words->text(), shown);

    const fs::path bad = dir.path() / "bad.csv";
    // The unnamed stream is destroyed at the end of this statement, so the file is closed before
    // it is read.
    std::ofstream(bad, std::ios::binary) << "time,price\n2001-03-02 10:00,1.1\n2001-03-02 10:30,abc\n";
    read_file(bad);
    EXPECT_EQ(history()->words->text(), "bad.csv: line 3: 'abc' is not a price");
    EXPECT_EQ(history()->model->rowCount(), 0);
    // The earlier file's rows and charts go too; unlike Cancel, a refused file takes the place of
    // the one shown.
    EXPECT_EQ(history()->chart_area->currentIndex(), 0);
    // A file that is not there ends with the same signal as a finished one, or the helper would
    // wait in vain.
    read_file(dir.path() / "missing.csv");
    EXPECT_TRUE(history()->words->text().startsWith("missing.csv: ")) << history()->words->text().toStdString();
}

// Coloured by the odds, the map is the core's map by odds of the Price
// path's and the Odds page's settings: its best cell, its tips, its CSV.
TEST_F(OddsPage, ColoursTheSurvivalMapByTheOdds) {
    open_odds("2755.20");
    odds()->line("volatility")->setText("60");
    ladder()->views->setCurrentWidget(ladder()->survival_page);
    // The map opens coloured by pips; the odds are used only when asked for.
    EXPECT_FALSE(ladder()->survival_view->odds());
    // The second entry of the list is the colouring by odds.
    ladder()->colour_by->setCurrentIndex(1);
    ASSERT_TRUE(ladder()->survival_view->odds());

    dz::calc_state in;
    core_inputs(in);
    dz::path_settings settings;
    settings.balance = 2755.20;
    settings.stop_out_level = 50;
    // Built without the window, from the path page's settings. The odds below are laid over this
    // same map, cell by cell.
    const dz::survival_map map = dz::survival(in, 2755.20, settings, std::nullopt);
    dz::odds_settings given;
    given.take_profit = 10;
    given.volatility = 60;
    const dz::survival_odds expected = dz::survival_by_odds(map, in, settings, std::nullopt, given);
    ASSERT_TRUE(expected.best);
    // By the odds another cell may be best than by the pips, and the view has to follow the
    // colouring in use.
    EXPECT_EQ(ladder()->survival_view->best(), expected.best);
    const dz::survival_cell& best = map.cells[*expected.best];
    // The selection moves with the best cell, as nothing has been picked by hand.
    EXPECT_EQ(ladder()->survival_view->selected(), QPoint(best.column, best.row));
    const dz::money_settings money = dz::money_settings_from_environment();
    EXPECT_TRUE(
        ladder()->survival_words->text().contains(QString::fromStdString(dz::survival_odds_line(map, expected, money))))
        << ladder()->survival_words->text().toStdString();
    EXPECT_TRUE(
        ladder()
            ->survival_view->cell_tip(QPoint(best.column, best.row))
            .endsWith(QString::fromStdString(dz::survival_odds_cell_words(map, expected, *expected.best, money))));
    const fs::path out = dir.path() / "map.csv";
    EXPECT_EQ(ladder()->export_csv_to(QString::fromStdString(out.string())), std::nullopt);
    // With the odds given, the export describes the map as it is coloured.
    EXPECT_EQ(dz::test::file_bytes(out), dz::survival_csv(map, &expected));

    // The words say what the colouring assumes.
    EXPECT_TRUE(ladder()->survival_words->text().contains(
        "\ncoloured by the odds of a 10-pip take-profit (beyond the break-even) against the broker's 50% stop-out"))
        << ladder()->survival_words->text().toStdString();

    // Refused odds' fields: the map is coloured by the pips, and says why.
    ladder()->views->setCurrentWidget(odds());
    odds()->line("volatility")->setText("x");
    ladder()->views->setCurrentWidget(ladder()->survival_page);
    // The choice in the list stays, but without readable odds the view has none to colour by.
    EXPECT_FALSE(ladder()->survival_view->odds());
    EXPECT_TRUE(ladder()->survival_words->text().contains("The Odds page's fields first: volatility"))
        << ladder()->survival_words->text().toStdString();
    // Back to the best cell by pips, which the plain map gives.
    EXPECT_EQ(ladder()->survival_view->best(), map.best);
}

TEST_F(SurvivalMap, LegendHasNoScaleWhenNoCellCarriesAnOrder) {
    // $1 does not pay for the first order in any cell, so there is a map but no range of pips for
    // colours to run over.
    open_map_with_balance("1");
    ASSERT_TRUE(ladder()->survival_view->map());
    EXPECT_FALSE(form->calculator().survival_legend_now().has_scale);
    ladder()->balance->setText("10000");
    // The scale returns with a balance that can carry orders, so its absence was not kept from
    // before.
    EXPECT_TRUE(form->calculator().survival_legend_now().has_scale);
}

}  // namespace

// The Odds page is the widest: shown, it arranges itself in the width the
// window has; left, it leaves no width behind for the other tabs.
TEST_F(OddsPage, NoTabWidensTheWindowOrTheOthers) {
    form->numpairs->setText("3");
    open_odds("2755.20");
    ladder_window* w = ladder();
    w->resize(600, 900);
    // Resizing and switching tabs queue layout work, which must be done before widths are read.
    QApplication::processEvents();
    w->views->setCurrentWidget(w->chart_area);
    QApplication::processEvents();
    // The least width with the chart's tab in front, kept to be compared after the Odds page has
    // been shown.
    const int chart_least = w->views->minimumSizeHint().width();
    w->views->setCurrentWidget(odds());
    QApplication::processEvents();
    // The window keeps the width it was given; the page has to fit into it and not push it wider.
    EXPECT_EQ(w->width(), 600);
    // The content is no wider than the part in view, so no horizontal scrolling is needed.
    EXPECT_LE(w->upper->widget()->width(), w->upper->viewport()->width()) << "nothing to scroll sideways to";
    auto* split = odds()->findChild<QSplitter*>(QStringLiteral("odds_split"));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->orientation(), Qt::Vertical) << "too narrow for the table and the chart side by side";
    w->views->setCurrentWidget(w->chart_area);
    QApplication::processEvents();
    // A page that left its own least width with the tabs would make this larger than before.
    EXPECT_EQ(w->views->minimumSizeHint().width(), chart_least);
    EXPECT_LE(w->upper->widget()->width(), w->upper->viewport()->width());
    EXPECT_EQ(w->width(), 600);
    // Wide enough, the table and the chart stand side by side.
    w->views->setCurrentWidget(odds());
    w->resize(1400, 900);
    QApplication::processEvents();
    // The same splitter turns round, so the arrangement follows the width and is not fixed when
    // the page is made.
    EXPECT_EQ(split->orientation(), Qt::Horizontal);
}

// Each tab keeps its own place in the scrolled area.
TEST_F(OddsPage, EachTabOpensWhereItWasLeft) {
    open_odds("2755.20");
    ladder_window* w = ladder();
    // So low that the pages do not fit and the area has to scroll.
    w->resize(800, 420);
    QApplication::processEvents();
    QScrollBar* scroll = w->upper->verticalScrollBar();
    // A scroll bar cuts a value down to its maximum, so with less to scroll the 50 below would not
    // be kept.
    ASSERT_GT(scroll->maximum(), 50) << "the window is short enough to scroll";
    scroll->setValue(50);
    w->views->setCurrentWidget(page());
    QApplication::processEvents();
    EXPECT_EQ(scroll->value(), 0) << "the path's page opens at its top the first time";
    w->views->setCurrentWidget(odds());
    QApplication::processEvents();
    // The scroll bar is shared by all tabs, so the place must have been stored on leaving and put
    // back on return.
    EXPECT_EQ(scroll->value(), 50);
}

// Tab reaches every control of the ladder window, each showing its focus,
// and passes over what only scrolls or is drawn.
TEST_F(Ladder, TabReachesEveryControlAndNothingElse) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    QApplication::setActiveWindow(ladder());
    ladder()->views->setCurrentWidget(ladder()->path_page);
    // The walk starts here, and coming back here ends it.
    ladder()->balance->setFocus(Qt::TabFocusReason);
    QStringList chain;
    // Ends at the first name met twice or when nothing has the focus, so a Tab that stays in place
    // cannot loop for ever.
    for (QWidget* f = QApplication::focusWidget(); f != nullptr && !chain.contains(f->objectName());
         f = QApplication::focusWidget()) {
        chain << f->objectName();
        QTest::keyClick(f, Qt::Key_Tab);
    }
    // The list for the side is missing because it is hidden without a pair. The charts and the
    // scrolled area must not appear, as they take no input.
    EXPECT_EQ(chain, QStringList({"balance", "export_csv", "ladder_table", "qt_tabwidget_tabbar", "stop_out_level",
                                  "spread", "commission", "commission_per", "level_orders", "step_kind", "step_value",
                                  "lot_kind", "lot_value", "max_lot", "path_table"}));
}

// Alt with a letter no mnemonic takes types nothing into a field; one a
// label takes moves to its field.
TEST_F(Ladder, AltWithALetterTypesNothing) {
    form->calculate->click();
    press_ctrl_l(form->calculate);
    QApplication::setActiveWindow(ladder());
    ladder()->views->setCurrentWidget(ladder()->path_page);
    QLineEdit* spread = ladder()->path_page->line("spread");
    spread->setFocus(Qt::TabFocusReason);
    spread->setText("1");
    // A letter with Alt may reach a line edit with text attached; the field must not insert it
    // when no label answers to it.
    QTest::keyClick(spread, Qt::Key_Z, Qt::AltModifier);
    // Shift makes it a capital and must not open a way round the rule.
    QTest::keyClick(spread, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(spread->text(), "1");
    // The plain key still types, which shows that the field had the focus all along and only the
    // Alt keys were ignored.
    QTest::keyClick(spread, Qt::Key_5);
    EXPECT_EQ(spread->text(), "15");
    // B is the mnemonic of the balance's label, outside the tabs, so it has to work from a field
    // on a page too.
    QTest::keyClick(spread, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(ladder()->balance->hasFocus());
    EXPECT_EQ(spread->text(), "15");
}
