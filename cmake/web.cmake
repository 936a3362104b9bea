# The browser build, made with emscripten (scripts/web.sh):
#   quadrix.html (+ .js, .wasm)  the page: the program on a canvas
#   quadrix-single.html          the same page in one file, for file://
#   quadrix-node (+ .js)         the headless front-end under node, with the
#                                native program's command line
#
# The layers up to the headless front-end are the native build's
# (CMakeLists.txt); the fonts are baked by a build of tools/ for the build
# machine (cmake/host_tools.cmake).

# The node launcher: the native command line, files through node's own.
quadrix_sources(app_sources src/app)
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
# driver files in the page's in-memory file system.
quadrix_layer_library(frontends/web OBJECT)
set(page_dir ${CMAKE_SOURCE_DIR}/src/frontends/web/page)
# MINIFY_HTML: Debian's emscripten calls its HTML minifier wrongly.
set(page_link_options -sMINIFY_HTML=0 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    --shell-file ${page_dir}/quadrix_shell.html --pre-js ${page_dir}/quadrix_page.js
    --embed-file ${QUADRIX_DRV_DIR}@/DRV)
foreach(page quadrix quadrix-single)
  add_executable(${page} $<TARGET_OBJECTS:quadrix_web_page>)
  target_link_libraries(${page} PRIVATE quadrix_frontend_common)
  set_target_properties(${page} PROPERTIES SUFFIX ".html"
                        LINK_DEPENDS "${page_dir}/quadrix_shell.html;${page_dir}/quadrix_page.js")
  target_link_options(${page} PRIVATE ${page_link_options})
  add_dependencies(${page} quadrix_drv)
endforeach()
target_link_options(quadrix-single PRIVATE -sSINGLE_FILE=1)
