// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/ladder_window.h"

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "analysis/survival_odds.h"
#include "calculator/views.h"
#include "core/fields.h"
#include "core/ladder.h"
#include "core/local_number.h"
#include "core/run.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/survival_text.h"
#include "ladder/grip_splitter.h"
#include "ladder/history_bars.h"
#include "ladder/history_chart.h"
#include "ladder/history_view.h"
#include "ladder/ladder_chart.h"
#include "ladder/ladder_model.h"
#include "ladder/ladder_table_view.h"
#include "ladder/odds_chart.h"
#include "ladder/odds_view.h"
#include "ladder/page_parts.h"
#include "ladder/path_chart.h"
#include "ladder/path_view.h"
#include "ladder/setting_fields.h"
#include "ladder/survival_map_view.h"
#include "ladder/table_columns.h"
#include "ladder/window_shortcuts.h"
#include "widgets/kept_settings.h"
#include "widgets/save_text.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>
#include <string_view>
#include <utility>

namespace {

const QString before_any_run =
    QStringLiteral("Press Calculate in the main window first: this window shows the ladder of the last completed run.");

}  // namespace

namespace {
const QString kept_group = QStringLiteral("ladder_window");
}  // namespace

ladder_window::ladder_window(dz::calculator& calc, QWidget* parent) : QWidget(parent, Qt::Window), calc_(calc) {
    setObjectName(QStringLiteral("ladder_window"));
    setWindowTitle(QStringLiteral("Dadavu Ziri ladder"));
    // Closing the main window ends the program, whatever this window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 640);
    fitted_width_ = width();
    fitted_height_ = height();

    notice = new QLabel(before_any_run, this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    inputs = new QLabel(this);
    inputs->setObjectName(QStringLiteral("inputs"));
    inputs->setWordWrap(true);
    inputs->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model = new ladder_model(calc_, this);
    table = new ladder_table_view(this);
    table->setObjectName(QStringLiteral("ladder_table"));
    table->setModel(model);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->setAccessibleName(QStringLiteral("ladder table"));
    // Tab leaves the table for the next control; the arrows walk its cells.
    table->setTabKeyNavigation(false);
    table->viewport()->installEventFilter(this);  // the spare width shared out as it changes
    chart = new ladder_chart(calc_, this);
    chart->setObjectName(QStringLiteral("ladder_chart"));
    chart->setAccessibleName(QStringLiteral("ladder chart: total equity required and lot by level"));
    chart->setMinimumHeight(220);
    // Until a run completes there is nothing to plot: the chart's place says
    // what the notice says, rather than showing empty axes.
    chart_placeholder = chart_placeholder_label(QStringLiteral("chart_placeholder"), before_any_run, this);
    chart_area = new QStackedWidget(this);
    chart_area->addWidget(chart_placeholder);
    chart_area->addWidget(chart);

    survival_page = new QWidget(this);
    survival_view = new survival_map_view(calc_, survival_page);
    survival_view->setObjectName(QStringLiteral("survival_map"));
    survival_words = words_label(QStringLiteral("survival_words"), survival_page);
    use_settings = new QPushButton(QStringLiteral("&Use these settings"), survival_page);
    use_settings->setObjectName(QStringLiteral("use_settings"));
    use_settings->setAutoDefault(false);
    use_settings->setToolTip(
        QStringLiteral("Runs the main window with this booster, this pipstarter and the orders the balance carries "
                       "there as max orders (Enter on the map)"));
    map_fields = new setting_fields("survival", calc_, survival_page);
    colour_by = map_fields->list("colour_by");
    colour_by->setToolTip(text_of(calc_.colour_by_odds_tip()));
    auto* words_row = new QHBoxLayout;
    words_row->addWidget(survival_words, 1);
    words_row->addWidget(use_settings, 0, Qt::AlignTop);
    auto* survival_layout = new QVBoxLayout(survival_page);
    survival_layout->addLayout(map_fields->layout());
    survival_layout->addWidget(survival_view, 1);
    survival_layout->addLayout(words_row);
    connect(survival_view, &survival_map_view::selection_changed, this, &ladder_window::describe_selected_cell);
    connect(survival_view, &survival_map_view::cell_chosen, this, &ladder_window::use_selected_settings);
    connect(use_settings, &QPushButton::clicked, this, &ladder_window::use_selected_settings);

    views = new QTabWidget(this);
    views->setObjectName(QStringLiteral("views"));
    path_page = new path_view(calc_, this);
    // The balance's last answer is the broker's stop-out, which follows the path's fields.
    connect(path_page, &path_view::changed, this, &ladder_window::show_answers);
    path_page->setObjectName(QStringLiteral("price_path"));
    connect(path_page, &path_view::short_of_width, this,
            [this](int pixels) { widen_to(width() + pixels, screen()->availableGeometry().width()); });
    odds_page = new odds_view(calc_, path_page, this);
    odds_page->setObjectName(QStringLiteral("odds"));
    history_page = new history_view(calc_, path_page, this);
    history_page->setObjectName(QStringLiteral("history"));
    // The tabs as the core lists its views.
    const std::map<std::string_view, QWidget*> pages{{"chart", chart_area},
                                                     {"survival", survival_page},
                                                     {"path", path_page},
                                                     {"odds", odds_page},
                                                     {"history", history_page}};
    for (const dz::view_entry& view : dz::views()) views->addTab(pages.at(view.id), text_of(view.title));
    views->setDocumentMode(true);
    // Alt+M (or a click on the tab) puts the keys on the map, for the arrows and Enter.
    connect(views, &QTabWidget::currentChanged, this, [this](int shown) {
        take_width_of_shown_tab(shown);
        if (views->currentWidget() != survival_page) return;
        survival_view->setFocus(Qt::TabFocusReason);
        // The pages' settings may have changed while the map was hidden, and
        // its words with them (a shape set or not): the calculator works the
        // map out again only where they changed it.
        update_survival_map();
    });
    connect(colour_by, &QComboBox::currentIndexChanged, this, &ladder_window::update_map_odds);
    split = new grip_splitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("ladder_split"));
    split->addWidget(table);
    split->addWidget(views);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    // The table scrolls; the chart needs the height for its axes' titles.
    split->setSizes({2, 3});
    connect(split, &QSplitter::splitterMoved, this, [this] { room_divided_by_user_ = true; });

    auto* balance_label = new QLabel(QStringLiteral("&balance"), this);
    balance = new QLineEdit(this);
    balance->setObjectName(QStringLiteral("balance"));
    balance->setPlaceholderText(QStringLiteral("your account balance"));
    balance->setAccessibleName(QStringLiteral("balance"));
    balance_label->setBuddy(balance);
    export_button = new QPushButton(QStringLiteral("Export CSV…"), this);
    export_button->setObjectName(QStringLiteral("export_csv"));
    export_button->setAutoDefault(false);
    auto* export_action = new QAction(QStringLiteral("Export CSV…"), this);
    export_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    export_action->setShortcutContext(Qt::WindowShortcut);
    addAction(export_action);
    connect(export_action, &QAction::triggered, this, &ladder_window::export_csv);
    connect(export_button, &QPushButton::clicked, this, &ladder_window::export_csv);
    export_button->setToolTip(QStringLiteral("Ctrl+E"));

    // Its lines grow with a pair and a balance: they wrap rather than widen the window.
    answers = words_label(QStringLiteral("answers"), this);
    answers->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* balance_row = new QHBoxLayout;
    balance_row->addWidget(balance_label);
    balance_row->addWidget(balance, 1);
    // Where the last export went, beside the button that made it.
    exported = new QLabel(this);
    exported->setObjectName(QStringLiteral("exported"));
    exported->setTextInteractionFlags(Qt::TextSelectableByMouse);
    exported->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balance_row->addStretch(1);
    balance_row->addWidget(exported, 1);
    balance_row->addWidget(export_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(inputs);
    // On a screen too short for the table and the views, they scroll, and
    // the balance and its answers stay in sight beneath them.
    upper = new QScrollArea(this);
    upper->setObjectName(QStringLiteral("upper"));
    upper->setFrameShape(QFrame::NoFrame);
    upper->setWidgetResizable(true);
    upper->setMinimumHeight(160);
    upper->setWidget(split);
    // The area only scrolls: Tab goes past it to the controls inside, which
    // show their focus, and the charts are read, not operated.
    upper->setFocusPolicy(Qt::NoFocus);
    for (QWidget* drawn : {static_cast<QWidget*>(chart), static_cast<QWidget*>(path_page->chart),
                           static_cast<QWidget*>(odds_page->chart), static_cast<QWidget*>(history_page->chart),
                           static_cast<QWidget*>(history_page->bars)})
        drawn->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(upper, 1);
    take_width_of_shown_tab(views->currentIndex());
    layout->addLayout(balance_row);
    layout->addWidget(answers);

    // Export, and the main window's Save report and Instrument, wherever the focus is.
    give_window_shortcuts_first(this, {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_S),
                                       QKeySequence(Qt::CTRL | Qt::Key_I)});

    connect(balance, &QLineEdit::textChanged, this, &ladder_window::balance_edited);
    export_button->setEnabled(false);
    restore_state();
    balance_edited();
    fit_columns(screen()->availableGeometry().width());  // the headers read whole before any run
}

