// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A splitter whose handles can be seen and grabbed: a wider handle with a
// grip drawn across its middle, as most styles draw none.

#include <QSplitter>

class QSettings;

class grip_splitter : public QSplitter {
    Q_OBJECT
public:
    explicit grip_splitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Whether the share of the room is the user's: a handle dragged, or the
    // sizes brought back from the last run. Only such sizes are kept.
    bool moved_by_user() const { return moved_by_user_; }
    void keep(QSettings& settings, const QString& group) const;
    // True where sizes were kept for this splitter.
    bool restore(const QSettings& settings, const QString& group);

protected:
    QSplitterHandle* createHandle() override;

private:
    bool moved_by_user_ = false;
};
