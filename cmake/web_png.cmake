# SPDX-License-Identifier: GPL-3.0-or-later
# zlib and libpng for the browser and the Windows build, from Debian's
# sources of the very versions the native build links, so that all write the
# same PNG bytes. QUADRIX_PNG_SOURCES holds them, unpacked as zlib/ and libpng/.

enable_language(C)
set(zlib_dir ${QUADRIX_PNG_SOURCES}/zlib)
set(png_dir ${QUADRIX_PNG_SOURCES}/libpng)
if(NOT EXISTS ${zlib_dir}/deflate.c OR NOT EXISTS ${png_dir}/pngwrite.c)
  message(FATAL_ERROR "No zlib or libpng sources in ${QUADRIX_PNG_SOURCES}")
endif()

set(zlib_files adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
list(TRANSFORM zlib_files PREPEND ${zlib_dir}/)
list(TRANSFORM zlib_files APPEND .c)
add_library(quadrix_zlib STATIC ${zlib_files})
target_include_directories(quadrix_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(quadrix_zlib PRIVATE -w)

set(png_files png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
              pngwio pngwrite pngwtran pngwutil)
list(TRANSFORM png_files PREPEND ${png_dir}/)
list(TRANSFORM png_files APPEND .c)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h COPYONLY)
add_library(quadrix_png STATIC ${png_files})
target_include_directories(quadrix_png SYSTEM PUBLIC ${png_dir} ${CMAKE_BINARY_DIR}/png)
target_compile_options(quadrix_png PRIVATE -w)
target_compile_definitions(quadrix_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_link_libraries(quadrix_png PUBLIC quadrix_zlib)
