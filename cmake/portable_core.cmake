# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable core: the folders of the calculator that are standard C++
# only (math, core, analysis, formats, calculator), the same sources on every system.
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
  # UBSan checks a virtual call by reading the object's type through a
  # pipe, which fails while every descriptor is in use; the run's calls to
  # its report sink, all in this file, must work just then (a report file
  # that cannot be opened for want of descriptors says so).
  if(DZ_SANITIZE)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/src/core/report_file.cpp TARGET_DIRECTORY ${name}
                                PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
  endif()
endfunction()
