# SPDX-License-Identifier: GPL-3.0-or-later
# The constants of the sine and cosine (the bits of 2/π, π/4, a table of
# sin and cos), computed at build time by tools/make_trig_tables.cpp with
# MPFR and compiled into the number library.
quadrix_host_tool(make_trig_tables)
set(trig_tables_cpp ${CMAKE_BINARY_DIR}/generated/trig_tables.cpp)
add_custom_command(
  OUTPUT ${trig_tables_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${QUADRIX_TOOL_make_trig_tables} --out-cpp ${trig_tables_cpp}
  DEPENDS ${QUADRIX_TOOL_make_trig_tables_DEPENDS}
  COMMENT "Computing the constants of the sine and cosine")
target_sources(quadrix_numbers PRIVATE ${trig_tables_cpp})
