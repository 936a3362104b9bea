# SPDX-License-Identifier: GPL-3.0-or-later
# Window tests that need a real X display: run under Xvfb alone, with no
# window manager, when xvfb-run and ImageMagick's import are there. In the
# ordinary run on SDL's dummy driver these tests skip themselves.

find_program(QUADRIX_XVFB_RUN xvfb-run)
find_program(QUADRIX_IMPORT import)
if(TARGET quadrix_sdl_tests AND QUADRIX_XVFB_RUN AND QUADRIX_IMPORT)
  # On an X display SDL loads OpenGL, and through it Mesa's software driver,
  # and unloads them again at SDL_Quit. The driver keeps a block of its own
  # in a static; once the driver is gone LeakSanitizer finds the block
  # unreferenced and reports it as "<unknown module>". Kept loaded from the
  # start, the driver's statics stay visible, so the leak check stays exact
  # for everything else. (GCC's sanitizer runtime must come first.)
  set(display_test_preload "")
  find_file(QUADRIX_MESA_SOFTWARE_DRIVER swrast_dri.so
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
  if(QUADRIX_SANITIZE AND QUADRIX_MESA_SOFTWARE_DRIVER)
    set(preload ${QUADRIX_MESA_SOFTWARE_DRIVER})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                      OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
      set(preload ${asan_runtime}:${preload})
    endif()
    set(display_test_preload LD_PRELOAD=${preload})
  endif()
  add_test(NAME FullscreenTest.OnXvfbWithoutWindowManager
           COMMAND ${QUADRIX_XVFB_RUN} -a -s "-screen 0 1600x1000x24"
                   env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${display_test_preload}
                       LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/frontends/sdl/x11_leaks.supp
                   $<TARGET_FILE:quadrix_sdl_tests> --gtest_filter=FullscreenTest.*
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(FullscreenTest.OnXvfbWithoutWindowManager PROPERTIES TIMEOUT 120)
endif()
