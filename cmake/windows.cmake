# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs and their two packages, written into the build folder:
#   quadrix-3.0-win64.zip    the programs, SDL2.dll, DRV\, README and licence
#   quadrix-3.0-setup.exe    the same as an NSIS installer
# quadrix.exe is a GUI program, so that no console window opens beside the
# window when it is started from the Start menu; its standard streams reach
# a file or pipe they are sent to, but never the console of the shell that
# started it. quadrix-cli.exe is the same program as a console one: for
# headless runs, its messages and --help in a console.

# No video module on Windows: its loader says so when a video is asked for.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/video_module_loader.cpp PROPERTIES COMPILE_DEFINITIONS
                            "QUADRIX_BUILD_ID=\"${PROJECT_VERSION} windows\";QUADRIX_MODULE_DIR=\"lib/quadrix\"")

set_target_properties(quadrix PROPERTIES WIN32_EXECUTABLE ON)
add_executable(quadrix_cli src/main.cpp)
set_target_properties(quadrix_cli PROPERTIES OUTPUT_NAME quadrix-cli)
target_link_libraries(quadrix_cli PRIVATE quadrix_app)
add_dependencies(quadrix_cli quadrix_drv)
# The program that tests and build steps run (under wine), which finds
# SDL2.dll beside it as the installed one does.
set(QUADRIX_RUN_TARGET quadrix_cli)
file(COPY ${QUADRIX_SDL2_DLL} DESTINATION ${CMAKE_BINARY_DIR})

# The icon: the curve the console program draws, cut to squares by the
# build machine's make_icon, in one .ico file (ImageMagick).
find_program(QUADRIX_CONVERT convert REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/icon_picture.cmake)
quadrix_host_tool(make_icon)
set(icon_picture ${CMAKE_BINARY_DIR}/icons/curve.png)
add_custom_command(
  OUTPUT ${icon_picture}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:quadrix_cli> --frontend=headless "--keys=${QUADRIX_ICON_KEYS}"
          --png-out=icons/curve.png
  DEPENDS quadrix_cli quadrix_drv
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Drawing the curve for the icon"
  VERBATIM)
set(icon_sizes)
foreach(size 16 24 32 48 64 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${QUADRIX_TOOL_make_icon} ${icon_picture} ${QUADRIX_ICON_SQUARE} ${size} ${icon}
    DEPENDS ${QUADRIX_TOOL_make_icon_DEPENDS} ${icon_picture}
    VERBATIM)
  list(APPEND icon_sizes ${icon})
endforeach()
set(QUADRIX_ICO ${CMAKE_BINARY_DIR}/icons/quadrix.ico)
add_custom_command(
  OUTPUT ${QUADRIX_ICO}
  COMMAND ${QUADRIX_CONVERT} ${icon_sizes} ${QUADRIX_ICO}
  DEPENDS ${icon_sizes}
  VERBATIM)
add_custom_target(quadrix_ico DEPENDS ${QUADRIX_ICO})

# Resources: both programs take UTF-8 as their ANSI code page (manifest);
# the window's program carries the icon.
set(QUADRIX_MANIFEST ${CMAKE_SOURCE_DIR}/data/windows/quadrix.manifest)
foreach(target quadrix quadrix_cli)
  if(target STREQUAL quadrix)
    set(QUADRIX_ICON_LINE "1 ICON \"${QUADRIX_ICO}\"")
    set(QUADRIX_EXE_NAME quadrix.exe)
  else()
    set(QUADRIX_ICON_LINE "")
    set(QUADRIX_EXE_NAME quadrix-cli.exe)
  endif()
  configure_file(data/windows/quadrix.rc.in ${CMAKE_BINARY_DIR}/windows/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows/${target}.rc)
endforeach()
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/quadrix.rc PROPERTIES OBJECT_DEPENDS "${QUADRIX_ICO};${QUADRIX_MANIFEST}")
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/quadrix_cli.rc PROPERTIES OBJECT_DEPENDS ${QUADRIX_MANIFEST})
add_dependencies(quadrix quadrix_ico)

# The packages, from one folder laid out as the program is installed.
set(QUADRIX_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(stage_name quadrix-${QUADRIX_VERSION})
set(QUADRIX_STAGE ${CMAKE_BINARY_DIR}/package/${stage_name})
set(QUADRIX_ZIP ${CMAKE_BINARY_DIR}/quadrix-${QUADRIX_VERSION}-win64.zip)
set(QUADRIX_SETUP ${CMAKE_BINARY_DIR}/quadrix-${QUADRIX_VERSION}-setup.exe)
find_program(QUADRIX_MAKENSIS makensis REQUIRED)
configure_file(data/windows/installer.nsi.in ${CMAKE_BINARY_DIR}/windows/installer.nsi @ONLY)
add_custom_command(
  OUTPUT ${QUADRIX_ZIP} ${QUADRIX_SETUP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUADRIX_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUADRIX_STAGE}/DRV
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quadrix> $<TARGET_FILE:quadrix_cli> ${QUADRIX_SDL2_DLL} ${QUADRIX_STAGE}
  # Shipped without symbols: SDL2.dll, built from Debian's source with its
  # debugging information, is a seventh of its size then, the programs half.
  COMMAND ${CMAKE_STRIP} --strip-unneeded ${QUADRIX_STAGE}/quadrix.exe ${QUADRIX_STAGE}/quadrix-cli.exe ${QUADRIX_STAGE}/SDL2.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${QUADRIX_DRV_DIR}/VGA640.DRV ${QUADRIX_DRV_DIR}/TRIPLEX.JHF ${QUADRIX_STAGE}/DRV
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${QUADRIX_STAGE}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${QUADRIX_STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QUADRIX_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
          ${CMAKE_COMMAND} -E tar cf ${QUADRIX_ZIP} --format=zip ${stage_name}
  COMMAND ${QUADRIX_MAKENSIS} -V2 ${CMAKE_BINARY_DIR}/windows/installer.nsi
  DEPENDS quadrix quadrix_cli quadrix_drv ${QUADRIX_ICO} ${CMAKE_BINARY_DIR}/windows/installer.nsi
          ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Packing quadrix-${QUADRIX_VERSION}-win64.zip and quadrix-${QUADRIX_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(quadrix_windows_packages ALL DEPENDS ${QUADRIX_ZIP} ${QUADRIX_SETUP})
