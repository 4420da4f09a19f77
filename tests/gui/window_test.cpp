// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on Qt's offscreen platform, driven with keys and clicks.

#include "gui/Unit1.h"

#include "core/instrument.h"
#include "gui/notes_memo.h"
#include "gui/yes_no_box.h"

#include "support/fake_view.h"
#include "support/settings_sandbox.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <ostream>

// Checks the main window through its own widgets: layout, focus order, typing, the report text and
// what a failing report file shows. The fixture opens a new form over a temporary directory for
// each test and waits until it is active, because the tests send their keys to whatever widget
// holds the focus. Expected report texts start from the banner the core defines, and line counts
// add a run's lines to it. Error boxes block the click that opens them, so a timer set beforehand
// reads and closes them. The program's entry point fixes the platform and locale before Qt starts,
// and one application object serves all tests.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

namespace fs = std::filesystem;

// Takes the expected opening lines from the core's own table, so a changed banner text changes
// both sides of the comparisons together.
QStringList banner() {
    QStringList lines;
    // The length goes along with the pointer because a string_view need not end in a null
    // character.
    for (const std::string_view line : dz::banner_lines)
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return lines;
}

class Window : public ::testing::Test {
protected:
    // Declared before the form, so it is destroyed after it: the form's directory outlives the
    // form.
    dz::test::temp_dir dir;
    std::unique_ptr<TForm1> form;

    // Also called by a test that needs another directory. The new form is built before the
    // assignment destroys the old one. A failed assertion in here returns only from this helper,
    // not from the test that called it.
    void open(const std::string& report_directory) {
        form = std::make_unique<TForm1>(report_directory);
        form->show();
        // Without an active window QApplication::focusWidget() gives null, and the key helpers
        // would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
    }
    void SetUp() override { open(dir.str()); }

    QWidget* focused() const { return QApplication::focusWidget(); }
    // The focused control, a Yes/No box standing for its own line edit.
    QWidget* focused_control() const {
        // Null when nothing has the focus; a widget without a parent passes the cast below as null
        // and is returned itself.
        QWidget* w = focused();
        if (w && qobject_cast<yes_no_box*>(w->parentWidget())) return w->parentWidget();
        return w;
    }
    // The tab reason makes a line edit select its whole text, so the keys replace what stands
    // there. With the opening "1" in numpairs, typing 12 gives "12"; added behind the old text, it
    // would stop at "11".
    void type_into(QWidget* w, const QString& text) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, text);
    }
};

