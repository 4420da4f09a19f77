// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/history_view.h"

#include "calculator/calculator.h"

#include "ladder/grip_splitter.h"
#include "ladder/history_bars.h"
#include "ladder/history_chart.h"
#include "ladder/history_reading.h"
#include "ladder/history_table_model.h"
#include "ladder/page_parts.h"
#include "ladder/path_view.h"
#include "ladder/setting_fields.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

namespace {

// The progress bar's steps, whatever the file's length.
constexpr int progress_steps = 1000;
// Its repaints while a file is read: 20 a second.
constexpr int progress_interval_ms = 50;

}  // namespace

// Reads a price file in the background and shows its replay as words, two charts and a table.
// open_file puts a history_reading in reading_; a timer polls it for the progress bar, and its
// done signal leads to reading_done, which hands the file to the calculator and calls
// update_history to draw. update_history in turn opens the file again when the calculator needs it
// read anew. shown_path_ and failure_ hold the outcome of the last reading that ran to its end; a
// cancelled one leaves both as they were.
history_view::history_view(dz::calculator& calc, path_view* path, QWidget* parent)
    : QWidget(parent), calc_(&calc), path_page_(path) {
    open_button = new QPushButton(QStringLiteral("Open price file…"), this);
    open_button->setObjectName(QStringLiteral("open_price_file"));
    // In a dialog an auto-default button would take an Enter pressed in one of the fields.
    open_button->setAutoDefault(false);
    open_button->setToolTip(QStringLiteral("Ctrl+O: a terminal's export of bars, prices or quotes, as CSV"));
    auto* open_action = new QAction(QStringLiteral("Open price file…"), this);
    open_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open_action->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works once the action belongs to a widget; its window context lets Ctrl+O work
    // wherever in the window the focus is.
    addAction(open_action);
    connect(open_action, &QAction::triggered, this, &history_view::choose_file);
    connect(open_button, &QPushButton::clicked, this, &history_view::choose_file);
    file_label = new QLabel(this);
    file_label->setObjectName(QStringLiteral("price_file"));
    file_label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    fields = new setting_fields("history", calc, this);

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("history_progress"));
    progress->setAccessibleName(QStringLiteral("reading the price file"));
    progress->setRange(0, progress_steps);
    cancel_button = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_button->setObjectName(QStringLiteral("cancel_reading"));
    cancel_button->setAutoDefault(false);
    connect(cancel_button, &QPushButton::clicked, this, &history_view::cancel);
    progress->hide();
    cancel_button->hide();
    progress_timer_ = new QTimer(this);
    progress_timer_->setInterval(progress_interval_ms);
    connect(progress_timer_, &QTimer::timeout, this, &history_view::show_progress);

    words = words_label(QStringLiteral("history_words"), this);

    chart = new history_chart(this);
    chart->setObjectName(QStringLiteral("history_chart"));
    chart->setAccessibleName(
        QStringLiteral("history chart: the balance and the equity through time, and the "
                       "stop-outs"));
    chart->setMinimumSize(280, 240);
    bars = new history_bars(this);
    bars->setObjectName(QStringLiteral("history_bars"));
    bars->setAccessibleName(
        QStringLiteral("history bars: take-profits by the deepest order reached, and the "
                       "stop-outs"));
    bars->setMinimumSize(260, 240);
    // The charts take no keyboard focus, so Tab passes over them.
    for (QWidget* drawn : {static_cast<QWidget*>(chart), static_cast<QWidget*>(bars)})
        drawn->setFocusPolicy(Qt::NoFocus);
    charts_split_ = new grip_splitter(Qt::Horizontal, this);
    charts_split_->setObjectName(QStringLiteral("history_charts_split"));
    charts_split_->addWidget(chart);
    charts_split_->addWidget(bars);
    charts_split_->setChildrenCollapsible(false);
    charts_split_->setStretchFactor(0, 3);
    charts_split_->setStretchFactor(1, 2);
    chart_placeholder = chart_placeholder_label(QStringLiteral("history_chart_placeholder"), QString(), this);
    chart_area = new QStackedWidget(this);
    // A stacked widget starts with the first page added, so the placeholder shows until
    // update_history has a chart to draw.
    chart_area->addWidget(chart_placeholder);
    chart_area->addWidget(charts_split_);

    model = new history_table_model(calc, this);
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("history_table"));
    table->setAccessibleName(QStringLiteral("baskets of the replay, one a row"));
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->verticalHeader()->hide();
    // The vertical header sets the row heights even while hidden: one line of text and 6 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    split_ = new grip_splitter(Qt::Vertical, this);
    split_->setObjectName(QStringLiteral("history_split"));
    split_->addWidget(chart_area);
    split_->addWidget(table);
    split_->setChildrenCollapsible(false);
    split_->setStretchFactor(0, 3);
    split_->setStretchFactor(1, 2);

    auto* file_row = new QHBoxLayout;
    file_row->addWidget(open_button);
    file_row->addWidget(file_label, 1);
    auto* reading_row = new QHBoxLayout;
    reading_row->addWidget(progress, 1);
    reading_row->addWidget(cancel_button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file_row);
    layout->addLayout(fields->layout());
    layout->addLayout(reading_row);
    layout->addWidget(words);
    layout->addWidget(split_, 1);

    // An edit in this page's fields redraws at once. A change on the path's page may come while
    // this page is hidden; it is then skipped, and showEvent catches up.
    connect(fields, &setting_fields::edited, this, &history_view::update_history);
    connect(path_page_, &path_view::changed, this, &history_view::update_when_shown);
}

