#pragma once
// The report area: lines of text the run appends, one line each, empty ones
// included. The user may type in it; Tab moves on like everywhere else.

#include <QPlainTextEdit>
#include <QStringList>

class notes_memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit notes_memo(QWidget* parent = nullptr);

    // Adds the line as the new last line followed by a line break; the caret
    // and the view follow it.
    void append_line(const QString& line);
    // The lines as appended (the text after the last line break is dropped).
    QStringList lines() const;
};
