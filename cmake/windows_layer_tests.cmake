# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build of the layers below the front-ends, and their tests under
# wine: the numbers (against MPFR), the emulated PC, the system layer, the
# pictures, the shell and the graphics; and the session tests, which drive
# the whole program on key scripts in memory, on the files of the front-ends'
# shared code and of the headless host that they need and that build for
# Windows already (not the outputs' files, the trace directory, signals, the
# clean-up of killed runs). QUADRIX_WINDOWS_PROGRAM builds the rest
# (cmake/windows.cmake) once those have their Windows side.
if(NOT QUADRIX_TESTS)
  return()
endif()
quadrix_layer_library(frontends/common ONLY driver_directory.cpp english_texts.cpp json_string.cpp message_text.cpp
                                             run_program.cpp screen_reading.cpp square_wave.cpp)
include(cmake/english_texts.cmake)
target_sources(quadrix_frontend_common PRIVATE ${QUADRIX_ENGLISH_TEXTS_CPP})
quadrix_layer_library(frontends/headless ONLY headless_host.cpp key_script.cpp key_script_token.cpp screen_state.cpp)
find_package(GTest REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr)
enable_testing()
include(GoogleTest)
include(cmake/layer_tests.cmake)
quadrix_tests_of(session DIRS session SOURCES tests/support/session.cpp LIBRARIES quadrix_headless)
target_compile_definitions(quadrix_session_tests PRIVATE QUADRIX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
