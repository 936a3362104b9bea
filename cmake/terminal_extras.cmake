# SPDX-License-Identifier: GPL-3.0-or-later
# libsixel, only for the benchmark that weighs it against the terminal
# front-end's own 16-colour sixel encoder.
if(TARGET quadrix_bench AND TARGET quadrix_terminal)
  pkg_check_modules(LIBSIXEL IMPORTED_TARGET libsixel)
  if(LIBSIXEL_FOUND)
    target_link_libraries(quadrix_bench PRIVATE PkgConfig::LIBSIXEL m)
    target_compile_definitions(quadrix_bench PRIVATE QUADRIX_HAVE_LIBSIXEL=1)
  endif()
endif()