TEST_F(Window, ControlsAsDesigned) {
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Dadavu Ziri");
    // The frame geometry counts the window's border as well, so these two lines fix the outer
    // rectangle, not the area the controls lie in.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(192, 124));
    EXPECT_EQ(form->frameGeometry().size(), QSize(373, 552));
    EXPECT_EQ(form->font().families().value(0), "MS Sans Serif");  // where installed; else the desktop's sans
    EXPECT_EQ(form->font().pointSize(), 8);
    EXPECT_EQ(form->numpairs->font().pointSize(), 8);

    // The lengths limit characters, not values: numpairs takes two characters, so "99" can be
    // typed although its label ends at 20. The range is left to the run.
    const struct {
        QLineEdit* edit;
        QRect geometry;
        const char* text;
        int max_length;
    } edits[] = {
        {form->numpairs, {240, 72, 25, 21}, "1", 2},     {form->startlot, {240, 104, 33, 21}, "0.01", 5},
        {form->booster, {240, 136, 33, 21}, "1.7", 5},   {form->pipstarter, {240, 168, 25, 21}, "21", 3},
        {form->maxorders, {240, 200, 25, 21}, "9", 2},   {form->accountleverage, {240, 232, 33, 21}, "500", 4},
        {form->safetynet, {240, 264, 33, 21}, "100", 4},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        EXPECT_EQ(e.edit->geometry(), e.geometry);
        EXPECT_EQ(e.edit->text(), e.text);
        EXPECT_EQ(e.edit->maxLength(), e.max_length);
    }

    const struct {
        yes_no_box* box;
        QRect geometry;
        const char* text;
    } boxes[] = {{form->fileoutput, {240, 8, 49, 21}, "No"}, {form->standardlot, {240, 40, 49, 21}, "Yes"}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        EXPECT_EQ(b.box->geometry(), b.geometry);
        EXPECT_EQ(b.box->currentText(), b.text);
        // No item counts as picked although a text shows: the opening text stands in the editor
        // alone.
        EXPECT_EQ(b.box->currentIndex(), -1);
        ASSERT_EQ(b.box->count(), 2);
        EXPECT_EQ(b.box->itemText(0), "No");
        EXPECT_EQ(b.box->itemText(1), "Yes");
        EXPECT_TRUE(b.box->isEditable());
    }

    const struct {
        QPushButton* button;
        QRect geometry;
        const char* text;
    } buttons[] = {{form->calculate, {8, 296, 75, 25}, "Calculate"}, {form->cancel, {96, 296, 75, 25}, "Cancel"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->geometry(), b.geometry);
        EXPECT_EQ(b.button->text(), b.text);
        // Enter in another control must not press these buttons, but Enter on the focused button
        // must. Qt does the second for a button with autoDefault, so the pair of values matters.
        EXPECT_FALSE(b.button->isDefault());
        EXPECT_TRUE(b.button->autoDefault());
    }

    const struct {
        QLabel* label;
        QPoint at;
        const char* text;
    } labels[] = {
        {form->Label1, {8, 8}, "also output results to a file"},
        {form->Label2, {8, 40}, "is this a standard lot account(1.0 lot is 100K)"},
        {form->Label3, {8, 72}, "number of currency pairsn(1-20)"},
        {form->Label4, {8, 104}, "starting lot size(0.01-100)"},
        {form->Label5, {8, 136}, "booster(1-2)"},
        {form->Label6, {8, 168}, "pipstarter(10-200)"},
        {form->Label7, {8, 200}, "max orders(2-20)"},
        {form->Label8, {8, 232}, "account leverage(1-1000)"},
        {form->Label9, {8, 264}, "percent of account used for safety net(0-1000)"},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.label->text(), l.text);
        EXPECT_EQ(l.label->pos(), l.at);
        EXPECT_EQ(l.label->height(), 13);
        const int text_width = l.label->fontMetrics().horizontalAdvance(l.label->text());
        // Two limits: the label must be at least as wide as its text, and the text must end before
        // the inputs at x = 240. From x = 8 that leaves it at most 231 pixels.
        EXPECT_GE(l.label->width(), text_width);  // nothing cut off
        EXPECT_LT(l.at.x() + text_width, 240);    // nor hidden under the input column
        EXPECT_EQ(l.label->font().pointSize(), 8);
        // Keeps the labels out of the Tab order that TabWalksTheTabOrder checks.
        EXPECT_EQ(l.label->focusPolicy(), Qt::NoFocus);
    }

    notes_memo* notes = form->notes;
    EXPECT_EQ(notes->geometry(), QRect(8, 336, 337, 169));
    EXPECT_FALSE(notes->isReadOnly());
    EXPECT_EQ(notes->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The bar shows even with a short report, so the width left for text does not change when a
    // report grows.
    EXPECT_EQ(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(notes->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Wider but lower than the design: at 300 pixels the window ends above the report area, which
    // starts at 336. A layout or an anchor would have to move something here.
    form->resize(700, 300);  // controls keep their place and size
    QApplication::processEvents();
    EXPECT_EQ(notes->geometry(), QRect(8, 336, 337, 169));
    EXPECT_EQ(form->safetynet->geometry(), QRect(240, 264, 33, 21));
}

TEST_F(Window, OpensWithTheBannerAndFocusInFileOutput) {
    EXPECT_EQ(form->notes->lines(), banner());
    EXPECT_EQ(focused_control(), form->fileoutput);
    // The opening text is selected, so the first key typed replaces it.
    // TypingCompletesButKeepsTheCaseTyped relies on that when it presses Y at once.
    EXPECT_EQ(form->fileoutput->lineEdit()->selectedText(), "No");
}

TEST_F(Window, TabWalksTheTabOrder) {
    // Not the order on the screen: Cancel comes second although it stands near the bottom. The
    // first entry is where the focus is when the window opens.
    const QWidget* const order[] = {form->fileoutput,      form->cancel,    form->standardlot, form->numpairs,
                                    form->startlot,        form->booster,   form->pipstarter,  form->maxorders,
                                    form->accountleverage, form->safetynet, form->calculate,   form->notes};
    // Counts from 1 because entry 0 already has the focus, and runs to 12 inclusive: 12 % 12 = 0,
    // so the last Tab must come round to the first control.
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused_control(), order[i % std::size(order)]) << "after " << i << " tabs";
    }
    // One step back from the first control must wrap to the last.
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused_control(), form->notes);
    EXPECT_EQ(form->notes->toPlainText().count(QLatin1Char('\t')), 0);  // Tab never typed into the notes
}

