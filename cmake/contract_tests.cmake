# SPDX-License-Identifier: GPL-3.0-or-later
# Tests that run the built program as a process, as scripts and outside checks
# do: exit statuses, messages on stderr, and the outputs left behind.
quadrix_sources(contract_test_sources tests/contract)
add_executable(quadrix_contract_tests ${contract_test_sources})
target_link_libraries(quadrix_contract_tests PRIVATE quadrix_options GTest::gtest GTest::gtest_main)
target_include_directories(quadrix_contract_tests PRIVATE tests)
# A cross build's program runs through its emulator (qemu-user), its words
# joined by '|' since a ';' would split the definition.
string(REPLACE ";" "|" quadrix_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
target_compile_definitions(quadrix_contract_tests PRIVATE QUADRIX_EXECUTABLE="$<TARGET_FILE:${QUADRIX_RUN_TARGET}>"
  QUADRIX_EMULATOR="${quadrix_emulator}")
add_dependencies(quadrix_contract_tests quadrix quadrix_drv)
gtest_discover_tests(quadrix_contract_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
# A video module of another build, for the test that the program refuses it.
add_library(quadrix_foreign_video_module MODULE tests/contract/foreign_module/foreign_video_module.cpp)
set_target_properties(quadrix_foreign_video_module PROPERTIES OUTPUT_NAME quadrix-video PREFIX ""
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/foreign-video-module)
target_include_directories(quadrix_foreign_video_module PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quadrix_foreign_video_module PRIVATE quadrix_options)
add_dependencies(quadrix_contract_tests quadrix_foreign_video_module)
set(video_module "")
if(TARGET quadrix_video_module)
  set(video_module $<TARGET_FILE:quadrix_video_module>)
endif()
target_compile_definitions(quadrix_contract_tests PRIVATE
  QUADRIX_FOREIGN_VIDEO_MODULE="$<TARGET_FILE:quadrix_foreign_video_module>" QUADRIX_VIDEO_MODULE="${video_module}"
  QUADRIX_MODULE_DIR="${QUADRIX_MODULE_DIR}")
