// SPDX-License-Identifier: GPL-3.0-or-later
// Bakes the PC's character ROM fonts from Debian's fonts-pc at build time.
//
//   bake_fonts --vga9 Px_IBM_VGA9.ttf --out-cpp vga_font_9x16.cpp
//              --cga Px_IBM_CGA.ttf --out-driver VGA640.DRV
//
// The Px fonts are outlines drawn on a grid of 100 font units per pixel, so
// rendered monochrome at their native pixel size (16 px for VGA9, 8 px for
// CGA) every glyph comes out as the ROM's bitmap. Each glyph is placed in its
// cell by the font's ascender: cell row 0 is the ascender line, so the full
// block fills the cell exactly and box-drawing strokes meet the cell edges.
//
// The 9×16 text-mode table follows the VGA's 9th-column rule whatever the font
// has there: codes C0-DF repeat column 8, all others leave column 9 blank.
// The 8×8 font goes into the graphics service's driver file.
//
// Any missing glyph, a glyph that spills out of its cell or a font that is not
// of the expected cell size ends the tool with a message and exit code 1.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/driver_format.h"

namespace {

struct CellSize {
  int width;
  int height;
};

constexpr CellSize kVgaCell{9, 16};
constexpr CellSize kCgaCell{8, 8};
constexpr int kGlyphCount = 256;

// One glyph: cell.height rows, bit (width-1) of a row is the leftmost pixel.
using GlyphRows = std::vector<std::uint32_t>;

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

class FreeType {
 public:
  FreeType() {
    if (FT_Init_FreeType(&library_) != 0) throw FontError("FreeType could not be initialised");
  }
  ~FreeType() { FT_Done_FreeType(library_); }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  FT_Library Get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// A PC font opened at its native pixel size, checked to be of the given cell.
class PcFont {
 public:
  PcFont(const FreeType& freetype, const std::string& path, CellSize cell) : path_(path), cell_(cell) {
    if (FT_New_Face(freetype.Get(), path.c_str(), 0, &face_) != 0) throw FontError(path + ": cannot open the font");
    if (!FT_IS_SCALABLE(face_) || !FT_IS_FIXED_WIDTH(face_)) {
      throw FontError(path + ": expected a scalable fixed-width font");
    }
    // The Px fonts span ascender to descender in exactly one cell height.
    const int unitsPerPixel = face_->units_per_EM / cell.height;
    if (unitsPerPixel * cell.height != face_->units_per_EM ||
        face_->ascender - face_->descender != face_->units_per_EM ||
        face_->ascender % unitsPerPixel != 0 || face_->max_advance_width != unitsPerPixel * cell.width) {
      throw FontError(path + ": metrics do not describe a " + std::to_string(cell.width) + "x" +
                      std::to_string(cell.height) + " cell");
    }
    ascenderPixels_ = face_->ascender / unitsPerPixel;
    if (FT_Set_Pixel_Sizes(face_, 0, cell.height) != 0) throw FontError(path + ": cannot set the pixel size");
    std::cout << "bake_fonts: " << face_->family_name << ": " << face_->units_per_EM << " units/em, "
              << unitsPerPixel << " units/pixel, cell " << cell.width << "x" << cell.height << ", ascender "
              << ascenderPixels_ << " px, descender " << (-face_->descender / unitsPerPixel) << " px, "
              << face_->num_fixed_sizes << " bitmap strikes\n";
  }
  ~PcFont() { FT_Done_Face(face_); }
  PcFont(const PcFont&) = delete;
  PcFont& operator=(const PcFont&) = delete;

  GlyphRows Render(char32_t ch) const {
    const std::string what = path_ + ": U+" + Hex(static_cast<unsigned>(ch), 4);
    const FT_UInt index = FT_Get_Char_Index(face_, ch);
    if (index == 0) throw FontError(what + " is missing");
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) {
      throw FontError(what + " cannot be rendered");
    }
    const FT_GlyphSlot slot = face_->glyph;
    if ((slot->advance.x >> 6) != cell_.width) throw FontError(what + " is not one cell wide");
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphRows rows(cell_.height, 0);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (unsigned x = 0; x < bitmap.width; ++x) {
        if ((line[x / 8] & (0x80 >> (x % 8))) == 0) continue;
        const int row = ascenderPixels_ - slot->bitmap_top + static_cast<int>(y);
        const int column = slot->bitmap_left + static_cast<int>(x);
        if (row < 0 || row >= cell_.height || column < 0 || column >= cell_.width) {
          throw FontError(what + " reaches outside its cell");
        }
        rows[row] |= 1u << (cell_.width - 1 - column);
      }
    }
    return rows;
  }

