# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build of the layers below the front-ends, and their tests under
# wine: the numbers (against MPFR), the emulated PC, the system layer, the
# pictures, the shell and the graphics; and the session tests, which drive
# the whole program on key scripts in memory, on the front-ends' shared code
# and the headless host without the files whose Windows side is missing: those
# that still call POSIX themselves (the layer check lets only a listed few)
# or through signal_cleanup.h (the outputs' files, the trace directory,
# signals, the clean-up of killed runs). QUADRIX_WINDOWS_PROGRAM builds the
# rest (cmake/windows.cmake) once those have their Windows side.
if(NOT QUADRIX_TESTS)
  return()
endif()

# The .cpp files of src/<dir> that include a POSIX header or signal_cleanup.h.
function(quadrix_posix_only_files out dir)
  file(GLOB files RELATIVE ${CMAKE_SOURCE_DIR}/src/${dir} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  set(posix)
  foreach(file ${files})
    set(path ${CMAKE_SOURCE_DIR}/src/${dir}/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} includes
         REGEX "^#include <(unistd|fcntl|dirent|signal|sys/[a-z_]+)\\.h>")
    if(includes)
      list(APPEND posix ${file})
    endif()
  endforeach()
  set(${out} ${posix} PARENT_SCOPE)
endfunction()
foreach(dir frontends/common frontends/headless)
  quadrix_posix_only_files(posix_only ${dir})
  quadrix_layer_library(${dir} EXCLUDE ${posix_only})
  message(STATUS "Windows, ${dir}: waiting for their Windows side: ${posix_only}")
endforeach()
include(cmake/english_texts.cmake)
target_sources(quadrix_frontend_common PRIVATE ${QUADRIX_ENGLISH_TEXTS_CPP})
find_package(GTest REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr)
enable_testing()
include(GoogleTest)
include(cmake/layer_tests.cmake)
quadrix_tests_of(session DIRS session SOURCES tests/support/session.cpp LIBRARIES quadrix_headless)
target_compile_definitions(quadrix_session_tests PRIVATE QUADRIX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
