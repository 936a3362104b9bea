# SPDX-License-Identifier: GPL-3.0-or-later
# Puts together the site folder (cmake/web_site.cmake):
#   cmake -DSITE=DIR -DFILES=a|b|… -DKEPT=N -DSERVICE_WORKER=TEMPLATE -P web_site_files.cmake
# copies FILES into SITE, removes whatever else lies there, and writes
# service-worker.js from TEMPLATE with the names of the first N files, which it
# keeps for use offline, and a version made of their contents: a new build
# with other files is a new service worker, which replaces the old cache.

cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" files "${FILES}")
file(MAKE_DIRECTORY ${SITE})
set(names service-worker.js)
set(kept_names)
set(contents "")
set(index 0)
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  list(APPEND names ${name})
  file(COPY_FILE ${file} ${SITE}/${name})
  if(index LESS KEPT)
    list(APPEND kept_names "'${name}'")
    file(SHA256 ${file} hash)
    string(APPEND contents "${name} ${hash}\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

file(GLOB present RELATIVE ${SITE} ${SITE}/*)
foreach(name ${present})
  if(NOT name IN_LIST names)
    file(REMOVE_RECURSE ${SITE}/${name})
  endif()
endforeach()

string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 QUADRIX_SITE_VERSION)
list(JOIN kept_names ", " QUADRIX_SITE_FILES)
configure_file(${SERVICE_WORKER} ${SITE}/service-worker.js @ONLY)
file(TOUCH ${SITE}/service-worker.js)  # newer than its sources, also when unchanged