ladder_window::~ladder_window() { keep_state(); }

// Every field and list of the settings' table the pages hold.
QList<QLineEdit*> ladder_window::kept_fields() const {
    QList<QLineEdit*> fields{balance};
    for (const setting_fields* page : {map_fields, path_page->fields, odds_page->fields, history_page->fields})
        for (QLineEdit* field : page->kept_lines()) fields << field;
    return fields;
}

QList<QComboBox*> ladder_window::kept_lists() const {
    QList<QComboBox*> lists;
    for (const setting_fields* page : {map_fields, path_page->fields, odds_page->fields, history_page->fields})
        for (QComboBox* list : page->kept_lists()) lists << list;
    return lists;
}

void ladder_window::keep_state() const {
    QSettings settings = kept_settings();
    for (const QLineEdit* field : kept_fields()) keep_field(settings, kept_group, *field);
    for (const QComboBox* list : kept_lists()) keep_field(settings, kept_group, *list);
    for (const grip_splitter* splitter : findChildren<grip_splitter*>()) splitter->keep(settings, kept_group);
    if (!shown_) return;
    keep_geometry(settings, kept_group, *this);
    // A size the window gave itself, rather than one the user dragged it to,
    // may grow again for a wider or deeper ladder.
    settings.setValue(kept_group + QStringLiteral("/own_width"), width() == fitted_width_);
    settings.setValue(kept_group + QStringLiteral("/own_height"), height() == fitted_height_);
}

