// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/Unit1.h"

#include "gui/window_placement.h"

#include "analysis/ladder_table.h"
#include "core/app_title.h"
#include "core/currency.h"
#include "core/fields.h"
#include "core/form_fields.h"
#include "gui/help_dialog.h"
#include "gui/instrument_dialog.h"
#include "gui/notes_memo.h"
#include "gui/push_button.h"
#include "gui/yes_no_box.h"
#include "platform/platform.h"
#include "widgets/alt_keys.h"
#include "widgets/kept_settings.h"
#include "widgets/save_text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr QPoint designed_position{192, 124};
constexpr QSize designed_frame_size{373, 552};

// "MS Sans Serif" at 8 points where it is installed, otherwise the desktop's
// sans serif at 8 points.
const QString designed_family = QStringLiteral("MS Sans Serif");

QFont window_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({designed_family, font.family()});
    font.setPointSize(8);
    return font;
}

// The face the controls draw their text in: the window font, less the
// designed family where it is not installed. Text laid out in a family that
// is missing has fontconfig sort a fallback list for it first, at a cost that
// start-up would pay for nothing.
QFont text_font(const QFont& window) {
    static const bool designed_installed = QFontDatabase::families().contains(designed_family);
    if (designed_installed) return window;
    QFont font = window;
    QStringList families = font.families();
    families.removeAll(designed_family);
    font.setFamilies(families);
    return font;
}

// The layout is designed for a text height of 13 pixels; with another
// desktop font the controls scale with it, the window's outer size does not.
constexpr int designed_text_height = 13;

int scaled(int pixels, int text_height) {
    return (pixels * text_height + designed_text_height / 2) / designed_text_height;
}

template <typename W>
W* place(W* widget, int left, int top, int width, int height) {
    widget->setFont(text_font(widget->parentWidget()->font()));
    const int h = QFontMetrics(widget->font()).height();
    widget->setGeometry(scaled(left, h), scaled(top, h), scaled(width, h), scaled(height, h));
    return widget;
}

// Every line edit lays out its text once in the application's font while it
// is being made, before it takes the font of its window. With the controls'
// font as the application's for that while, that first layout uses the face
// they draw in, instead of loading it once more at the desktop's size, which
// nothing in the window draws in. QGuiApplication's own setter keeps the
// widgets' per-class fonts and sends no change events; the controls take
// their font from the window, not from the application.
class controls_font_while_made {
public:
    explicit controls_font_while_made(const QFont& controls) : application_(QGuiApplication::font()) {
        QGuiApplication::setFont(controls);
    }
    ~controls_font_while_made() { QGuiApplication::setFont(application_); }
    controls_font_while_made(const controls_font_while_made&) = delete;
    controls_font_while_made& operator=(const controls_font_while_made&) = delete;

private:
    QFont application_;
};

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Labels take the width of their text, as the designed widths were taken
// from the text in the designed font. Each is its field's (form_fields).
QLabel* label(QWidget* parent, std::string_view control, int left, int top, int /*designed width*/, int height) {
    auto* l = place(new QLabel(text_of(dz::form_field_of(control).label), parent), left, top, 0, height);
    l->resize(l->fontMetrics().horizontalAdvance(l->text()), l->height());
    return l;
}

// Every label must be read whole before the input column. A desktop sans
// wider than the designed font (DejaVu Sans is) would run the longest labels
// under the controls, so those set their letters a little closer. Spacing is
// applied when the text is laid out, on the window font's own glyphs: unlike
// a condensed face it builds no second font engine, which start-up would pay
// for in fontconfig and FreeType.
constexpr int input_column = 240;
constexpr int label_gap = 4;

void tighten_cramped_labels(const std::initializer_list<QLabel*> labels) {
    const auto room = [](const QLabel* l) {
        return scaled(input_column - label_gap, l->fontMetrics().height()) - l->x();
    };
    std::vector<QLabel*> cramped;
    qreal closer = 0;  // pixels taken from each letter's advance
    for (QLabel* l : labels) {
        const qsizetype gaps = l->text().size() - 1;
        if (l->width() <= room(l) || gaps <= 0) continue;
        cramped.push_back(l);
        closer = std::max(closer, static_cast<qreal>(l->width() - room(l)) / static_cast<qreal>(gaps));
    }
    if (cramped.empty()) return;

    QFont tight = cramped.front()->font();
    const auto fits = [&] {
        const QFontMetrics metrics(tight);
        return std::all_of(cramped.begin(), cramped.end(),
                           [&](const QLabel* l) { return metrics.horizontalAdvance(l->text()) <= room(l); });
    };
    // Advances are whole pixels after layout, so the first guess may fall a
    // pixel short; a tenth of a pixel more a step.
    for (int step = 0; step < 20; ++step) {
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -(closer + 0.1 * step));
        if (fits()) break;
    }
    for (QLabel* l : cramped) {
        l->setFont(tight);
        l->resize(l->fontMetrics().horizontalAdvance(l->text()), l->height());
    }
}