TEST_F(Window, EditsStopAtTheirLimits) {
    const struct {
        QLineEdit* edit;
        int limit;
    } edits[] = {{form->numpairs, 2},  {form->startlot, 5},        {form->booster, 5},  {form->pipstarter, 3},
                 {form->maxorders, 2}, {form->accountleverage, 4}, {form->safetynet, 4}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        // Thirteen characters are more than any of these limits, so each field must cut the text:
        // startlot with limit 5 keeps "12345".
        type_into(e.edit, "1234567890abc");
        EXPECT_EQ(e.edit->text(), QString("1234567890abc").left(e.limit));
    }
    // No item starts with "Ab", so completion adds nothing, and all 42 characters must stay.
    type_into(form->standardlot, "Ab" + QString(40, 'x'));
    EXPECT_EQ(form->standardlot->currentText(), "Ab" + QString(40, 'x'));  // no limit, case kept
}

TEST_F(Window, TypingCompletesButKeepsTheCaseTyped) {
    // The typed y matches "Yes" without regard to case. The field keeps the small y and adds "es"
    // as a selection, which the next key would replace.
    QTest::keyClick(focused(), Qt::Key_Y);
    EXPECT_EQ(form->fileoutput->currentText(), "yes");
    EXPECT_EQ(form->fileoutput->lineEdit()->selectedText(), "es");

    QTest::keyClick(focused(), Qt::Key_Tab);
    // Leaving the field must not swap the text for the matching item, since "yes" and "Yes" mean
    // different things to the run.
    EXPECT_EQ(form->fileoutput->currentText(), "yes");
    QTest::mouseClick(form->calculate, Qt::LeftButton);
    EXPECT_EQ(form->fileoutput->currentText(), "yes");
    EXPECT_EQ(form->fileoutput->count(), 2);
    // Five banner lines and seven of the report for one pair. A run that writes a file has two
    // more, so 12 shows that "yes" did not count as Yes.
    EXPECT_EQ(form->notes->lines().size(), 12);  // a run, without file lines
    EXPECT_TRUE(fs::is_empty(dir.path()));

    type_into(form->standardlot, "N");
    EXPECT_EQ(form->standardlot->currentText(), "No");
    // Setting the selection by hand replaces the whole "No" without leaving the field.
    form->standardlot->lineEdit()->selectAll();
    QTest::keyClicks(form->standardlot->lineEdit(), "Ye");
    EXPECT_EQ(form->standardlot->currentText(), "Yes");
    EXPECT_EQ(form->standardlot->lineEdit()->selectedText(), "s");
    // The s replaces the selected completion with the same letter, and the y after it matches no
    // item, so it stays as typed with nothing added.
    QTest::keyClicks(form->standardlot->lineEdit(), "sy");  // no item starts with "Yesy"
    EXPECT_EQ(form->standardlot->currentText(), "Yesy");
}

// A Yes/No text that reads as No without being "No" says so on the field,
// to the pointer and to a screen reader; Yes and No say nothing.
TEST_F(Window, AYesNoTextThatReadsAsNoSaysSo) {
    // The field opens with "Yes", which is read as it stands and needs no hint.
    EXPECT_EQ(form->standardlot->toolTip(), "");
    type_into(form->standardlot, "y");
    ASSERT_EQ(form->standardlot->currentText(), "yes");
    const QString said = QStringLiteral("\u201Cyes\u201D reads as No: only Yes, with a capital Y, counts");
    EXPECT_EQ(form->standardlot->toolTip(), said);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->standardlot)->text(QAccessible::Description), said);
    // A text set by the program must clear the hint as typing does; both the tooltip and the
    // accessible description have to follow.
    form->standardlot->setEditText("No");
    EXPECT_EQ(form->standardlot->toolTip(), "");
    EXPECT_EQ(form->standardlot->accessibleDescription(), "");
}