void ladder_window::restore_state() {
    QSettings settings = kept_settings();
    for (QLineEdit* field : kept_fields()) restore_field(settings, kept_group, *field);
    for (QComboBox* list : kept_lists()) restore_field(settings, kept_group, *list);
    for (grip_splitter* splitter : findChildren<grip_splitter*>()) splitter->restore(settings, kept_group);
    room_divided_by_user_ = split->moved_by_user();
}

QRect ladder_window::outer_geometry() const {
    return isVisible() ? frameGeometry() : geometry().marginsAdded(expected_frame_);
}

bool ladder_window::place_as_kept(const QMargins& frame) {
    expected_frame_ = frame;
    QSettings settings = kept_settings();
    const std::optional<QRect> kept = kept_geometry(settings, kept_group, screen()->availableGeometry());
    if (!kept) return false;
    setGeometry(*kept);
    // A size the user chose stays theirs: the window no longer fits itself to its runs.
    fitted_width_ = settings.value(kept_group + QStringLiteral("/own_width")).toBool() ? width() : -1;
    fitted_height_ = settings.value(kept_group + QStringLiteral("/own_height")).toBool() ? height() : -1;
    // A run shown before the window opens fits it again, from its kept size.
    if (calc_.has_run()) {
        fit_columns(screen()->availableGeometry().width());
        divided_for_rows_ = -1;
        divide_room(true);
        keep_on_screen();
    }
    return true;
}

