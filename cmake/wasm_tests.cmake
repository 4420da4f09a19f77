# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable core's tests in WebAssembly, as the test core_tests_wasm of a
# native build: the same project configured again with emscripten's
# toolchain in ${CMAKE_BINARY_DIR}/wasm-tests, and run under node. The core
# is compiled with exceptions there, as its tests catch what it throws.
include(ExternalProject)
set(DZ_WASM_TESTS_JS ${CMAKE_BINARY_DIR}/wasm-tests/tests/wasm/core_tests_wasm.js)
ExternalProject_Add(wasm_tests
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/wasm-tests
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${DZ_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release -DDZ_WASM_TESTS=ON
             -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_EXE_LINKER_FLAGS=-fexceptions
             -DDZ_BUILD_GUI=OFF -DDZ_BUILD_BENCH=OFF
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${DZ_WASM_TESTS_JS})
add_test(NAME core_tests_wasm COMMAND ${DZ_NODE} ${DZ_WASM_TESTS_JS} --gtest_brief=1)
# The differential tests over 10^5 operands, as in an emulated build.
set_tests_properties(core_tests_wasm PROPERTIES LABELS quick ENVIRONMENT DZ_DIFFERENTIAL_OPERANDS=100000 TIMEOUT 600)
