# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program like any desktop program, with the GNU directory
# layout: the executable in bin, its driver directory in share/quadrix/DRV
# (the program looks in ../share/quadrix/DRV beside itself), a menu entry, an
# icon in the hicolor theme, AppStream metainfo and the manual pages.
#
# The icon is made at build time from the program's own picture: the curve
# of a cubic on its frame, drawn by the headless front-end and cut square.

include(GNUInstallDirs)
# Everything is the program's package but the video module
# (cmake/video_module.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)

set(QUADRIX_APP_ID de.quadrix.Quadrix)
set(QUADRIX_ICON_SIZES 16 22 24 32 48 64 128 256)

install(TARGETS quadrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped installation (the package) also drops the compilers' notes
# from an installed program file, as Debian's own packages do.
function(quadrix_strip_notes file component)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
endfunction()
quadrix_strip_notes(${CMAKE_INSTALL_BINDIR}/quadrix program)
install(DIRECTORY ${QUADRIX_DRV_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quadrix/DRV)
install(FILES data/${QUADRIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${QUADRIX_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${QUADRIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${QUADRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog, compressed as Debian ships them
# (-n: no time stamp, so the same sources give the same files).
find_program(QUADRIX_GZIP gzip REQUIRED)
set(compressed_docs)
foreach(pair "man/en/quadrix.1|man/quadrix.1.gz" "man/quadrix.1|man/de/quadrix.1.gz"
             "data/changelog.Debian|doc/changelog.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 target)
  get_filename_component(target_dir ${CMAKE_BINARY_DIR}/${target} DIRECTORY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
    COMMAND sh -c "${QUADRIX_GZIP} -9nc \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/${source} ${CMAKE_BINARY_DIR}/${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/${target})
endforeach()
add_custom_target(quadrix_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_BINARY_DIR}/man/quadrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/de/quadrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES data/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# German words in the program that lintian's English spelling list takes for typos.
install(FILES data/lintian-overrides RENAME quadrix DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
if(TARGET quadrix_video_module)
  install(TARGETS quadrix_video_module LIBRARY DESTINATION ${QUADRIX_MODULE_DIR} COMPONENT video)
  quadrix_strip_notes(${QUADRIX_MODULE_DIR}/quadrix-video.so video)
  install(FILES data/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quadrix-video COMPONENT video)
endif()

# The icon needs the program itself running on the build machine.
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(make_icon tools/make_icon.cpp)
  target_link_libraries(make_icon PRIVATE quadrix_options PkgConfig::LIBPNG)

  include(${CMAKE_CURRENT_LIST_DIR}/icon_picture.cmake)
  set(icon_picture ${CMAKE_BINARY_DIR}/icons/curve.png)
  add_custom_command(
    OUTPUT ${icon_picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND quadrix --frontend=headless "--keys=${QUADRIX_ICON_KEYS}" --png-out=${icon_picture}
    DEPENDS quadrix quadrix_drv
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Drawing the curve for the icon"
    VERBATIM)
  set(icons)
  foreach(size ${QUADRIX_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quadrix.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND make_icon ${icon_picture} ${QUADRIX_ICON_SQUARE} ${size} ${icon}
      DEPENDS make_icon ${icon_picture}
      VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(quadrix_icons ALL DEPENDS ${icons})
endif()
