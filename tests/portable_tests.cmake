# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable core's tests, folder by folder as its sources are. They name
# no system: a report file is kept in memory, and what a locale or a disk
# gives is tested in platform/. The native build makes one binary per
# folder, the WebAssembly build one binary of them all.
set(DZ_MATH_TESTS math/exponential_test.cpp math/soft_extended_test.cpp)
set(DZ_CORE_TESTS
  core/fields_test.cpp
  core/form_fields_test.cpp
  core/instrument_test.cpp
  core/ladder_test.cpp
  core/local_number_test.cpp
  core/memory_report_file_test.cpp
  core/parse_test.cpp
  core/render_test.cpp
  core/run_test.cpp
  core/shown_text_test.cpp
)
set(DZ_ANALYSIS_TESTS
  analysis/axis_scale_test.cpp
  analysis/history_test.cpp
  analysis/ladder_chart_model_test.cpp
  analysis/ladder_shape_test.cpp
  analysis/ladder_table_test.cpp
  analysis/odds_test.cpp
  analysis/path_chart_model_test.cpp
  analysis/price_path_test.cpp
  analysis/quick_room_test.cpp
  analysis/survival_map_test.cpp
  analysis/survival_palette_test.cpp
)
set(DZ_FORMATS_TESTS formats/ladder_csv_test.cpp formats/refusal_words_test.cpp formats/survival_csv_test.cpp)
set(DZ_CALCULATOR_TESTS calculator/calculator_test.cpp calculator/help_test.cpp calculator/settings_test.cpp)
