#include "frontends/common/message_text.h"

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"

namespace quadrix {
namespace {

void AppendByteEscape(std::string& out, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  out += escape;
}

bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

}  // namespace

std::string Shown(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t ch = NextUtf8(text, pos);
    const bool invalid = ch == 0xFFFD && text.substr(start, pos - start) != "\xEF\xBF\xBD";
    if (invalid) {
      AppendByteEscape(out, static_cast<unsigned char>(text[start]));
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (IsControl(ch)) {
      for (std::size_t i = start; i < pos; ++i) AppendByteEscape(out, static_cast<unsigned char>(text[i]));
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

std::string ReasonText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return "nicht vorhanden";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "ist ein Verzeichnis";
    case ENOTDIR: return "kein Verzeichnis";
    case ENOSPC:
    case EDQUOT: return "kein Platz mehr auf dem Datenträger";
    case ENAMETOOLONG: return "Name zu lang";
    case EROFS: return "Dateisystem nur zum Lesen";
    case EEXIST: return "ist schon vorhanden";
    case EIO: return "Ein-/Ausgabefehler";
    default: return "Systemfehler Nr. " + std::to_string(errorNumber);
  }
}

}  // namespace quadrix
