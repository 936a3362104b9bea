# SPDX-License-Identifier: GPL-3.0-or-later
# Videos of headless runs, decoded again with FFmpeg's libraries; only in a
# build that writes videos.
if(TARGET quadrix_video_module)
  quadrix_sources(video_test_sources tests/frontends/video)
  add_executable(quadrix_video_tests ${video_test_sources} tests/contract/quadrix_process.cpp)
  target_link_libraries(quadrix_video_tests PRIVATE quadrix_render PkgConfig::FFMPEG GTest::gtest GTest::gtest_main)
  target_include_directories(quadrix_video_tests PRIVATE tests)
  target_compile_definitions(quadrix_video_tests PRIVATE QUADRIX_EXECUTABLE="$<TARGET_FILE:${QUADRIX_RUN_TARGET}>"
    QUADRIX_EMULATOR="${quadrix_emulator}")
  add_dependencies(quadrix_video_tests quadrix quadrix_drv)
  gtest_discover_tests(quadrix_video_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endif()
