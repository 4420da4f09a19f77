# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The page DadavuZiri.html as a part of a native build: the same project
# configured again with emscripten's toolchain in ${CMAKE_BINARY_DIR}/web
# (as the preset "web" does in build/web), and installed with the programs.

set(DZ_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    CACHE FILEPATH "emscripten's CMake toolchain file")
find_program(DZ_NODE node)
find_program(DZ_NPM npm)
if(NOT EXISTS ${DZ_EMSCRIPTEN_TOOLCHAIN} OR NOT DZ_NODE OR NOT DZ_NPM)
  message(FATAL_ERROR "The page DadavuZiri.html needs emscripten, node and npm (scripts/install-deps.sh installs "
                      "them); configure with -DDZ_BUILD_PAGE=OFF to leave the page out")
endif()

include(ExternalProject)
set(DZ_PAGE ${CMAKE_BINARY_DIR}/web/DadavuZiri.html)
ExternalProject_Add(web_page
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/web
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${DZ_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
             -DDZ_BUILD_GUI=OFF -DDZ_BUILD_BENCH=OFF
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${DZ_PAGE})
install(FILES ${DZ_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/dadavuziri)
