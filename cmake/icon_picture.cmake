# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon, one picture for the desktop and for the web app: the
# curve f(x) = 0.5x³ − x² − 2x + 1 at precision 5 on its frame, drawn by the
# headless front-end, and the square around the origin cut out of it and
# scaled (tools/make_icon.cpp).
set(QUADRIX_ICON_KEYS " 10.5{Enter}-1{Enter}-2{Enter}1{Enter}5")
set(QUADRIX_ICON_SQUARE 140 40 320)  # left, top, side in the 640 × 480 picture