// Its longest text shown whole in the field's designed width: "1.555" in
// the booster's 33 pixels. The text margins give up their room first, then
// the font a point at a time; the geometry stays as designed.
void fit_longest_text(QLineEdit* e) {
    const QString longest(e->maxLength(), QLatin1Char('0'));  // digits are the widest characters typed
    // The frame, Qt's own 2-pixel margin each side and the cursor.
    const auto room = [e] {
        const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        const QMargins margins = e->textMargins();
        return e->width() - 2 * frame - 4 - 1 - margins.left() - margins.right();
    };
    if (e->fontMetrics().horizontalAdvance(longest) <= room()) return;
    e->setTextMargins(-2, 0, -2, 0);
    QFont font = e->font();
    while (e->fontMetrics().horizontalAdvance(longest) > room() && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        e->setFont(font);
    }
}

// A field with its default text and length limit.
QLineEdit* edit(QWidget* parent, std::string_view control, int left, int top, int width) {
    const dz::form_field& field = dz::form_field_of(control);
    auto* e = place(new QLineEdit(text_of(field.default_text), parent), left, top, width, 21);
    e->setObjectName(text_of(field.control));
    e->setMaxLength(field.max_length);
    fit_longest_text(e);
    return e;
}

yes_no_box* choice(QWidget* parent, std::string_view control, int left, int top) {
    const dz::form_field& field = dz::form_field_of(control);
    auto* box = place(new yes_no_box(parent), left, top, 49, 21);
    box->setObjectName(text_of(field.control));
    box->setEditText(text_of(field.default_text));
    // A text that reads as No without being "No" ("yes" from a lower-case
    // y) says so where the pointer and a screen reader find it.
    QObject::connect(box, &QComboBox::editTextChanged, box, [box](const QString& text) {
        const std::string note = dz::yes_no_note(text.toStdString());
        const QString said = note.empty() ? QString() : QStringLiteral("\u201C%1\u201D %2").arg(text, text_of(note));
        box->setToolTip(said);
        box->setAccessibleDescription(said);
    });
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int left, int top) {
    auto* b = place(new push_button(QString::fromLatin1(text), parent), left, top, 75, 25);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    b->setDefault(false);
    return b;
}

}  // namespace

TForm1::TForm1(const std::string& report_directory, QWidget* parent) : QWidget(parent), report_file_(report_directory) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dadavu Ziri"));
    // Controls are made in the face they draw in; the window takes its
    // designed font once they all have theirs (see text_font()).
    setFont(text_font(window_font()));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    // In declaration order, which is also the stacking order.
    std::optional<controls_font_while_made> made_in_controls_font(std::in_place, font());
    Label1 = label(this, "fileoutput", 8, 8, 122, 13);
    fileoutput = choice(this, "fileoutput", 240, 8);
    cancel = button(this, "cancel", "Cancel", 96, 296);
    Label2 = label(this, "standardlot", 8, 40, 208, 13);
    standardlot = choice(this, "standardlot", 240, 40);
    Label3 = label(this, "numpairs", 8, 72, 149, 13);
    numpairs = edit(this, "numpairs", 240, 72, 25);
    Label4 = label(this, "startlot", 8, 104, 117, 13);
    startlot = edit(this, "startlot", 240, 104, 33);
    Label5 = label(this, "booster", 8, 136, 56, 13);
    booster = edit(this, "booster", 240, 136, 33);
    Label6 = label(this, "pipstarter", 8, 168, 82, 13);
    pipstarter = edit(this, "pipstarter", 240, 168, 25);
    Label7 = label(this, "maxorders", 8, 200, 78, 13);
    maxorders = edit(this, "maxorders", 240, 200, 25);
    Label8 = label(this, "accountleverage", 8, 232, 122, 13);
    accountleverage = edit(this, "accountleverage", 240, 232, 33);
    Label9 = label(this, "safetynet", 8, 264, 219, 13);
    tighten_cramped_labels({Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9});
    safetynet = edit(this, "safetynet", 240, 264, 33);
    calculate = button(this, "calculate", "Calculate", 8, 296);
    notes = place(new notes_memo(this), 8, 336, 337, 169);
    notes->setObjectName(QStringLiteral("notes"));
    made_in_controls_font.reset();

    QWidget* const tab_order[] = {fileoutput, cancel,    standardlot,     numpairs,  startlot,  booster,
                                  pipstarter, maxorders, accountleverage, safetynet, calculate, notes};
    for (std::size_t i = 1; i < std::size(tab_order); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);

    connect(calculate, &QPushButton::clicked, this, &TForm1::calculateClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::cancelClick);

    // What a screen reader announces for each input is the label before it.
    const std::pair<QLabel*, QWidget*> described[] = {
        {Label1, fileoutput}, {Label2, standardlot}, {Label3, numpairs},        {Label4, startlot},  {Label5, booster},
        {Label6, pipstarter}, {Label7, maxorders},   {Label8, accountleverage}, {Label9, safetynet},
    };
    for (const auto& [l, input] : described) {
        l->setBuddy(input);
        input->setAccessibleName(l->text());
    }
    notes->setAccessibleName(QStringLiteral("report"));

    ladder_action = new QAction(QStringLiteral("Ladder table and chart…"), this);
    ladder_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    save_report_action = new QAction(QStringLiteral("Save report as…"), this);
    save_report_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* a : {ladder_action, save_report_action}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    instrument_action = new QAction(QStringLiteral("Instrument and account…"), this);
    instrument_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    instrument_action->setShortcutContext(Qt::WindowShortcut);
    addAction(instrument_action);
    connect(ladder_action, &QAction::triggered, this, &TForm1::show_ladder_window);
    connect(save_report_action, &QAction::triggered, this, &TForm1::save_report_as);
    connect(instrument_action, &QAction::triggered, this, &TForm1::choose_instrument);
    help_action = new QAction(QStringLiteral("Help…"), this);
    help_action->setShortcut(QKeySequence::HelpContents);
    help_action->setShortcutContext(Qt::WindowShortcut);
    addAction(help_action);
    connect(help_action, &QAction::triggered, this, [this] { show_help(QApplication::activeWindow()); });
    auto* apart = new QAction(this);
    apart->setSeparator(true);
    notes->set_menu_actions({instrument_action, apart, ladder_action, save_report_action});

    setFont(window_font());
    move(designed_position);
    resize(designed_frame_size);  // the frame is added once the window is shown
    calc_.emplace(dz::window_places, dz::money_settings_from_environment(), &report_file_);
    ladder_factory_ = load_ladder_window;
    // In every window of the program, the ladder's and the dialogs too.
    QApplication::instance()->installEventFilter(new alt_keys_type_nothing(this));
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    calc_->open();
    show_notes();
}

