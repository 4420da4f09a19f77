// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/banded_scroll_bar.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <algorithm>
#include <cmath>

namespace {

// Qt 6 splits a fill into threads from 96 lines on.
constexpr int band_device_lines = 64;

class banded_style : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar || !in_bands(option, painter, widget)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const int band_lines = static_cast<int>(band_device_lines / ratio);
        const QRect whole = option->rect;
        for (int top = whole.top(); top <= whole.bottom(); top += band_lines) {
            const QRect band(whole.left(), top, whole.width(), std::min(band_lines, whole.bottom() + 1 - top));
            QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter band_painter(&image);
            band_painter.setRenderHints(painter->renderHints());
            band_painter.translate(-band.topLeft());
            QProxyStyle::drawComplexControl(control, option, &band_painter, widget);
            band_painter.end();
            painter->drawImage(band.topLeft(), image);
        }
    }

private:
    // Copying a band leaves its pixels as they are only where the groove,
    // which Fusion fills opaque over the whole bar, is drawn first, and where
    // a logical pixel is a whole number of device pixels.
    bool in_bands(const QStyleOptionComplex* option, const QPainter* painter, const QWidget* widget) const {
        const qreal ratio = painter->device()->devicePixelRatio();
        return (option->subControls & SC_ScrollBarGroove) != 0 && ratio == std::round(ratio) &&
               option->rect.height() * ratio > band_device_lines &&
               proxy()->styleHint(SH_ScrollBar_Transient, option, widget) == 0;
    }
};

}  // namespace

void paint_in_bands(QScrollBar* bar) {
    // Fusion, the style Qt draws with where the desktop names no other, fills
    // the groove with a gradient; other styles keep their own ways.
    const QString style_name = bar->style()->name();
    if (style_name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return;
    QStyle* same = QStyleFactory::create(style_name);
    if (same == nullptr) return;
    auto* style = new banded_style(same);
    style->setParent(bar);
    bar->setStyle(style);
}
