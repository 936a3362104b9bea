# SPDX-License-Identifier: GPL-3.0-or-later
# The compile and link options of everything this project builds, on one
# INTERFACE target that the number library hands on to every layer above it
# (and the build-time tools and tests link directly).
add_library(quadrix_options INTERFACE)
# Real80 arithmetic must stay in the order the program writes it: no
# reassociation, no contraction into fused multiply-adds.
target_compile_options(quadrix_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
# GCC 12 reports a false -Wrestrict inside libstdc++'s operator+(const char*,
# std::string&&) at -O2 (GCC bug 105329); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quadrix_options INTERFACE -Wno-restrict)
endif()
# Hardened as Debian builds its packages: checked string and memory functions
# where the optimiser can see the sizes, a position-independent program, and
# its relocations resolved at start and then read-only. These are ELF's; a
# Windows program has its address randomised and its data not executable by
# the MinGW linker's defaults (--dynamicbase, --nxcompat).
if(NOT EMSCRIPTEN AND NOT WIN32)
  if(NOT QUADRIX_SANITIZE)
    target_compile_options(quadrix_options INTERFACE
                           "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  # The video module is a shared object: CMake compiles it with -fPIC.
  target_compile_options(quadrix_options INTERFACE
                         $<$<IN_LIST:$<TARGET_PROPERTY:TYPE>,EXECUTABLE;STATIC_LIBRARY;OBJECT_LIBRARY>:-fPIE>)
  target_link_options(quadrix_options INTERFACE -Wl,-z,relro,-z,now
                      $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
endif()
if(QUADRIX_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined": a Real80 that does not
  # fit the integer it is converted to must be caught as well.
  target_compile_options(quadrix_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                         -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(quadrix_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(EMSCRIPTEN)
  # PRINTF_LONG_DOUBLE: emscripten's printf otherwise prints a long double as
  # a double, and the numbers on the screen would lose their last digits.
  target_compile_options(quadrix_options INTERFACE -fexceptions)
  target_link_options(quadrix_options INTERFACE -fexceptions -sPRINTF_LONG_DOUBLE=1)
endif()