bool TForm1::event(QEvent* event) {
    // Once the application's font has been set, even back to what it was, Qt
    // no longer reads it from the desktop when the desktop's theme changes;
    // the window reads it instead, for the dialogs and the ladder window.
    if (event->type() == QEvent::ThemeChange)
        QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_once_) return;
    shown_once_ = true;
    fileoutput->setFocus(Qt::TabFocusReason);
    fileoutput->lineEdit()->selectAll();
    // Frame margins are known only once the window manager has framed the window.
    frame_timer_.setSingleShot(true);
    frame_timer_.setInterval(50);
    connect(&frame_timer_, &QTimer::timeout, this, &TForm1::fit_frame);
    QMetaObject::invokeMethod(this, "fit_frame", Qt::QueuedConnection);
}

void TForm1::fit_frame() {
    const QSize margins = frameGeometry().size() - geometry().size();
    if (margins.isEmpty()) {
        // The window manager frames a window a moment after it is mapped:
        // ask again for a while; without one, there is no frame to fit.
        if (frame_checks_left_-- > 0) frame_timer_.start();
        return;
    }
    resize(designed_frame_size - margins);
    // Its place is the designed one where the whole window fits there; on a
    // smaller screen it moves up and left just enough to be seen whole.
    const QRect available = screen()->availableGeometry();
    const QRect outer(frameGeometry().topLeft(), designed_frame_size);
    const int dx = std::min(0, available.right() - outer.right());
    const int dy = std::min(0, available.bottom() - outer.bottom());
    if (dx != 0 || dy != 0)
        move(std::max(available.left(), outer.left() + dx), std::max(available.top(), outer.top() + dy));
}

std::string TForm1::control_text(std::string_view control) const {
    const auto text_of = [&]() -> QString {
        if (control == "fileoutput") return fileoutput->currentText();
        if (control == "standardlot") return standardlot->currentText();
        const auto* e = findChild<QLineEdit*>(
            QString::fromLatin1(control.data(), static_cast<qsizetype>(control.size())), Qt::FindDirectChildrenOnly);
        return e ? e->text() : QString();
    };
    return text_of().toStdString();
}

