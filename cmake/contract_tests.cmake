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
target_compile_definitions(quadrix_contract_tests PRIVATE QUADRIX_EXECUTABLE="$<TARGET_FILE:quadrix>"
  QUADRIX_EMULATOR="${quadrix_emulator}")
add_dependencies(quadrix_contract_tests quadrix quadrix_drv)
gtest_discover_tests(quadrix_contract_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
