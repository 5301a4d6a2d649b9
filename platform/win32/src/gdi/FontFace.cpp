/*
 * Turns a logical font into a FreeType face, measures text with it and blends the glyphs onto a
 * canvas. CFontFace::For() maps the face name to a desktop family and looks in a process-wide
 * cache; on a miss fontconfig names a file and FreeType opens it. One non-recursive mutex guards
 * the cache and the glyph loading, so the private helpers expect it held and must not take it
 * again. Width() and Draw() walk the text through the same UTF-8 decoder and round advances alike,
 * so a measured width fits what is drawn.
 */
#include "FontFace.h"

#include "win32/WindowBackend.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>
#include <mutex>
#include <tuple>

namespace gdi {
namespace {

// The faces of dialogs and of the system's own text, drawn in the desktop's interface font.
constexpr const char* kInterfaceFaces[] = {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                                           "Tahoma",        "Segoe UI",             "System",       ""};

struct SFamily {
  const char* windows;
  const char* desktop;
};
constexpr SFamily kFamilies[] = {
    {"Arial", "sans-serif"},       {"Verdana", "sans-serif"},        {"Courier New", "monospace"},
    {"Courier", "monospace"},      {"Lucida Console", "monospace"},  {"Times New Roman", "serif"},
};

// FreeType is not thread-safe across faces of one library: every use takes this lock.
std::mutex sLock;

// The first call must be made under sLock, as For() does. A failed start leaves null for good,
// since the static is set once.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  return library;
}

// Decodes UTF-8; a broken sequence gives U+FFFD and moves one byte on.
char32_t NextCharacter(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. Other
  // leads, stray continuation bytes among them, give 0 and count as broken.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The shift leaves the lead's payload bits. For C3 A9 the mask is 0x1F and the value 3; the next
  // byte adds 0x29, giving 3 * 64 + 0x29 = 0xE9, é.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return value;
}

class CFreeTypeFace : public CFontFace {
 public:
  // Takes over the face, which the destructor closes. For() calls this with sLock held.
  CFreeTypeFace(FT_Face face, const LOGFONTA& logical) : mFace(face), mLogical(logical) {
    // Faces without outlines may have no units per em; the fallback, and the minimum of 1 for the
    // cell, keep the scaling below defined.
    const FT_Pos em = face->units_per_EM ? face->units_per_EM : 1000;
    const FT_Pos cell = std::max<FT_Pos>(face->ascender - face->descender, 1);
    LONG pixels = 13;
    if (logical.lfHeight < 0) pixels = -logical.lfHeight;
    // A negative height is the em's, a positive one the whole cell's, which must be scaled down to
    // the em. With 2048 units per em and a cell of 2288, height 16 gives 16 * 2048 / 2288 = 14
    // pixels.
    if (logical.lfHeight > 0) pixels = static_cast<LONG>(logical.lfHeight * em / cell);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max<LONG>(pixels, 1)));
    // FreeType counts 64 units to a pixel, and adding 63 rounds up: 784 units, 12.25 pixels,
    // become 13. The descender is negative below the baseline, hence the sign change.
    mAscent = static_cast<LONG>((face->size->metrics.ascender + 63) >> 6);
    mDescent = static_cast<LONG>((-face->size->metrics.descender + 63) >> 6);
  }
  ~CFreeTypeFace() override { FT_Done_Face(mFace); }

  LONG Ascent() const override { return mAscent; }
  LONG Descent() const override { return mDescent; }
  LONG AverageWidth() const override {
    std::lock_guard lock(sLock);
    // Loading a glyph overwrites the face's glyph slot, so even a measurement needs the object
    // non-const.
    return const_cast<CFreeTypeFace*>(this)->AdvanceLocked(U'x');
  }

  LONG Width(const std::string& text) override {
    std::lock_guard lock(sLock);
    LONG width = 0;
    for (std::size_t at = 0; at < text.size();) width += AdvanceLocked(NextCharacter(text, at));
    return width;
  }

  void Draw(CCanvas& canvas, LONG x, LONG baseline, const std::string& text, COLORREF colour,
            const RECT& clip) override {
    std::lock_guard lock(sLock);
    const LONG start = x;
    for (std::size_t at = 0; at < text.size();) {
      // A character that won't load takes no room, just as AdvanceLocked() gives 0 for it. `at`
      // has already moved on, so the loop still ends.
      if (FT_Load_Char(mFace, NextCharacter(text, at), FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot glyph = mFace->glyph;
      Blend(canvas, glyph->bitmap, x + glyph->bitmap_left, baseline - glyph->bitmap_top, colour,
            clip);
      x += static_cast<LONG>((glyph->advance.x + 32) >> 6);
    }
    const LONG thickness = std::max<LONG>(1, (mAscent + mDescent) / 14);
    if (mLogical.lfUnderline) Bar(canvas, start, x, baseline + 1, thickness, colour, clip);
    if (mLogical.lfStrikeOut) Bar(canvas, start, x, baseline - mAscent / 3, thickness, colour, clip);
  }

 private:
  LONG AdvanceLocked(char32_t character) {
    if (FT_Load_Char(mFace, character, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<LONG>((mFace->glyph->advance.x + 32) >> 6);
  }

  static bool InClip(const RECT& clip, LONG x, LONG y) {
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
  }

  static COLORREF Mix(COLORREF under, COLORREF over, unsigned alpha) {
    const auto channel = [&](int shift) {
      const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
      // The 127 rounds to the nearest value: 200 under 100 at alpha 64 is (38200 + 6400 + 127) /
      // 255 = 175, where plain division would give 174.
      return ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    };
    return static_cast<COLORREF>(channel(0) | channel(8) | channel(16));
  }

  static void Blend(CCanvas& canvas, const FT_Bitmap& bitmap, LONG left, LONG top,
                    COLORREF colour, const RECT& clip) {
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const LONG x = left + static_cast<LONG>(column), y = top + static_cast<LONG>(row);
        const unsigned alpha = bitmap.buffer[row * bitmap.pitch + column];
        // canvas.Read() checks no bounds, unlike Plot(), so Inside() has to come before the mix.
        if (alpha == 0 || !InClip(clip, x, y) || !canvas.Inside(x, y)) continue;
        canvas.Plot(x, y, alpha == 255 ? colour : Mix(canvas.Read(x, y), colour, alpha));
      }
  }

  static void Bar(CCanvas& canvas, LONG from, LONG to, LONG top, LONG thickness, COLORREF colour,
                  const RECT& clip) {
    for (LONG y = top; y < top + thickness; ++y)
      for (LONG x = from; x < to; ++x)
        if (InClip(clip, x, y)) canvas.Plot(x, y, colour);
  }

  FT_Face mFace;
  LOGFONTA mLogical;
  LONG mAscent = 0;
  LONG mDescent = 0;
};

// The font file fontconfig picks for the family, weight and slant.
bool MatchFile(const LOGFONTA& logical, std::string* file, int* index) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(DesktopFamilyFor(logical.lfFaceName).c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, logical.lfWeight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, logical.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Gives the nearest font rather than an exact one, so a family that isn't installed still yields
  // a file.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* path = nullptr;
  // `path` points into `match`, so it is copied out before the pattern is destroyed.
  const bool found = match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (found) {
    *file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
  }
  if (match) FcPatternDestroy(match);
  return found;
}

}  // namespace

std::shared_ptr<CFontFace> CFontFace::For(const LOGFONTA& logical) {
  using Key = std::tuple<std::string, LONG, LONG, BYTE, BYTE, BYTE>;
  // Never deleted, so the cached faces outlast static destructors at exit.
  static auto* cache = new std::map<Key, std::shared_ptr<CFontFace>>;
  // Weight counts only as below 600 or not, the same split MatchFile() makes, so 400 and 500 share
  // a face. Underline and strike-out belong to the key because the face draws them itself.
  const Key key{DesktopFamilyFor(logical.lfFaceName), logical.lfHeight, logical.lfWeight >= 600,
                logical.lfItalic != 0, logical.lfUnderline != 0, logical.lfStrikeOut != 0};
  {
    std::lock_guard lock(sLock);
    if (auto found = cache->find(key); found != cache->end()) return found->second;
  }
  std::string file;
  int index = 0;
  if (!MatchFile(logical, &file, &index)) return nullptr;
  std::lock_guard lock(sLock);
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face) != 0) return nullptr;
  auto made = std::make_shared<CFreeTypeFace>(face, logical);
  // The lock was free during the fontconfig match, so another thread may have stored this key
  // meanwhile. emplace then keeps the earlier face, and the one made here is closed before `lock`
  // is released.
  return cache->emplace(key, made).first->second;
}

}  // namespace gdi

// Names compare without regard to case. One found in neither table is passed on unchanged, for
// fontconfig to look up.
std::string DesktopFamilyFor(const char* face) {
  if (!face) face = "";
  for (const char* interface : gdi::kInterfaceFaces)
    if (strcasecmp(interface, face) == 0) return GetWindowBackend().InterfaceFontFamily();
  for (const gdi::SFamily& family : gdi::kFamilies)
    if (strcasecmp(family.windows, face) == 0) return family.desktop;
  return face;
}