void ladder_window::show_run() {
    if (!calc_.has_run()) return;
    const dz::completed_run& run = calc_.run();
    notice->hide();
    // The report file's input echo, less its heading and its closing empty line.
    const std::vector<std::string> echo = dz::input_echo(run.state(), run.money);
    QStringList shown;
    for (std::size_t i = 1; i + 1 < echo.size(); ++i) shown << text_of(echo[i]);
    inputs->setText(shown.join(QStringLiteral(", ")));
    // A standard lot text that read as No without being "No" is said beneath them.
    if (!run.standardlot_read_as_no.empty()) inputs->setText(inputs->text() + "\n" + text_of(calc_.account_words()));
    answer_balance();
    chart->run_changed();
    update_survival_map();
    path_page->run_changed();
    model->run_changed();
    for (int c = 0; c < dz::ladder_columns; ++c)
        table->setColumnHidden(c, !dz::ladder_column_shown(c, run.inputs.numpairs));
    chart_area->setCurrentWidget(chart);
    fit_columns(screen()->availableGeometry().width());
    divide_room(true);
    export_button->setEnabled(true);
}

void ladder_window::take_width_of_shown_tab(int shown) {
    // A tab widget is as wide as its widest page; the hidden pages ask for
    // no width, so that a wide page widens nothing while another is shown.
    // (Their heights still count: the table keeps its share from tab to tab.)
    for (int i = 0; i < views->count(); ++i)
        views->widget(i)->setSizePolicy(i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                        QSizePolicy::Preferred);
    // Each tab scrolls on its own: one opens where it was last left, not
    // where the tab before it was.
    QScrollBar* scroll = upper->verticalScrollBar();
    if (shown_tab_ >= 0) scroll_of_tab_[shown_tab_] = scroll->value();
    shown_tab_ = shown;
    views->updateGeometry();
    // Once the scroll area has laid out the new page's height.
    QMetaObject::invokeMethod(this, "restore_tab_scroll", Qt::QueuedConnection);
}

void ladder_window::restore_tab_scroll() { upper->verticalScrollBar()->setValue(scroll_of_tab_.value(shown_tab_, 0)); }

void ladder_window::divide_room(bool may_grow) {
    if (room_divided_by_user_ || !calc_.has_run()) return;
    // A run of the same depth needs the room it has: nothing to lay out again.
    if (may_grow && model->rowCount() == divided_for_rows_) return;
    divided_for_rows_ = model->rowCount();
    layout()->activate();
    const int wanted = table->horizontalHeader()->sizeHint().height() +
                       model->rowCount() * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth() +
                       table->horizontalScrollBar()->sizeHint().height();
    const int views_need = views->minimumSizeHint().height();
    // What the views are comfortable with: the price path's table, chart and
    // words each want more than their least.
    const int views_like = std::max(views_need, 540);
    int total = split->height() - split->handleWidth();
    // Taller where the screen has room, as for the columns: never shorter,
    // and never taller than what the user made it.
    if (may_grow && height() == fitted_height_ && total < wanted + views_like) {
        const int frame = outer_geometry().height() - height();
        const int room = screen()->availableGeometry().height() - frame;
        resize(width(), std::max(height(), std::min(room, height() + wanted + views_like - total)));
        fitted_height_ = height();
        keep_on_screen();
        layout()->activate();
        total = split->height() - split->handleWidth();
    }
    // Short of room, the views keep what they like, or at least half and
    // what they need.
    const int for_table =
        std::max(std::min(wanted, std::max(total - views_like, std::min(total - views_need, total / 2))),
                 table->minimumSizeHint().height());
    split->setSizes({for_table, std::max(0, total - for_table)});
}

