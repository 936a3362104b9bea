# SPDX-License-Identifier: GPL-3.0-or-later
# build/web/site/: what a web server serves, and nothing else. The page with
# its .js and .wasm, the single file, the web app manifest, its icons (the
# desktop icon's picture at 192 and 512 pixels) and the service worker that
# keeps the page's files for use offline, versioned by their contents.

include(${CMAKE_CURRENT_LIST_DIR}/icon_picture.cmake)
find_program(QUADRIX_NODE node REQUIRED)

# tools/make_icon.cpp as WebAssembly under node, with the same libpng as the
# page: the icons come out as the desktop icons would at these sizes.
add_executable(quadrix-make-icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(quadrix-make-icon PRIVATE quadrix_options quadrix_png)
set_target_properties(quadrix-make-icon PROPERTIES SUFFIX ".js")
target_link_options(quadrix-make-icon PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node)

set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_picture ${icon_dir}/curve.png)
add_custom_command(
  OUTPUT ${icon_picture}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND ${CMAKE_BINARY_DIR}/quadrix-node --frontend=headless "--keys=${QUADRIX_ICON_KEYS}" --png-out=${icon_picture}
  DEPENDS quadrix-node quadrix_drv
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Drawing the curve for the web app's icons"
  VERBATIM)
set(web_icons)
foreach(size 192 512)
  set(icon ${icon_dir}/quadrix-${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${QUADRIX_NODE} --no-experimental-fetch $<TARGET_FILE:quadrix-make-icon> ${icon_picture}
            ${QUADRIX_ICON_SQUARE} ${size} ${icon}
    DEPENDS quadrix-make-icon ${icon_picture}
    VERBATIM)
  list(APPEND web_icons ${icon})
endforeach()

# The files the service worker keeps come first; the single file is served
# but not kept (the page is the same).
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(page_dir ${CMAKE_SOURCE_DIR}/src/frontends/web/page)
set(site_kept ${CMAKE_BINARY_DIR}/quadrix.html ${CMAKE_BINARY_DIR}/quadrix.js ${CMAKE_BINARY_DIR}/quadrix.wasm
    ${page_dir}/quadrix.webmanifest ${web_icons})
set(site_files ${site_kept} ${CMAKE_BINARY_DIR}/quadrix-single.html)
set(site_outputs)
foreach(file ${site_files} service-worker.js)
  get_filename_component(name ${file} NAME)
  list(APPEND site_outputs ${site_dir}/${name})
endforeach()
list(JOIN site_files "|" site_files_arg)
list(LENGTH site_kept kept_count)
add_custom_command(
  OUTPUT ${site_outputs}
  COMMAND ${CMAKE_COMMAND} -DSITE=${site_dir} -DFILES=${site_files_arg} -DKEPT=${kept_count}
          -DSERVICE_WORKER=${page_dir}/service_worker.js.in -P ${CMAKE_CURRENT_LIST_DIR}/web_site_files.cmake
  DEPENDS ${site_files} ${page_dir}/service_worker.js.in ${CMAKE_CURRENT_LIST_DIR}/web_site_files.cmake
          quadrix quadrix-single
  COMMENT "Putting together build/web/site"
  VERBATIM)
add_custom_target(quadrix_site ALL DEPENDS ${site_outputs})
