// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder_window.h"

#include "affordability.h"
#include "fields.h"
#include "ladder.h"
#include "ladder_chart.h"
#include "ladder_csv.h"
#include "ladder_model.h"
#include "ladder_table.h"
#include "ladder_table_view.h"
#include "ladder_text.h"
#include "run.h"
#include "save_text.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString text_of(const std::string& s) { return QString::fromStdString(s); }

const QString before_any_run =
    QStringLiteral("Press Calculate in the main window first: this window shows the ladder of the last completed run.");

}  // namespace

ladder_window::ladder_window(dz::money_settings money, QWidget* parent)
    : QWidget(parent, Qt::Window), money_(std::move(money)) {
    setObjectName(QStringLiteral("ladder_window"));
    setWindowTitle(QStringLiteral("Dadavu Ziri ladder"));
    // Closing the main window ends the program, whatever this window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 640);

    notice = new QLabel(before_any_run, this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    inputs = new QLabel(this);
    inputs->setObjectName(QStringLiteral("inputs"));
    inputs->setWordWrap(true);
    inputs->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model = new ladder_model(money_, this);
    table = new ladder_table_view(this);
    table->setObjectName(QStringLiteral("ladder_table"));
    table->setModel(model);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAccessibleName(QStringLiteral("ladder table"));
    chart = new ladder_chart(money_, this);
    chart->setObjectName(QStringLiteral("ladder_chart"));
    chart->setMinimumHeight(220);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table);
    split->addWidget(chart);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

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

    answers = new QLabel(this);
    answers->setObjectName(QStringLiteral("answers"));
    answers->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answers->setMinimumHeight(answers->fontMetrics().lineSpacing() * 3);
    answers->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* balance_row = new QHBoxLayout;
    balance_row->addWidget(balance_label);
    balance_row->addWidget(balance, 1);
    balance_row->addStretch(2);
    balance_row->addWidget(export_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(inputs);
    layout->addWidget(split, 1);
    layout->addLayout(balance_row);
    layout->addWidget(answers);

    connect(balance, &QLineEdit::textChanged, this, &ladder_window::balance_edited);
    export_button->setEnabled(false);
    balance_edited();
}

ladder_window::~ladder_window() = default;

void ladder_window::show_run(const dz::calc_state& in) {
    has_run_ = true;
    dz::copy_inputs(in, run_);
    dz::compute_per_pair(run_);
    notice->hide();
    // The report file's input echo, less its heading and its closing empty line.
    const std::vector<std::string> echo = dz::input_echo(run_, money_);
    QStringList shown;
    for (std::size_t i = 1; i + 1 < echo.size(); ++i) shown << text_of(echo[i]);
    inputs->setText(shown.join(QStringLiteral(", ")));
    std::vector<dz::ladder_row> rows = dz::ladder_rows(run_);
    chart->set_rows(rows, run_.numpairs, answer_balance());
    model->set_rows(std::move(rows));
    table->resizeColumnsToContents();
    export_button->setEnabled(true);
}

void ladder_window::show_unfinished_run(const QString& why) {
    notice->setText(has_run_
                        ? QStringLiteral("The last run did not complete (%1); this is the last completed run.").arg(why)
                        : QStringLiteral("The last run did not complete (%1). ").arg(why) + before_any_run);
    notice->show();
}

void ladder_window::balance_edited() { chart->set_balance(answer_balance()); }

std::optional<double> ladder_window::answer_balance() {
    const std::string text = balance->text().toStdString();
    double amount = 0;
    const int code = dz::read_balance(text, amount);
    if (balance->text().trimmed().isEmpty()) {
        answers->setText(QStringLiteral("Type a balance to see whether it covers this ladder."));
    } else if (code != dz::field_ok) {
        // Why the text cannot be read, and nothing computed from it.
        answers->setText(text_of(dz::field_message(code, "balance")));
    } else if (has_run_) {
        QStringList lines;
        for (const std::string& line : dz::affordability_lines(dz::afford(run_, amount), run_, money_))
            lines << text_of(line);
        answers->setText(lines.join(QLatin1Char('\n')));
    } else {
        answers->setText(before_any_run);
    }
    return code == dz::field_ok ? std::optional<double>(amount) : std::nullopt;
}

std::string ladder_window::csv() const { return has_run_ ? dz::ladder_csv(model->rows()) : std::string(); }

std::optional<QString> ladder_window::export_csv_to(const QString& path) const {
    return save_text_file(path, QByteArray::fromStdString(csv()));
}

void ladder_window::export_csv() {
    if (!has_run_) return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                                      QDir::home().filePath(QStringLiteral("DadavuZiri-ladder.csv")),
                                                      QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) return;
    if (const std::optional<QString> failure = export_csv_to(path))
        QMessageBox::warning(this, QStringLiteral("Export CSV"), *failure);
}
