// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/message_text.h"

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"

namespace quadrix {
namespace {

// Turns text from outside and errno values into pieces that fit on one message line. Shown decodes
// its input one UTF-8 sequence at a time and decides for each whether the original bytes or an
// escape go into the result; the helpers append those escapes to the same growing string.
// ReasonText works apart from that and maps an errno value to German words. Neither keeps state
// between calls.
void AppendByteEscape(std::string& out, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  out += escape;
}

// The second range takes in DEL and the C1 controls up to 0x9F, some of which terminals obey as
// they do ESC.
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

// Characters that change how text around them is shown without showing
// themselves: Unicode's format characters (bidirectional controls, joiners,
// invisible operators, tags), the line and paragraph separators and the
// non-characters U+FFFE and U+FFFF.
struct Range {
  char32_t first, last;
};
constexpr Range kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0xFFFE, 0xFFFF},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsFormat(char32_t ch) {
  for (const Range& range : kFormatCharacters) {
    if (ch >= range.first && ch <= range.last) return true;
  }
  return false;
}

void AppendCodePointEscape(std::string& out, char32_t ch) {
  char escape[12];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
  out += escape;
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t ch = NextUtf8(text, pos);
    // 0xFFFD alone does not prove bad input, since the text may really contain U+FFFD. That
    // character is spelled EF BF BD, so any other bytes behind the result mean a decoding failure.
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
      // Escaped byte by byte, not as a code point: U+0085 is stored as C2 85 and becomes \xc2\x85.
      for (std::size_t i = start; i < pos; ++i) AppendByteEscape(out, static_cast<unsigned char>(text[i]));
    } else if (IsFormat(ch)) {
      AppendCodePointEscape(out, ch);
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
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
#ifdef EDQUOT  // a quota, where the system has them (Windows' C library has not)
    case EDQUOT: return "kein Platz mehr auf dem Datenträger (das Kontingent ist erschöpft)";
#endif
    case ENAMETOOLONG: return "Name zu lang";
    case EROFS: return "Dateisystem nur zum Lesen";
    case EEXIST: return "ist schon vorhanden";
    case EIO: return "Ein-/Ausgabefehler";
    case EPIPE: return "der Empfänger hat die Leitung geschlossen";
    case EBUSY: return "Gerät oder Ressource belegt";
    case EXDEV: return "liegt auf einem anderen Dateisystem";
    case ELOOP: return "zu viele symbolische Verknüpfungen";
    case EFBIG: return "Datei zu groß";
    case ETXTBSY: return "Programmdatei in Gebrauch";
    case EMLINK: return "zu viele Verknüpfungen";
    case ENXIO: return "Gerät nicht erreichbar";
    default: return "Systemfehler Nr. " + std::to_string(errorNumber);
  }
}

}  // namespace quadrix
