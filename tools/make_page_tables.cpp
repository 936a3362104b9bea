// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's tables from the program's own: the PC scan codes of the
// keys by the browser's KeyboardEvent.key (platform/pc_keys.h) and the most
// bytes a link's key script may hold (frontends/web/link_keys.h), as a
// script the page runs before its others.
//
//   make_page_tables <output.js>

#include <cstdio>
#include <fstream>
#include <string>

#include "frontends/web/link_keys.h"
#include "platform/pc_keys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_page_tables <output.js>\n");
    return 2;
  }
  std::string script =
      "// SPDX-License-Identifier: GPL-3.0-or-later\n"
      "// Made by tools/make_page_tables.cpp from platform/pc_keys.h and\n"
      "// frontends/web/link_keys.h when the page is built.\n"
      "Module.quadrixScanCodes = {";
  const char* separator = "";
  for (const quadrix::NamedPcKey& named : quadrix::kNamedPcKeys) {
    if (named.browser.empty() || named.key.code != 0) continue;
    script += separator;
    script += "'" + std::string(named.browser) + "': " + std::to_string(named.key.scanCode);
    separator = ", ";
  }
  script += "};\n";
  script += "Module.quadrixLinkScriptBytes = " + std::to_string(quadrix::kMaxLinkScriptBytes) + ";\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << script;
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_page_tables: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