void TForm1::show_notes() {
    notes->clear();
    for (const std::string& line : calc_->notes())
        notes->append_line(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

void TForm1::calculateClick() {
    // A failure must not cross Qt's event loop; the run has already closed
    // the file, and the next run starts afresh.
    dz::form_texts texts;
    for (const dz::form_field& field : dz::form_fields) texts.emplace(field.control, control_text(field.control));
    dz::run_outcome outcome{};
    try {
        outcome = calc_->calculate(texts);
    } catch (const dz::report_file_error& e) {
        if (calc_->run_wrote_notes()) show_notes();  // what the run wrote before the file failed
        const QString message = QString::fromStdString(dz::error_box_text(e.what()));
        run_unfinished(message);
        show_error_box(message);
        return;
    }
    show_notes();
    // The report now is this run's, in the instrument and money it was made in.
    report_has_figures_ = outcome == dz::run_outcome::completed;
    notes->setToolTip(QString());
    if (outcome != dz::run_outcome::completed) {
        run_unfinished(QString::fromStdString(dz::refusal_line(*calc_->refusal())));
        return;
    }
    unfinished_.clear();
    if (ladder_) ladder_->show_run();
}

const dz::desktop_currency& TForm1::desktop_currency() {
    if (!desktop_currency_) desktop_currency_ = dz::desktop_currency_from_environment();
    return *desktop_currency_;
}

void TForm1::set_instrument(std::optional<dz::instrument> traded) {
    instrument_texts_.reset();
    const dz::money_settings money =
        dz::account_money(calc_->typed_format(), desktop_currency(), traded ? traded->account_currency : std::string());
    calc_->set_instrument(std::move(traded), money);
    if (ladder_) ladder_->money_changed();
    // The report keeps the figures it was made with; its tip says why they
    // are not in the new instrument's money yet.
    if (report_has_figures_)
        notes->setToolTip(QStringLiteral(
            "The instrument or the money format has changed since this report: it applies from the next Calculate."));
}

void TForm1::choose_instrument() {
    instrument_dialog dialog(calc_->traded(), dz::reads_as_yes(standardlot->currentText().toStdString()),
                             calc_->typed_format(), desktop_currency(), this);
    // The texts as they were typed, not the figures read from them again.
    if (calc_->traded() && instrument_texts_) dialog.show_texts(*instrument_texts_);
    // Where the user left it, on a screen like this one.
    QSettings settings = kept_settings();
    const QString kept_as = QStringLiteral("instrument_dialog");
    if (const std::optional<QRect> kept = kept_geometry(settings, kept_as, screen()->availableGeometry()))
        dialog.setGeometry(*kept);
    const int answer = dialog.exec();
    keep_geometry(settings, kept_as, dialog);
    if (answer != QDialog::Accepted) return;
    set_instrument(dialog.chosen());
    if (dialog.chosen()) instrument_texts_ = dialog.texts();
}

void TForm1::run_unfinished(const QString& why) {
    unfinished_ = why;
    if (ladder_) ladder_->show_unfinished_run(why);
}

void TForm1::show_ladder_window() {
    if (!ladder_) {
        QString failure;
        ladder_ = ladder_factory_(*calc_, failure);
        if (!ladder_) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("The ladder window could not be opened: %1").arg(failure));
            return;
        }
        // The survival map's "Use these settings": typed into the fields, then
        // Calculate; max orders too, so that the run is the ladder the cell describes.
        ladder_->set_settings_handler(
            [this](const QString& booster_text, const QString& pipstarter_text, const QString& maxorders_text) {
                booster->setText(booster_text);
                pipstarter->setText(pipstarter_text);
                maxorders->setText(maxorders_text);
                calculate->click();
            });
        // Save report, Instrument and Help from the ladder window too.
        ladder_->widget()->addActions({save_report_action, instrument_action, help_action});
        ladder_->show_run();
        if (!unfinished_.isEmpty()) ladder_->show_unfinished_run(unfinished_);
    }
    QWidget* w = ladder_->widget();
    // The first time: where the user left it on the last run, or on the
    // screen, beside the main window where it fits.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (!w->isVisible() && !ladder_placed_ && !ladder_->place_as_kept(frame)) {
        const QRect available = screen()->availableGeometry();
        const QRect placed = placed_beside(outer, w->size(), available, frame, ladder_->least_width());
        w->resize(placed.width() - frame.left() - frame.right(), placed.height() - frame.top() - frame.bottom());
        w->move(placed.topLeft());
    }
    ladder_placed_ = true;
    w->show();
    w->raise();
    w->activateWindow();
}

QByteArray TForm1::report_text() const {
    QString text = notes->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    return text.toUtf8();
}

void TForm1::save_report_as() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save report as"),
                                                      QDir::home().filePath(QStringLiteral("DadavuZiri-report.txt")),
                                                      QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) return;
    if (const std::optional<QString> failure = save_text_file(path, QByteArray::fromStdString(calc_->saved_report())))
        QMessageBox::warning(this, QStringLiteral("Save report as"), *failure);
}

void TForm1::cancelClick() { close(); }

void TForm1::show_error_box(const QString& message) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString title = QString::fromStdString(dz::application_title(program.toStdString()));
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("error_box"));
    box.exec();
}
