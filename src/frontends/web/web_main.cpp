// SPDX-License-Identifier: GPL-3.0-or-later
// Quadrix 3.0 in the browser: the page's entry point.

#include "frontends/web/web_page.h"

int main() { return quadrix::RunWebPage(); }
