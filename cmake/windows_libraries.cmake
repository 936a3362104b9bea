# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's libraries, from QUADRIX_WINDOWS_DEPS (cmake/mingw64.cmake,
# scripts/windows-deps.sh): zlib and libpng compiled here from Debian's
# sources, as the browser build does, and SDL2 as SDL2.dll with its import
# library. SDL's own pkg-config flags would make every program a GUI one
# with SDL's main; the program has its own main, so only the library is used.
if(NOT QUADRIX_WINDOWS_DEPS OR NOT EXISTS ${QUADRIX_WINDOWS_DEPS}/src/zlib)
  message(FATAL_ERROR "The Windows build needs QUADRIX_WINDOWS_DEPS; scripts/windows.sh sets it")
endif()
set(QUADRIX_PNG_SOURCES ${QUADRIX_WINDOWS_DEPS}/src)
include(cmake/web_png.cmake)

find_path(QUADRIX_SDL2_INCLUDE SDL.h PATH_SUFFIXES SDL2)
find_library(QUADRIX_SDL2_IMPORT NAMES SDL2.dll SDL2)
find_file(QUADRIX_SDL2_DLL SDL2.dll PATH_SUFFIXES bin)
if(QUADRIX_SDL2_INCLUDE AND QUADRIX_SDL2_IMPORT AND QUADRIX_SDL2_DLL)
  add_library(quadrix_sdl2 INTERFACE)
  target_include_directories(quadrix_sdl2 SYSTEM INTERFACE ${QUADRIX_SDL2_INCLUDE})
  target_link_libraries(quadrix_sdl2 INTERFACE ${QUADRIX_SDL2_IMPORT})
  target_compile_definitions(quadrix_sdl2 INTERFACE SDL_MAIN_HANDLED)
  set(QUADRIX_SDL_LIBRARY quadrix_sdl2)
  set(SDL2_FOUND TRUE)
endif()