void ladder_window::keep_on_screen() {
    // Grown where it stands, it may reach past the screen's right or bottom edge.
    const QRect available = screen()->availableGeometry();
    const QRect outer = outer_geometry();
    const int dx = std::max(available.left() - outer.left(), std::min(0, available.right() - outer.right()));
    const int dy = std::max(available.top() - outer.top(), std::min(0, available.bottom() - outer.bottom()));
    if (dx == 0 && dy == 0) return;
    // Shown, it moves by its frame; before, by its contents, as it was placed.
    if (isVisible()) {
        move(outer.topLeft() + QPoint(dx, dy));
    } else {
        setGeometry(geometry().translated(dx, dy));
    }
}

void ladder_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed beside the main window, perhaps narrower: still a size of its own.
    if (!shown_ && fitted_width_ > 0) fitted_width_ = width();
    if (!shown_ && fitted_height_ > 0) fitted_height_ = height();
    shown_ = true;
    divide_room(false);
}

void ladder_window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closed: kept now, not only as the program ends, which it may not do well.
    if (!event->spontaneous()) keep_state();
}

bool ladder_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table->viewport() && event->type() == QEvent::Resize) spread_ladder_columns();
    return QWidget::eventFilter(watched, event);
}

void ladder_window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    divide_room(false);
}

int ladder_window::least_width() const {
    // Everything beside the columns: the layout's margins, the table's frame
    // and room for its vertical scroll bar.
    const QMargins margins = layout()->contentsMargins();
    const int beside = margins.left() + margins.right() + 2 * table->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // A column's size holds its share of the spare width, so it says
    // nothing of what it needs: add up what each shown column needs instead.
    int columns = 0;
    for (int c = 0; c < dz::ladder_columns; ++c) columns += table->isColumnHidden(c) ? 0 : table->content_width(c);
    return std::max(minimumSizeHint().width(), beside + columns);
}

void ladder_window::fit_columns(int screen_width) {
    QHeaderView* header = table->horizontalHeader();
    table->resizeColumnsToContents();
    const int wanted = least_width();
    widen_to(wanted, screen_width);
    // A screen too narrow for every column: the figures before the equity
    // columns give up room, so that the two equity columns read whole.
    int short_by = wanted - width();
    const int first_equity = dz::ladder_columns - 2;
    for (int c = first_equity - 1; c >= 0 && short_by > 0; --c) {
        const int give = std::min(short_by, header->sectionSize(c) - header->minimumSectionSize());
        if (give <= 0) continue;
        header->resizeSection(c, header->sectionSize(c) - give);
        short_by -= give;
    }
    spread_ladder_columns();
}

void ladder_window::widen_to(int wanted, int screen_width) {
    // Wider where the screen has room; never narrower, and never wider than
    // what the user made it.
    if (width() != fitted_width_ || width() >= wanted) return;
    const int frame = outer_geometry().width() - width();  // the window manager's
    resize(std::min(wanted, screen_width - frame), height());
    fitted_width_ = width();
    keep_on_screen();
}

void ladder_window::spread_ladder_columns() {
    std::vector<int> needed;
    int total = 0;
    for (int c = 0; c < dz::ladder_columns; ++c) {
        needed.push_back(table->isColumnHidden(c) ? 0 : table->content_width(c));
        total += needed.back();
    }
    // Squeezed on a narrow screen, the columns keep what fit_columns gave them.
    if (total <= table->viewport()->width()) spread_columns(table, needed);
}

void ladder_window::money_changed() {
    // A run shown keeps the money it was made in: the change applies from
    // the next completed run, and the window says so.
    if (calc_.has_run()) {
        notice->setText(text_of(dz::changed_since_run));
        notice->show();
        return;
    }
    chart->money_changed();
    path_page->money_changed();
    odds_page->money_changed();
    history_page->money_changed();
}

