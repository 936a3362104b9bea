# SPDX-License-Identifier: GPL-3.0-or-later
# The build-time tools in tools/ run on the build machine. A native build
# builds them as ordinary targets; a cross build (aarch64, the browser) builds
# tools/ as a nested project with the build machine's compiler, without the
# toolchain file and without the target's pkg-config paths.
#
#   quadrix_host_tool(<name>) sets QUADRIX_TOOL_<name>, the command to run in
#   add_custom_command, and QUADRIX_TOOL_<name>_DEPENDS, what that command
#   must depend on.

set(QUADRIX_HOST_CXX_COMPILER c++ CACHE STRING "The build machine's C++ compiler, for the build-time tools of a cross build")

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(QUADRIX_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
  set(QUADRIX_HOST_TOOLS bake_fonts make_trig_tables make_icon make_page_tables)
  list(TRANSFORM QUADRIX_HOST_TOOLS PREPEND ${QUADRIX_HOST_TOOLS_DIR}/ OUTPUT_VARIABLE host_tool_files)
  ExternalProject_Add(quadrix_host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools
    BINARY_DIR ${QUADRIX_HOST_TOOLS_DIR}
    CMAKE_COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH
                  --unset=PKG_CONFIG_SYSROOT_DIR --unset=CC --unset=CXX --unset=CXXFLAGS --unset=LDFLAGS
                  ${CMAKE_COMMAND}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${QUADRIX_HOST_CXX_COMPILER}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_tool_files}
    INSTALL_COMMAND "")
  function(quadrix_host_tool name)
    set(QUADRIX_TOOL_${name} ${QUADRIX_HOST_TOOLS_DIR}/${name} PARENT_SCOPE)
    set(QUADRIX_TOOL_${name}_DEPENDS quadrix_host_tools ${QUADRIX_HOST_TOOLS_DIR}/${name} PARENT_SCOPE)
  endfunction()
else()
  set(QUADRIX_SOURCE_DIR ${CMAKE_SOURCE_DIR})
  add_subdirectory(tools)
  function(quadrix_host_tool name)
    set(QUADRIX_TOOL_${name} $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(QUADRIX_TOOL_${name}_DEPENDS ${name} PARENT_SCOPE)
  endfunction()
endif()