TEST_F(Window, PickingAnItemSetsExactlyThatText) {
    // Typed with the cases swapped, so that the check after the popup can tell a picked item from
    // a text that merely matches one.
    type_into(form->standardlot, "nO");
    ASSERT_EQ(form->standardlot->currentText(), "nO");
    form->standardlot->showPopup();
    QAbstractItemView* view = form->standardlot->view();
    // Row 1 is "Yes". Return goes to the popup's list, not to the editor, as it would for a user
    // choosing with the keyboard.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(form->standardlot->currentText(), "Yes");
}

TEST_F(Window, EnterRunsOnlyOnTheButton) {
    form->numpairs->setText("3");
    // Enter must not start a run from a line edit or a Yes/No box, and Escape must not close the
    // window.
    for (QWidget* w : std::initializer_list<QWidget*>{form->numpairs, form->fileoutput, form->safetynet}) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Escape);
    }
    EXPECT_EQ(form->notes->lines(), banner());
    EXPECT_TRUE(form->isVisible());

    form->calculate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->calculate, Qt::Key_Return);
    // With three pairs the report has eight lines more, for all pairs together: 5 + 7 + 8 = 20.
    EXPECT_EQ(form->notes->lines().size(), 5 + 7 + 8);
    QTest::keyClick(form->calculate, Qt::Key_Space);
    // Still 20 after another key that presses the button: a report added behind the first would
    // make the count grow.
    EXPECT_EQ(form->notes->lines().size(), 5 + 7 + 8);
}

TEST_F(Window, EachRunShowsOnlyItsOwnReport) {
    form->numpairs->setText("3");
    form->calculate->click();
    form->numpairs->setText("1");
    // The second run is refused, which must leave neither the first run's figures nor a part of
    // its own: only the banner and the reason.
    form->maxorders->setText("x");
    form->calculate->click();
    EXPECT_EQ(form->notes->lines(), banner() << "max orders is not a valid number");
    // The cursor stands behind the last line, so a long report is shown from its end.
    EXPECT_TRUE(form->notes->textCursor().atEnd());
}

TEST_F(Window, ReportFileWritesBesideTheGivenDirectory) {
    form->fileoutput->setEditText("Yes");
    form->calculate->click();
    const QStringList lines = form->notes->lines();
    // The two lines beyond the usual twelve say where the report file is.
    ASSERT_EQ(lines.size(), 5 + 7 + 2);
    EXPECT_EQ(lines.last(), "located in the same directory as this program");
    const std::string text = dz::test::file_bytes(dir.path() / "DadavuZiri.txt");
    // The file separates its lines with a carriage return and a line feed.
    EXPECT_NE(text.find("\r\nInput values:\r\n"), std::string::npos);
}

// Copies of what the box showed, since the box is closed before the test looks. The starting
// values, no icon and not modal, fail the checks if no box came up.
struct box_seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Presses Calculate, and reads and closes the error box it opens.
box_seen calculate_expecting_a_box(TForm1& form) {
    box_seen seen;
    QTimer closer;
    // One firing is enough: the box runs its own event loop, and the timer goes off inside it.
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box there is nothing to read, and the caller gets the untouched starting
        // values.
        if (!box) return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->isModal()};
        // Pressing Ok ends the box's event loop, and only then does the click on Calculate below
        // return.
        box->button(QMessageBox::Ok)->click();
    });
    // Must come before the click: the click does not return while a box is open, so nothing after
    // it could close the box.
    closer.start(0);
    form.calculate->click();
    return seen;
}

