# Window tests that need a real X display: run under Xvfb alone, with no
# window manager, when xvfb-run and ImageMagick's import are there. In the
# ordinary run on SDL's dummy driver these tests skip themselves.

find_program(QUADRIX_XVFB_RUN xvfb-run)
find_program(QUADRIX_IMPORT import)
if(TARGET quadrix_sdl_tests AND QUADRIX_XVFB_RUN AND QUADRIX_IMPORT)
  add_test(NAME FullscreenTest.OnXvfbWithoutWindowManager
           COMMAND ${QUADRIX_XVFB_RUN} -a -s "-screen 0 1600x1000x24"
                   env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
                       LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sdl/x11_leaks.supp
                   $<TARGET_FILE:quadrix_sdl_tests> --gtest_filter=FullscreenTest.*
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(FullscreenTest.OnXvfbWithoutWindowManager PROPERTIES TIMEOUT 120)
endif()