// Destroying reading_ cancels a reading under way and waits for its thread, so the thread does not
// outlive the page.
history_view::~history_view() = default;

// open_file sets reading_; cancel and reading_done clear it, so the pointer itself is the state.
bool history_view::reading() const { return reading_ != nullptr; }

void history_view::update_when_shown() {
    // A hidden page is drawn as it is shown.
    if (isVisible()) update_history();
}

void history_view::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The odds' fields may have changed while the page was hidden.
    update_history();
}

// The dialog starts at the file shown, or in the home directory when there is none. Dismissed, it
// returns an empty name and nothing changes.
void history_view::choose_file() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open price file"), shown_path_.isEmpty() ? QDir::homePath() : shown_path_,
        QStringLiteral("Price files (*.csv *.txt *.tsv *.prn);;All files (*)"));
    if (!chosen.isEmpty()) open_file(chosen);
}

void history_view::open_file(const QString& path) {
    if (reading_) reading_->cancel();
    // The reading's destructor waits for its thread, so the old reading has ended before another
    // begins.
    reading_.reset();
    path_page_->current_path();  // its fields handed to the calculator
    const QString name = QFileInfo(path).fileName();
    // If the call to current_path() began a reading through this page's own update, the assignment
    // destroys that one, and the file asked for here wins.
    reading_ = std::make_unique<history_reading>(path, calc_->history_reading(name.toStdString()));
    connect(reading_.get(), &history_reading::done, this, &history_view::reading_done);
    progress->setValue(0);
    // arg() fills in %1 and leaves %p, which the bar replaces with its percentage.
    progress->setFormat(QStringLiteral("reading %1: %p%").arg(name));
    progress->show();
    cancel_button->show();
    progress_timer_->start();
    reading_->start();
}

void history_view::show_progress() {
    if (!reading_) return;
    // At least 1, so that an empty file does not divide by zero; the bytes are capped at the size
    // in case the file has grown since it was measured.
    const std::uint64_t size = std::max<std::uint64_t>(reading_->size(), 1);
    const std::uint64_t done = std::min(reading_->bytes_read(), size);
    // Multiplied before dividing, as the integer quotient alone would stay 0 until the end: 524288
    // of 2097152 bytes give 524288 * 1000 / 2097152 = 250, a quarter of the bar.
    progress->setValue(static_cast<int>(done * progress_steps / size));
}

void history_view::cancel() {
    if (!reading_) return;
    // The thread stops within a chunk; what it read is dropped, and the
    // file shown before stays.
    reading_->cancel();
    // The queued done signal goes with the reading, so reading_done does not run for it.
    reading_.reset();
    progress_timer_->stop();
    progress->hide();
    cancel_button->hide();
    // Sent after a cancel and after a failure too: it tells that the reading is over, not that a
    // file was read.
    emit read();
}

void history_view::reading_done() {
    if (!reading_) return;
    // Moved out before anything is drawn: update_history returns early while reading_ is set.
    std::unique_ptr<history_reading> done = std::move(reading_);
    progress_timer_->stop();
    progress->hide();
    cancel_button->hide();
    if (done->cancelled()) return;
    // An empty value here also clears the failure of an earlier file.
    failure_ = done->failure();
    if (failure_) {
        calc_->forget_history();
        // With no path kept, update_history does not try the failed file again.
        shown_path_.clear();
    } else {
        std::unique_ptr<dz::history_file> file = done->take_file();
        calc_->show_history(*file);
        shown_path_ = done->path();
    }
    const QString name = QFileInfo(done->path()).fileName();
    file_label->setText(QDir::toNativeSeparators(done->path()));
    // The name goes in front, as in "prices.csv: reason", since this text stands alone in the
    // words and in the placeholder.
    if (failure_) *failure_ = name + QStringLiteral(": ") + *failure_;
    update_history();
    emit read();
}

void history_view::update_history() {
    // The path's page drawn first where it waited: its change draws this
    // page again, from inside this call, which may begin a reading.
    path_page_->current_path();
    if (reading_) return;  // shown when the reading ends
    // The reading runs on its own thread, so there is nothing to draw yet; reading_done calls this
    // method again when it ends.
    if (calc_->history_needs_reading() && !shown_path_.isEmpty()) {
        open_file(shown_path_);
        return;
    }
    // Ahead of the returns below, so the table follows the calculator even where no chart can be
    // drawn.
    model->refresh();
    if (failure_) {
        words->setText(*failure_);
        chart_placeholder->setText(*failure_);
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    const dz::view_words& said = calc_->history_words();
    words->setText(text_of_lines(said.lines));
    const std::optional<dz::history_chart_model> drawn = calc_->history_chart();
    // Without a chart the placeholder gives the calculator's reason; the words above it are set
    // either way.
    if (!drawn) {
        chart_placeholder->setText(text_of(said.why_empty));
        chart_area->setCurrentWidget(chart_placeholder);
        return;
    }
    chart->set_chart(*drawn);
    bars->set_chart(*drawn);
    chart_area->setCurrentWidget(charts_split_);
}
