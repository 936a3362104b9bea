# SPDX-License-Identifier: GPL-3.0-or-later
# quadrix_web_shell(TEMPLATE OUT STYLES HEAD): the page's shell for emscripten
# with the style sheets STYLES (a list of .css files) and the file HEAD (links,
# may be empty) in the place of {{{ QUADRIX_HEAD }}}. Made when CMake runs;
# a change of any of these files runs CMake again.
function(quadrix_web_shell template out styles head)
  file(READ ${template} shell)
  set(inserted "")
  foreach(style ${styles})
    file(READ ${style} css)
    string(APPEND inserted "<style>\n${css}</style>\n")
  endforeach()
  if(head)
    file(READ ${head} links)
    string(APPEND inserted "${links}")
  endif()
  string(REPLACE "{{{ QUADRIX_HEAD }}}\n" "${inserted}" shell "${shell}")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template} ${styles} ${head})
  set(old "")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT old STREQUAL shell)
    file(WRITE ${out} "${shell}")
  endif()
endfunction()
