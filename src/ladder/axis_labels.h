// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Chart axes labelled at their ticks in the user's number format: Qt's own
// value labels know neither the desktop's grouping nor a unit.

#include "analysis/axis_scale.h"

#include <string>

class QCategoryAxis;

// Replaces the axis's labels with the scale's, from 0 to its top, and titles
// it `title`, which names the scale's unit where it has one.
void label_ticks(QCategoryAxis* axis, const dz::axis_scale& scale, const std::string& title);
