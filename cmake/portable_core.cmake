# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable core: the folders of the calculator that are standard C++
# only (math, core, analysis, formats), the same sources on every system.
# Each folder names its sources with dz_portable_sources(); dz_add_core()
# makes them one library.

function(dz_portable_sources)
  set(sources)
  foreach(source IN LISTS ARGN)
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY DZ_PORTABLE_SOURCES ${sources})
endfunction()

# The core as a library `name`; the benchmarks make a second one with the
# software extended type, to compare the two types in one run.
function(dz_add_core name)
  get_property(sources GLOBAL PROPERTY DZ_PORTABLE_SOURCES)
  add_library(${name} STATIC ${sources})
  # Includes name their folder: "core/run.h", "math/extended.h".
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE dz_warnings)
endfunction()
