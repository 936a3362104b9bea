# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/, from the bottom: each directory, its library, and the
# layers it may include from besides its own. This list is the one place the
# order is written: scripts/check-layers.sh reads the quadrix_layer lines
# below, the build links each library to the layers under it
# (quadrix_layer_library), and the fuzz build instruments every layer's
# library. The page also replays the links of the headless front-end's key
# scripts, so the web layer stands on the headless one. The video layer is a
# module the program loads when a video is asked for (cmake/video_module.cmake):
# it links none of the libraries under it, and no layer includes it.
set(QUADRIX_LAYERS)
macro(quadrix_layer dir)
  cmake_parse_arguments(layer "" "LIBRARY" "BELOW" ${ARGN})
  list(APPEND QUADRIX_LAYERS ${dir})
  set(QUADRIX_LAYER_${dir}_LIBRARY ${layer_LIBRARY})
  set(QUADRIX_LAYER_${dir}_BELOW ${layer_BELOW})
endmacro()

quadrix_layer(numbers LIBRARY quadrix_numbers)
quadrix_layer(platform LIBRARY quadrix_platform BELOW numbers)
# What differs between POSIX and Windows, one header per concern with its
# _posix.cpp and _windows.cpp behind it; it knows nothing of the program.
quadrix_layer(system LIBRARY quadrix_system BELOW numbers)
quadrix_layer(render LIBRARY quadrix_render BELOW numbers platform)
quadrix_layer(shell LIBRARY quadrix_shell BELOW numbers platform)
quadrix_layer(graphics LIBRARY quadrix_graphics BELOW numbers platform shell)
quadrix_layer(topics LIBRARY quadrix_topics BELOW numbers platform shell graphics)
quadrix_layer(program LIBRARY quadrix_program BELOW numbers platform shell graphics topics)
quadrix_layer(frontends/common LIBRARY quadrix_frontend_common BELOW numbers platform system render shell graphics topics program)
quadrix_layer(frontends/video LIBRARY quadrix_video_module BELOW numbers platform system render shell graphics topics program frontends/common)
quadrix_layer(frontends/web LIBRARY quadrix_web_page BELOW numbers platform system render shell graphics topics program frontends/common frontends/headless)
quadrix_layer(app LIBRARY quadrix_app BELOW numbers platform system render shell graphics topics program frontends/common)

# The front-ends --frontend= chooses from, in the order --frontend=auto tries
# them, one line each:
#   quadrix_frontend(<name> [IF <found> LIBRARIES <variable>])
# Each is the layer src/frontends/<name>, library quadrix_<name>, standing on
# QUADRIX_FRONTEND_BELOW, and app stands on it. The native build makes the
# layer (with IF: only where <found> is true, linked to the libraries
# <variable> holds) and defines QUADRIX_HAVE_<NAME> for its run function's
# #ifdef; the browser build has the headless one alone. The build writes the
# list into app/frontend_list.h for the front-end table
# (src/app/frontend_registry.cpp).
set(QUADRIX_FRONTEND_BELOW numbers platform system render shell graphics topics program frontends/common)
set(QUADRIX_FRONTEND_NAMES)
macro(quadrix_frontend name)
  cmake_parse_arguments(frontend "" "IF;LIBRARIES" "" ${ARGN})
  quadrix_layer(frontends/${name} LIBRARY quadrix_${name} BELOW ${QUADRIX_FRONTEND_BELOW})
  list(APPEND QUADRIX_LAYER_app_BELOW frontends/${name})
  list(APPEND QUADRIX_FRONTEND_NAMES ${name})
  set(QUADRIX_FRONTEND_${name}_IF ${frontend_IF})
  set(QUADRIX_FRONTEND_${name}_LIBRARIES ${frontend_LIBRARIES})
endmacro()
quadrix_frontend(sdl IF SDL2_FOUND LIBRARIES QUADRIX_SDL_LIBRARY)
quadrix_frontend(terminal IF CHAFA_FOUND LIBRARIES QUADRIX_CHAFA_LIBRARY)
quadrix_frontend(headless)

# app/frontend_list.h: QUADRIX_FRONTENDS(X) calls X(Name, name) for each
# front-end, in the list's order.
set(frontend_calls)
foreach(name ${QUADRIX_FRONTEND_NAMES})
  string(SUBSTRING ${name} 0 1 first)
  string(SUBSTRING ${name} 1 -1 rest)
  string(TOUPPER ${first} first)
  string(APPEND frontend_calls " X(${first}${rest}, ${name})")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/app/frontend_list.h
     CONTENT "// SPDX-License-Identifier: GPL-3.0-or-later\n// Made by cmake/layers.cmake from its quadrix_frontend lines.\n#pragma once\n#define QUADRIX_FRONTENDS(X)${frontend_calls}\n")

# quadrix_layer_library(<dir> [OBJECT]): the layer's library from the .cpp
# files of src/<dir>, linked to the libraries of the layers under it.
function(quadrix_layer_library dir)
  cmake_parse_arguments(layer "OBJECT" "" "" ${ARGN})
  set(type STATIC)
  if(layer_OBJECT)
    set(type OBJECT)
  endif()
  set(library ${QUADRIX_LAYER_${dir}_LIBRARY})
  quadrix_sources(sources src/${dir})
  add_library(${library} ${type} ${sources})
  foreach(below ${QUADRIX_LAYER_${dir}_BELOW})
    if(TARGET ${QUADRIX_LAYER_${below}_LIBRARY})
      target_link_libraries(${library} PUBLIC ${QUADRIX_LAYER_${below}_LIBRARY})
    endif()
  endforeach()
endfunction()
