# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build, made with emscripten (scripts/web.sh):
#   quadrix.html (+ .js, .wasm)  the page: the program on a canvas
#   quadrix-single.html          the same page in one file, for file://
#   site/                        what a web server serves: the pages, manifest,
#                                icons, service worker (cmake/web_site.cmake)
#   quadrix-node (+ .js)         the headless front-end under node, with the
#                                native program's command line
#
# The layers up to the headless front-end are the native build's
# (CMakeLists.txt); the fonts are baked by a build of tools/ for the build
# machine (cmake/host_tools.cmake).

# The node launcher: the native command line, files through node's own.
quadrix_sources(app_sources src/app)
# No video module comes with the node launcher: the build its loader asks for is none other's.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/video_module_loader.cpp
                            PROPERTIES COMPILE_DEFINITIONS "QUADRIX_BUILD_ID=\"${PROJECT_VERSION} web\";QUADRIX_MODULE_DIR=\"lib/quadrix\"")
add_executable(quadrix-node src/main.cpp ${app_sources})
target_compile_definitions(quadrix-node PRIVATE QUADRIX_VERSION="${PROJECT_VERSION}")
target_link_libraries(quadrix-node PRIVATE quadrix_headless)
set_target_properties(quadrix-node PROPERTIES SUFFIX ".js")
add_dependencies(quadrix-node quadrix_drv)
target_link_options(quadrix-node PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node)
configure_file(${CMAKE_SOURCE_DIR}/src/frontends/web/quadrix-node.in ${CMAKE_BINARY_DIR}/quadrix-node
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)

# The page: the program on a canvas, blocking calls through Asyncify, the
# driver files in the page's in-memory file system. Each page gets a shell
# with its style sheets and head links written in, and its scripts as
# --pre-js, in this order.
quadrix_layer_library(frontends/web OBJECT)
set(page_dir ${CMAKE_SOURCE_DIR}/src/frontends/web/page)
set(page_styles ${page_dir}/keypad.css ${page_dir}/page_layout.css)
# quadrix_language.js first: the others take the page's texts from it.
set(page_scripts ${page_dir}/quadrix_language.js ${page_dir}/quadrix_speaker.js ${page_dir}/quadrix_page.js
    ${page_dir}/keypad.js ${page_dir}/page_menu.js ${page_dir}/quadrix_webm_duration.js ${page_dir}/quadrix_recorder.js
    ${page_dir}/quadrix_links.js ${page_dir}/quadrix_reading.js ${page_dir}/quadrix_curve_sound.js ${page_dir}/quadrix_curve.js)
# Before them all, the page's tables of keys and limits, made from the
# program's own (tools/make_page_tables.cpp).
quadrix_host_tool(make_page_tables)
set(page_tables ${CMAKE_BINARY_DIR}/page/quadrix_tables.js)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/page)
add_custom_command(OUTPUT ${page_tables}
                   COMMAND ${QUADRIX_TOOL_make_page_tables} ${page_tables}
                   DEPENDS ${QUADRIX_TOOL_make_page_tables_DEPENDS}
                   COMMENT "The page's tables of keys and limits")
add_custom_target(quadrix_page_tables DEPENDS ${page_tables})
list(PREPEND page_scripts ${page_tables})
set(quadrix-single_styles ${page_styles})
set(quadrix-single_scripts ${page_scripts})
set(quadrix-single_head "")
# The page with its files beside it also keeps them for use offline, and says
# what to do when it is opened as a file.
set(quadrix_styles ${page_styles} ${page_dir}/served_page.css)
set(quadrix_scripts ${page_scripts} ${page_dir}/served_page.js)
set(quadrix_head ${page_dir}/served_head.html)
# MINIFY_HTML: Debian's emscripten calls its HTML minifier wrongly.
set(page_link_options -sMINIFY_HTML=0 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    --embed-file ${QUADRIX_DRV_DIR}@/DRV)
include(${CMAKE_CURRENT_LIST_DIR}/web_shell.cmake)
foreach(page quadrix quadrix-single)
  set(shell ${CMAKE_BINARY_DIR}/page/${page}_shell.html)
  quadrix_web_shell(${page_dir}/quadrix_shell.html ${shell} "${${page}_styles}" "${${page}_head}")
  set(pre_js_options)
  foreach(script ${${page}_scripts})
    list(APPEND pre_js_options "SHELL:--pre-js ${script}")  # SHELL: the options are not merged
  endforeach()
  add_executable(${page} $<TARGET_OBJECTS:quadrix_web_page>)
  target_link_libraries(${page} PRIVATE quadrix_headless)
  set_target_properties(${page} PROPERTIES SUFFIX ".html" LINK_DEPENDS "${shell};${${page}_scripts}")
  target_link_options(${page} PRIVATE ${page_link_options} --shell-file ${shell} ${pre_js_options})
  add_dependencies(${page} quadrix_drv quadrix_page_tables)
endforeach()
target_link_options(quadrix-single PRIVATE -sSINGLE_FILE=1)

include(${CMAKE_CURRENT_LIST_DIR}/web_site.cmake)
