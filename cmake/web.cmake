# The browser build, made with emscripten (scripts/web.sh):
#   quadrix.html (+ .js, .wasm)  the page: the program on a canvas
#   quadrix-single.html          the same page in one file, for file://
#   quadrix-node (+ .js)         the headless front-end under node, with the
#                                native program's command line
#
# The fonts are baked by a build of tools/ for the build machine
# (cmake/host_tools.cmake); zlib and libpng are compiled from Debian's sources
# (QUADRIX_WEB_SOURCES), so that the PNG files are the native ones byte for byte.

set(QUADRIX_WEB_SOURCES "" CACHE PATH "Where scripts/web.sh unpacked Debian's zlib and libpng sources")
if(NOT QUADRIX_WEB_SOURCES)
  message(FATAL_ERROR "The browser build needs QUADRIX_WEB_SOURCES; scripts/web.sh sets it")
endif()

add_compile_options(-fexceptions)
# PRINTF_LONG_DOUBLE: emscripten's printf otherwise prints a long double as a
# double, and the numbers on the screen would lose their last digits.
add_link_options(-fexceptions -sPRINTF_LONG_DOUBLE=1)

include(${CMAKE_CURRENT_LIST_DIR}/web_png.cmake)

quadrix_sources(numbers_sources src/numbers)
add_library(quadrix_numbers STATIC ${numbers_sources})
target_include_directories(quadrix_numbers PUBLIC src)
include(${CMAKE_CURRENT_LIST_DIR}/real80.cmake)

quadrix_sources(platform_sources src/platform)
add_library(quadrix_platform STATIC ${platform_sources})
target_link_libraries(quadrix_platform PUBLIC quadrix_numbers)

include(${CMAKE_CURRENT_LIST_DIR}/host_tools.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/trig_tables.cmake)

quadrix_sources(render_sources src/render)
add_library(quadrix_render STATIC ${render_sources} ${QUADRIX_GENERATED_FONT_SOURCES})
target_link_libraries(quadrix_render PUBLIC quadrix_platform quadrix_png)

quadrix_sources(core_sources src/shell src/graphics src/topics src/program src/frontends/common
                    src/frontends/headless)
add_library(quadrix_web_core STATIC ${core_sources})
target_link_libraries(quadrix_web_core PUBLIC quadrix_render)

# The node launcher: the native command line, files through node's own.
quadrix_sources(app_sources src/app)
add_executable(quadrix-node src/main.cpp ${app_sources})
target_compile_definitions(quadrix-node PRIVATE QUADRIX_VERSION="${PROJECT_VERSION}")
target_link_libraries(quadrix-node PRIVATE quadrix_web_core)
set_target_properties(quadrix-node PROPERTIES SUFFIX ".js")
add_dependencies(quadrix-node quadrix_drv)
target_link_options(quadrix-node PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node)
configure_file(${CMAKE_SOURCE_DIR}/src/frontends/web/quadrix-node.in ${CMAKE_BINARY_DIR}/quadrix-node
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)

# The page: the program on a canvas, blocking calls through Asyncify, the
# driver files in the page's in-memory file system.
quadrix_sources(page_sources src/frontends/web)
add_library(quadrix_web_page OBJECT ${page_sources})
target_link_libraries(quadrix_web_page PUBLIC quadrix_web_core)
set(page_dir ${CMAKE_SOURCE_DIR}/src/frontends/web/page)
# MINIFY_HTML: Debian's emscripten calls its HTML minifier wrongly.
set(page_link_options -sMINIFY_HTML=0 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    --shell-file ${page_dir}/quadrix_shell.html --pre-js ${page_dir}/quadrix_page.js
    --embed-file ${QUADRIX_DRV_DIR}@/DRV)
foreach(page quadrix quadrix-single)
  add_executable(${page} $<TARGET_OBJECTS:quadrix_web_page>)
  target_link_libraries(${page} PRIVATE quadrix_web_core)
  set_target_properties(${page} PROPERTIES SUFFIX ".html"
                        LINK_DEPENDS "${page_dir}/quadrix_shell.html;${page_dir}/quadrix_page.js")
  target_link_options(${page} PRIVATE ${page_link_options})
  add_dependencies(${page} quadrix_drv)
endforeach()
target_link_options(quadrix-single PRIVATE -sSINGLE_FILE=1)
