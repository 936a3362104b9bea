# SPDX-License-Identifier: GPL-3.0-or-later
# The video encoder as a module of its own, quadrix-video.so beside the
# program (installed in lib/<architecture>/quadrix/), loaded only when a run asks for a
# video: the program itself links no FFmpeg library. The module calls back
# into the program for the file it writes, so the program exports its own
# functions (cmake/video_module_exports.list) and the module links none of
# our libraries. Program and module carry one build name, and the program
# takes only a module of its own build.

# Version, commit, compiler and the interface's headers: a module from
# anywhere else is refused. The headers rerun this when they change.
file(GLOB video_interface_headers CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/frontends/common/*.h ${CMAKE_SOURCE_DIR}/src/frontends/video/*.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${video_interface_headers})
set(video_interface "")
foreach(header ${video_interface_headers})
  file(READ ${header} text)
  string(APPEND video_interface "${text}")
endforeach()
string(SHA256 video_interface_hash "${video_interface}")
string(SUBSTRING ${video_interface_hash} 0 12 video_interface_hash)
find_package(Git QUIET)
set(commit unknown)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_failed)
  # HEAD's log changes with every commit, merge or checkout: the build name
  # follows the commit without a new configure by hand.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
                  OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(git_failed)
    set(commit unknown)
  elseif(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
  endif()
endif()
set(QUADRIX_BUILD_ID
    "${PROJECT_VERSION} ${commit} ${video_interface_hash} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
# Installed in the architecture's private library folder where there is one
# (/usr/lib/x86_64-linux-gnu/quadrix), else in lib/quadrix.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(QUADRIX_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/quadrix)
else()
  set(QUADRIX_MODULE_DIR lib/quadrix)
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/video_module_loader.cpp PROPERTIES COMPILE_DEFINITIONS
                            "QUADRIX_BUILD_ID=\"${QUADRIX_BUILD_ID}\";QUADRIX_MODULE_DIR=\"${QUADRIX_MODULE_DIR}\"")

# Videos need FFmpeg's libraries; without them there is no module and the
# program says so when asked for a video.
option(QUADRIX_VIDEO "Build the video module (--video-out) when FFmpeg's libraries are there" ON)
if(QUADRIX_VIDEO)
  pkg_check_modules(FFMPEG QUIET IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
endif()
if(FFMPEG_FOUND)
  quadrix_sources(video_module_sources src/frontends/video)
  add_library(quadrix_video_module MODULE ${video_module_sources})
  set_target_properties(quadrix_video_module PROPERTIES OUTPUT_NAME quadrix-video PREFIX ""
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(quadrix_video_module PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(quadrix_video_module PRIVATE "QUADRIX_BUILD_ID=\"${QUADRIX_BUILD_ID}\"")
  target_link_libraries(quadrix_video_module PRIVATE quadrix_options PkgConfig::FFMPEG)
  add_dependencies(quadrix quadrix_video_module)
elseif(QUADRIX_VIDEO)
  message(STATUS "Videos (--video-out): off, FFmpeg's libraries not found (libavcodec-dev libavformat-dev libswscale-dev libswresample-dev)")
else()
  message(STATUS "Videos (--video-out): off (QUADRIX_VIDEO=OFF)")
endif()
target_link_options(quadrix PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/video_module_exports.list)
set_property(TARGET quadrix APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/video_module_exports.list)
