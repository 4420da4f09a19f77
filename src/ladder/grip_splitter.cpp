// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/grip_splitter.h"

#include <QPainter>
#include <QSettings>
#include <QSplitterHandle>

namespace {

// Draws a grip on the splitter's handles and remembers whether its sizes are the user's.
// createHandle() supplies grip_handle to QSplitter; a drag or a successful restore() sets
// moved_by_user_, which decides whether keep() writes the state or removes it. Both build the
// settings key from the group and objectName(), so the splitter needs a stable name, unique in its
// group, before either call.
class grip_handle : public QSplitterHandle {
public:
    grip_handle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QSplitterHandle::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(underMouse() ? QPalette::Highlight : QPalette::Mid));
        // Five dots across the middle, along the handle.
        constexpr int dots = 5;
        constexpr qreal gap = 6;
        constexpr qreal radius = 1.6;
        const QPointF centre = QRectF(rect()).center();
        for (int i = 0; i < dots; ++i) {
            // Offsets from the centre: -12, -6, 0, 6 and 12 for the five dots.
            const qreal along = (i - (dots - 1) / 2.0) * gap;
            const QPointF at = orientation() == Qt::Vertical ? centre + QPointF(along, 0) : centre + QPointF(0, along);
            painter.drawEllipse(at, radius, radius);
        }
    }
    void enterEvent(QEnterEvent* event) override {
        QSplitterHandle::enterEvent(event);
        // The dots' colour depends on underMouse(), so entering and leaving must each ask for a
        // repaint.
        update();
    }
    void leaveEvent(QEvent* event) override {
        QSplitterHandle::leaveEvent(event);
        update();
    }
};

}  // namespace

grip_splitter::grip_splitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
    setHandleWidth(9);
    // QSplitter sends this for a dragged handle, not for setSizes() or restoreState(), so sizes
    // set by the program do not count as the user's.
    connect(this, &QSplitter::splitterMoved, this, [this] { moved_by_user_ = true; });
}

void grip_splitter::keep(QSettings& settings, const QString& group) const {
    const QString key = group + QLatin1Char('/') + objectName();
    if (moved_by_user_) {
        settings.setValue(key, saveState());
    } else {
        // Drops a state left by an earlier run, such as one restore() refused.
        settings.remove(key);
    }
}

bool grip_splitter::restore(const QSettings& settings, const QString& group) {
    const QByteArray kept = settings.value(group + QLatin1Char('/') + objectName()).toByteArray();
    // A state of another splitter, or an edited one, is refused whole.
    if (kept.isEmpty() || !restoreState(kept)) return false;
    // Restored sizes stay the user's; otherwise the next keep() would remove them.
    moved_by_user_ = true;
    return true;
}

QSplitterHandle* grip_splitter::createHandle() { return new grip_handle(orientation(), this); }
