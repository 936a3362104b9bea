# SPDX-License-Identifier: GPL-3.0-or-later
# Real80 is the x87 `long double` on x86-64 and a software type of the same
# format elsewhere. QUADRIX_SOFT_REAL80 forces the software type on x86-64
# too, so that the whole suite runs against it and can be compared with the
# x87 there. The choice is the number library's; every layer above sees it
# through that library's interface.
option(QUADRIX_SOFT_REAL80 "Use the software Real80 even where the x87 type exists" OFF)
if(QUADRIX_SOFT_REAL80)
  target_compile_definitions(quadrix_numbers PUBLIC QUADRIX_SOFT_REAL80=1)
endif()
