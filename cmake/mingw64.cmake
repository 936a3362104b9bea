# SPDX-License-Identifier: GPL-3.0-or-later
# Cross compiling for 64-bit Windows with Debian's MinGW-w64 (GCC with the
# posix thread model, whose long double is the x87's 80-bit type), against
# the libraries scripts/windows.sh builds from Debian's sources into
# QUADRIX_WINDOWS_DEPS. The tests run the .exe files under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(QUADRIX_WINDOWS_DEPS "$ENV{QUADRIX_WINDOWS_DEPS}" CACHE PATH "Where scripts/windows.sh installed the Windows libraries")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QUADRIX_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the Windows libraries only.
set(ENV{PKG_CONFIG_LIBDIR} ${QUADRIX_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The C++ and GCC run-time libraries and the threads inside the .exe, so
# that it needs no DLL but SDL's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and session runs execute the .exe files through wine: through its
# 64-bit loader itself where wine32 is installed too, since `wine` then
# starts the program as a process of its own, which a test's timeout would
# not end.
if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
