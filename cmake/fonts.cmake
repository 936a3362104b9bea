# SPDX-License-Identifier: GPL-3.0-or-later
# Bakes the PC fonts from Debian's fonts-pc at build time and lays out the
# graphics service's driver directory DRV beside the executable.
#
# Sets QUADRIX_GENERATED_FONT_SOURCES (the 9×16 text-mode glyph table) and
# QUADRIX_DRV_DIR, and defines the target quadrix_drv.

set(QUADRIX_FONT_DIR /usr/share/fonts/pc CACHE PATH "Where fonts-pc installs its TrueType fonts")
set(QUADRIX_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Where hershey-fonts-data installs its fonts")
set(QUADRIX_DRV_DIR ${CMAKE_BINARY_DIR}/DRV)
quadrix_host_tool(bake_fonts)

set(vga_font_cpp ${CMAKE_BINARY_DIR}/generated/vga_font_9x16.cpp)
add_custom_command(
  OUTPUT ${vga_font_cpp} ${QUADRIX_DRV_DIR}/VGA640.DRV
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated ${QUADRIX_DRV_DIR}
  COMMAND ${QUADRIX_TOOL_bake_fonts} --vga9 ${QUADRIX_FONT_DIR}/Px_IBM_VGA9.ttf --out-cpp ${vga_font_cpp}
          --cga ${QUADRIX_FONT_DIR}/Px_IBM_CGA.ttf --out-driver ${QUADRIX_DRV_DIR}/VGA640.DRV
  DEPENDS ${QUADRIX_TOOL_bake_fonts_DEPENDS} ${QUADRIX_FONT_DIR}/Px_IBM_VGA9.ttf ${QUADRIX_FONT_DIR}/Px_IBM_CGA.ttf
  COMMENT "Baking the PC fonts")
set(QUADRIX_GENERATED_FONT_SOURCES ${vga_font_cpp})
set(drv_outputs ${QUADRIX_DRV_DIR}/VGA640.DRV)

# One target owns the baking rule. quadrix_render compiles the generated
# table and quadrix_drv installs the driver; with Makefiles each would run
# the rule on its own, in parallel, unless both wait for this target.
add_custom_target(quadrix_fonts DEPENDS ${vga_font_cpp} ${QUADRIX_DRV_DIR}/VGA640.DRV)
cmake_language(DEFER CALL add_dependencies quadrix_render quadrix_fonts)

add_custom_command(
  OUTPUT ${QUADRIX_DRV_DIR}/TRIPLEX.JHF
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUADRIX_DRV_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUADRIX_HERSHEY_DIR}/rowmant.jhf ${QUADRIX_DRV_DIR}/TRIPLEX.JHF
  DEPENDS ${QUADRIX_HERSHEY_DIR}/rowmant.jhf
  COMMENT "Copying the triplex font into DRV")
add_custom_target(quadrix_drv ALL DEPENDS ${drv_outputs} ${QUADRIX_DRV_DIR}/TRIPLEX.JHF)
add_dependencies(quadrix_drv quadrix_fonts)