// Error 21 is Linux's "is a directory" and comes when the file is opened, before the notes change.
// Error 28 is "no space left": /dev/full can be opened but refuses writes, so by then the notes
// are cleared and hold one line.
TEST_F(Window, FileFailureShowsTheErrorBox) {
    const struct {
        const char* fault;
        const char* message;
        QStringList notes_after;
    } cases[] = {
        {"directory", "I/O error 21.", QStringList{} << "before"},  // nothing of the run shown
        {"full", "I/O error 28.", QStringList{banner().first()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        dz::test::temp_dir d;
        if (std::string(c.fault) == "directory")
            fs::create_directory(d.path() / "DadavuZiri.txt");
        else
            fs::create_symlink("/dev/full", d.path() / "DadavuZiri.txt");
        // Replaces the form made in SetUp, whose reports would go to the fixture's directory.
        open(d.str());
        form->notes->clear();
        // A known line in place of the banner shows whether the failed run had already cleared the
        // notes.
        form->notes->append_line("before");
        form->fileoutput->setEditText("Yes");

        const box_seen seen = calculate_expecting_a_box(*form);
        EXPECT_EQ(seen.title, "window_tests");  // the test program's own file name, first letter kept
        EXPECT_EQ(seen.text, c.message);
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, QMessageBox::Ok);
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(form->notes->lines(), c.notes_after);
        EXPECT_TRUE(form->isVisible());

        // Removes the empty directory or the link itself; /dev/full behind the link is not
        // touched.
        fs::remove(d.path() / "DadavuZiri.txt");
        form->calculate->click();  // the fault is gone: the next run succeeds
        EXPECT_TRUE(fs::is_regular_file(d.path() / "DadavuZiri.txt"));
    }
}

TEST_F(Window, ScreenReadersHearEachInputsLabel) {
    const struct {
        QLabel* label;
        QWidget* input;
    } pairs[] = {
        {form->Label1, form->fileoutput}, {form->Label2, form->standardlot},     {form->Label3, form->numpairs},
        {form->Label4, form->startlot},   {form->Label5, form->booster},         {form->Label6, form->pipstarter},
        {form->Label7, form->maxorders},  {form->Label8, form->accountleverage}, {form->Label9, form->safetynet},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.label->text().toStdString());
        // Being the input's buddy is what lets Qt give the label's text as the input's accessible
        // name.
        EXPECT_EQ(p.label->buddy(), p.input);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p.input);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), p.label->text());
    }
    QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(form->fileoutput);
    EXPECT_EQ(choice->role(), QAccessible::ComboBox);
    EXPECT_EQ(choice->text(QAccessible::Value), "No");
    // No label stands beside the report area, so its name has to be set on it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->notes)->text(QAccessible::Name), "report");
    for (QPushButton* b : {form->calculate, form->cancel})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), b->text());
}

TEST_F(Window, EveryBannerLineFitsTheReportArea) {
    const QFontMetrics metrics(form->notes->font());
    // Wrapping and the horizontal scroll bar are both off, so a longer line would be cut. The
    // document keeps its margin on the left and on the right, hence twice.
    const int room = form->notes->viewport()->width() - 2 * static_cast<int>(form->notes->document()->documentMargin());
    for (const QString& line : banner()) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_LE(metrics.horizontalAdvance(line), room);
    }
}

// The instrument's lines too, for a cross with long prices and the largest
// lot margins, in the formats of two desktops.
TEST_F(Window, TheInstrumentsLinesFitTheReportArea) {
    const QFontMetrics metrics(form->notes->font());
    const int room = form->notes->viewport()->width() - 2 * static_cast<int>(form->notes->document()->documentMargin());
    const dz::money_settings german{"\u20AC", dz::symbol_after_spaced, ".", ",", 2};
    // A null leaves that text unset. A pair quoted in the account's own currency, as GBPJPY for a
    // JPY account, needs no rate; the last case gives a broker's figures instead of a pair.
    const struct {
        const char *pair, *account, *price, *rate, *pip_value, *lot_margin;
    } cases[] = {
        {"GBPJPY", "USD", "191.375", "USDJPY=151.205", nullptr, nullptr},
        {"GBPJPY", "JPY", "191.375", nullptr, nullptr, nullptr},
        {"EURCHF", "GBP", "0.94125", "GBPCHF=1.11875", nullptr, nullptr},
        {nullptr, "USD", nullptr, nullptr, "1234.56", "12345678.90"},
    };
    for (const auto& c : cases) {
        dz::instrument_texts texts;
        if (c.pair) texts.pair = c.pair;
        texts.account_currency = c.account;
        if (c.price) texts.price = c.price;
        if (c.rate) texts.rate = c.rate;
        if (c.pip_value) texts.pip_value = c.pip_value;
        if (c.lot_margin) texts.lot_margin = c.lot_margin;
        std::optional<dz::instrument_refusal> refusal;
        const std::optional<dz::instrument> traded = dz::read_instrument(texts, "USD", refusal);
        ASSERT_TRUE(traded) << dz::instrument_option_words(*refusal);
        for (const dz::money_settings& money : {dz::test::us_money(), german}) {
            // Four instruments, two money formats and two kinds of account: sixteen sets of lines
            // to measure.
            for (const bool standard : {true, false}) {
                for (const std::string& line :
                     dz::instrument_report_lines(*traded, dz::figures_of(*traded, standard), money)) {
                    SCOPED_TRACE(line);
                    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(line)), room);
                }
            }
        }
    }
}