void ladder_window::show_unfinished_run(const QString& why) {
    notice->setText(calc_.has_run()
                        ? QStringLiteral("The last run did not complete (%1); this is the last completed run.").arg(why)
                        : QStringLiteral("The last run did not complete (%1). ").arg(why) + before_any_run);
    notice->show();
    if (!calc_.has_run()) {
        chart_placeholder->setText(notice->text());
        update_survival_map();
    }
}

void ladder_window::balance_edited() {
    answer_balance();
    chart->balance_changed();
    update_survival_map();
    path_page->balance_changed();
}

void ladder_window::update_survival_map() {
    const dz::survival_map* map = calc_.survival();
    if (map == nullptr) {
        const QString why = calc_.has_run() ? text_of(calc_.survival_why()) : chart_placeholder->text();
        survival_view->map_changed(std::nullopt, why);
        return;
    }
    const dz::survival_place place = dz::survival_place_of(calc_.run().inputs);
    survival_view->map_changed(QPointF(place.column, place.row), QString());
    update_map_odds();
}

void ladder_window::update_map_odds() {
    calc_.colour_by_odds(colour_by->currentIndex() == 1);
    // The path's page drawn first, when it waited: the words may quote it.
    if (survival_view->map() != nullptr && calc_.colouring_by_odds()) path_page->current_path();
    if (!survival_view->colouring_changed()) describe_selected_cell();
}

void ladder_window::describe_selected_cell() {
    const dz::survival_map* map = survival_view->map();
    // A cell whose path opens no order offers no run.
    use_settings->setEnabled(map != nullptr &&
                             calc_.survival_use(survival_view->selected().x(), survival_view->selected().y()));
    if (map == nullptr) {
        survival_words->clear();
        return;
    }
    const QPoint selected = survival_view->selected();
    const QString words = text_of_lines(calc_.survival_words(selected.x(), selected.y(), true));
    survival_words->setText(words);
    survival_view->setAccessibleDescription(words);
}

void ladder_window::use_selected_settings() {
    if (!survival_view->map() || !settings_handler_) return;
    const QPoint selected = survival_view->selected();
    if (const std::optional<dz::form_settings> use = calc_.survival_use(selected.x(), selected.y()))
        settings_handler_(text_of(use->booster), text_of(use->pipstarter), text_of(use->maxorders));
}

std::optional<double> ladder_window::answer_balance() {
    calc_.set_balance(balance->text().toStdString());
    show_answers();
    return calc_.balance();
}

void ladder_window::show_answers() {
    if (answers == nullptr) return;  // the path's page is made before the answers' label
    // A balance read before any run has nothing to carry yet.
    answers->setText(calc_.balance_lines().empty() ? before_any_run : text_of_lines(calc_.balance_lines()));
}

std::string ladder_window::csv() const { return calc_.has_run() ? dz::ladder_csv(calc_.rows()) : std::string(); }

// The tabs stand in the order the core lists its views.
std::string_view ladder_window::shown_view() const {
    return dz::views()[static_cast<std::size_t>(views->currentIndex())].id;
}

std::string ladder_window::shown_csv() const { return calc_.export_of(shown_view()).csv; }

std::optional<QString> ladder_window::export_csv_to(const QString& path) const {
    return save_text_file(path, QByteArray::fromStdString(shown_csv()));
}

void ladder_window::export_csv() {
    if (!calc_.has_run()) return;
    const QString name = text_of(calc_.export_of(shown_view()).file_name);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QDir::home().filePath(name),
                                                      QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) return;
    if (const std::optional<QString> failure = export_csv_to(path)) {
        QMessageBox::warning(this, QStringLiteral("Export CSV"), *failure);
        return;
    }
    exported->setText(QStringLiteral("saved as %1").arg(QDir::toNativeSeparators(path)));
}
