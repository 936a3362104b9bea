# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages: `cpack -G DEB` in a release build folder gives
# quadrix_3.0_amd64.deb (the program) and quadrix-video_3.0_amd64.deb (the
# video module, with FFmpeg's libraries), their library dependencies worked
# out by dpkg-shlibdeps. The program only suggests the video package: apt
# installs recommended packages by default, and FFmpeg's codecs are some
# hundred megabytes that only a run with --video-out needs; without the
# module that run names the package. The same commit gives the same bytes:
# every file's time is the commit's (SOURCE_DATE_EPOCH).

set(CPACK_PACKAGE_NAME quadrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VENDOR "The Quadrix developers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "The Quadrix developers <quadrix@example.org>")
# Each package's description starts with its own summary line (CPack would
# put one summary before both).
string(CONCAT CPACK_COMPONENT_PROGRAM_DESCRIPTION
       "school mathematics to try out: curves, numbers and pictures\n"
       "Quadrix is a school-mathematics program in German: curve discussion of a\n"
       "cubic, the integral of a quintic, n! beside Stirling's formula, Newton's\n"
       "method, trigonometry, unusual graphs, the signum function, complex numbers\n"
       "as vectors and a circle moved with keys.\n"
       ".\n"
       "It runs on an emulated PC of its time, in a window, in a terminal or\n"
       "headless under a script, and computes every number in 80-bit extended\n"
       "precision.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME quadrix)
if(TARGET quadrix_video_module)
  list(APPEND CPACK_COMPONENTS_ALL video)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS quadrix-video)
  set(CPACK_DEBIAN_VIDEO_PACKAGE_NAME quadrix-video)
  # The module belongs to the program of its own build.
  set(CPACK_DEBIAN_VIDEO_PACKAGE_DEPENDS "quadrix (= ${CPACK_PACKAGE_VERSION})")
  string(CONCAT CPACK_COMPONENT_VIDEO_DESCRIPTION
         "school mathematics to try out: videos of scripted runs\n"
         "This module lets Quadrix record a run under a key script as a video\n"
         "(--video-out): the screen and the speaker's sound on the program's\n"
         "virtual clock, as WebM or as lossless Matroska, the same bytes for the\n"
         "same script. It uses FFmpeg's libraries.")
endif()

# The files' times in the packages: the commit's, looked up when cpack runs,
# unless the builder set SOURCE_DATE_EPOCH.
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_time.cmake.in ${CMAKE_BINARY_DIR}/package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_time.cmake)
include(CPack)
