# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build of the layers below the front-ends, and their tests under
# wine: the numbers (against MPFR), the emulated PC, the system layer, the
# pictures, the shell and the graphics; and the session tests, which drive
# the whole program on key scripts in memory, on the front-ends' shared code
# and the headless host without the files whose Windows side is still
# missing (the outputs' files, the trace directory, signals, the clean-up of
# killed runs). QUADRIX_WINDOWS_PROGRAM builds the rest (cmake/windows.cmake)
# once they have it.
if(NOT QUADRIX_TESTS)
  return()
endif()
quadrix_layer_library(frontends/common EXCLUDE own_temporaries.cpp pending_output.cpp signal_cleanup.cpp)
include(cmake/english_texts.cmake)
target_sources(quadrix_frontend_common PRIVATE ${QUADRIX_ENGLISH_TEXTS_CPP})
quadrix_layer_library(frontends/headless EXCLUDE headless_run.cpp key_file.cpp output_paths.cpp trace_directory.cpp)
find_package(GTest REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr)
enable_testing()
include(GoogleTest)
include(cmake/layer_tests.cmake)
quadrix_tests_of(session DIRS session SOURCES tests/support/session.cpp LIBRARIES quadrix_headless)
target_compile_definitions(quadrix_session_tests PRIVATE QUADRIX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
