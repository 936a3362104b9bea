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
quadrix_layer(frontends/headless LIBRARY quadrix_headless BELOW numbers platform system render shell graphics topics program frontends/common)
quadrix_layer(frontends/sdl LIBRARY quadrix_sdl BELOW numbers platform system render shell graphics topics program frontends/common)
quadrix_layer(frontends/terminal LIBRARY quadrix_terminal BELOW numbers platform system render shell graphics topics program frontends/common)
quadrix_layer(frontends/video LIBRARY quadrix_video_module BELOW numbers platform system render shell graphics topics program frontends/common)
quadrix_layer(frontends/web LIBRARY quadrix_web_page BELOW numbers platform system render shell graphics topics program frontends/common frontends/headless)
quadrix_layer(app LIBRARY quadrix_app BELOW numbers platform system render shell graphics topics program frontends/common frontends/headless frontends/sdl frontends/terminal)

# quadrix_layer_library(<dir> [OBJECT] [EXCLUDE <file>…]): the layer's
# library from the .cpp files of src/<dir> but the named ones (as in
# src/<dir>), linked to the libraries of the layers under it.
function(quadrix_layer_library dir)
  cmake_parse_arguments(layer "OBJECT" "" "EXCLUDE" ${ARGN})
  set(type STATIC)
  if(layer_OBJECT)
    set(type OBJECT)
  endif()
  set(library ${QUADRIX_LAYER_${dir}_LIBRARY})
  quadrix_sources(sources src/${dir})
  foreach(file ${layer_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${dir}/${file})
  endforeach()
  add_library(${library} ${type} ${sources})
  foreach(below ${QUADRIX_LAYER_${dir}_BELOW})
    if(TARGET ${QUADRIX_LAYER_${below}_LIBRARY})
      target_link_libraries(${library} PUBLIC ${QUADRIX_LAYER_${below}_LIBRARY})
    endif()
  endforeach()
endfunction()
