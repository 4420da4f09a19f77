// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/axis_labels.h"

#include <QCategoryAxis>

// Rebuilds an axis from a scale. The old labels go first, because QCategoryAxis ignores a label it
// already has; for the same reason labels must be unique, and ticks must ascend.
void label_ticks(QCategoryAxis* axis, const dz::axis_scale& scale, const std::string& title) {
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setStartValue(0);
    axis->setRange(0, scale.top());
    for (std::size_t i = 0; i < scale.ticks.size(); ++i)
        axis->append(QString::fromStdString(scale.labels[i]), scale.ticks[i]);
    axis->setTitleText(QString::fromStdString(title));
}
