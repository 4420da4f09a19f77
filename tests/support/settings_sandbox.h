// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the windows keep between runs of the program goes, for each test, to
// a settings folder of its own, empty as the test starts: no test finds what
// another left, and none touches the user's.

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <memory>

namespace dz::test {

class settings_sandbox : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        dir_ = std::make_unique<temp_dir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir_->str()));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { dir_.reset(); }

private:
    std::unique_ptr<temp_dir> dir_;
};

}  // namespace dz::test