 private:
  std::string path_;
  CellSize cell_;
  FT_Face face_ = nullptr;
  int ascenderPixels_ = 0;
};

// The 256 glyphs of code page 437; code 0 is a blank cell.
std::vector<GlyphRows> RenderCodePage(const PcFont& font, CellSize cell) {
  std::vector<GlyphRows> glyphs;
  glyphs.push_back(GlyphRows(cell.height, 0));
  for (int code = 1; code < kGlyphCount; ++code) {
    glyphs.push_back(font.Render(quadrix::Cp437ToUnicode(static_cast<std::uint8_t>(code))));
  }
  return glyphs;
}

// The VGA's 9th column: a copy of column 8 for the line-drawing codes C0-DF,
// blank elsewhere. Reports how far the font's own 9th column agrees.
void ApplyNinthColumnRule(std::vector<GlyphRows>& glyphs) {
  int disagreeing = 0;
  for (int code = 0; code < kGlyphCount; ++code) {
    const bool repeat = code >= 0xC0 && code <= 0xDF;
    bool agrees = true;
    for (std::uint32_t& row : glyphs[code]) {
      const std::uint32_t column8 = (row >> 1) & 1u;
      const std::uint32_t wanted = repeat ? column8 : 0u;
      if ((row & 1u) != wanted) agrees = false;
      row = (row & ~1u) | wanted;
    }
    if (!agrees) {
      ++disagreeing;
      std::cout << "bake_fonts: code " << Hex(code, 2) << ": the font's 9th column differs from the VGA rule\n";
    }
  }
  std::cout << "bake_fonts: the font's 9th column follows the VGA rule in " << (kGlyphCount - disagreeing)
            << " of 256 glyphs\n";
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::remove(path.c_str());
    throw FontError(path + ": cannot write");
  }
}

std::string VgaTableSource(const std::vector<GlyphRows>& glyphs) {
  std::ostringstream out;
  out << "// Generated by tools/bake_fonts.cpp from Px_IBM_VGA9.ttf. Do not edit.\n"
         "#include \"render/vga_font.h\"\n\n"
         "namespace quadrix {\n\n"
         "const std::uint16_t kVgaGlyphs9x16[256][16] = {\n";
  for (int code = 0; code < kGlyphCount; ++code) {
    out << "    {";
    for (int row = 0; row < kVgaCell.height; ++row) {
      out << (row == 0 ? "" : ", ") << "0x" << Hex(glyphs[code][row], 3);
    }
    out << "},  // " << Hex(code, 2) << " U+" << Hex(quadrix::Cp437ToUnicode(static_cast<std::uint8_t>(code)), 4)
        << "\n";
  }
  out << "};\n\n}  // namespace quadrix\n";
  return out.str();
}

std::string DriverFile(const std::vector<GlyphRows>& glyphs) {
  std::vector<std::uint8_t> font;
  for (const GlyphRows& glyph : glyphs) {
    for (std::uint32_t row : glyph) font.push_back(static_cast<std::uint8_t>(row));
  }
  const std::vector<std::uint8_t> file = quadrix::MakeDriverFile(font);
  return std::string(file.begin(), file.end());
}

int Usage() {
  std::cerr << "usage: bake_fonts --vga9 FONT.ttf --out-cpp FILE.cpp --cga FONT.ttf --out-driver FILE.DRV\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc || (name != "--vga9" && name != "--out-cpp" && name != "--cga" && name != "--out-driver")) {
      return Usage();
    }
    options[name] = argv[i + 1];
  }
  if (options.size() != 4) return Usage();

  try {
    const FreeType freetype;
    std::vector<GlyphRows> vga = RenderCodePage(PcFont(freetype, options["--vga9"], kVgaCell), kVgaCell);
    ApplyNinthColumnRule(vga);
    const std::vector<GlyphRows> cga = RenderCodePage(PcFont(freetype, options["--cga"], kCgaCell), kCgaCell);
    WriteFile(options["--out-cpp"], VgaTableSource(vga));
    WriteFile(options["--out-driver"], DriverFile(cga));
  } catch (const std::exception& error) {
    std::cerr << "bake_fonts: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