// The window sets the application's font while it makes its controls; after
// that, dialogs get the desktop's font, and follow it when the theme changes.
TEST_F(Window, DialogsKeepTheDesktopsFont) {
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    EXPECT_EQ(QGuiApplication::font(), desktop);

    // Puts a clearly different font in place first, so that the theme event must restore the
    // desktop's font and not merely leave it.
    QGuiApplication::setFont(QFont(QStringLiteral("Monospace"), 20));
    QEvent theme_changed(QEvent::ThemeChange);
    QApplication::sendEvent(form.get(), &theme_changed);
    EXPECT_EQ(QGuiApplication::font(), desktop);
    // The controls keep their designed size whatever the application's font does.
    EXPECT_EQ(form->numpairs->font().pointSize(), 8);
}

// The report area's scroll bar is painted in bands (see banded_scroll_bar.h);
// it must look exactly as its style paints it whole.
TEST_F(Window, ReportScrollBarLooksAsItsStyleDrawsIt) {
    QScrollBar* bar = form->notes->verticalScrollBar();
    ASSERT_GT(bar->height(), 96) << "too short to be painted in bands";
    QStyle* banded = bar->style();
    // The bar must have a style of its own, or the two pictures below would come from the same
    // painting.
    ASSERT_NE(banded, QApplication::style());
    const QImage in_bands = bar->grab().toImage();
    bar->setStyle(QApplication::style());
    const QImage whole = bar->grab().toImage();
    // Puts the form's own style back, so the bar ends the test as the form made it.
    bar->setStyle(banded);
    ASSERT_EQ(in_bands.size(), whole.size());
    EXPECT_TRUE(in_bands == whole);
}

// Linux keeps one directory per thread under this path, so counting entries counts threads.
std::size_t threads_in_this_process() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator{}));
}

// Start-up waits for any thread its first paint starts. Qt's own pool keeps
// an idle thread for half a minute, so a second paint would reuse it: this
// test counts on a process of its own, as ctest runs each test.
TEST(WindowStartUp, FirstPaintStartsNoThread) {
    const dz::test::temp_dir dir;
    // Taken before the form exists. This is why the test does without the fixture, whose form
    // would have been painted already.
    const std::size_t before = threads_in_this_process();
    TForm1 form(dir.str());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Paints at once instead of queueing, so threads started for it exist when they are counted.
    form.repaint();
    EXPECT_EQ(threads_in_this_process(), before);

    // The same bar painted whole, as its style would: the count must see
    // the threads Qt starts for it, or it shows nothing here.
    QScrollBar whole(Qt::Vertical);
    whole.resize(form.notes->verticalScrollBar()->size());
    whole.grab();
    // If painting the whole bar adds no thread either, the equal count above proves nothing, and
    // the test says so by skipping.
    if (threads_in_this_process() == before)
        GTEST_SKIP() << "this Qt paints the bar on one thread anyway, or its pool already had threads";
}

TEST_F(Window, CancelClosesWithoutAQuestion) {
    // A changed input gives the window something it could ask about before closing.
    form->numpairs->setText("7");
    QTest::mouseClick(form->cancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Both variables must be set before QApplication is made, which reads the platform and the
    // locale as it starts. A value from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Money as an English (United States) desktop shows it.
    if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_ALL", "en_US.UTF-8");
    // Lives until main returns, so every test finds the one application a process with widgets
    // needs.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new dz::test::settings_sandbox);
    return RUN_ALL_TESTS();
}
