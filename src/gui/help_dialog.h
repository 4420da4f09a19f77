// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Help (F1): what the settings and figures mean; and About, from it: the
// version, the licence and the source.

class QWidget;

void show_help(QWidget* parent);
void show_about(QWidget* parent);
