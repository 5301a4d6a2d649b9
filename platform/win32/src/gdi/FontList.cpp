// The installed faces as fontconfig lists them, reported by family, style and character set.
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win32/Text.h"

namespace {

// A character set, its script's name, and a letter every face of the script has.
struct SScript {
  BYTE charSet;
  const char* name;
  // The probe ScriptsOf() looks for: a family counts as covering the script when it has this one
  // letter.
  FcChar32 letter;
};

// The scripts of a family are reported in this order.
constexpr SScript kScripts[] = {
    {ANSI_CHARSET, "Western", 0x00E9},            // é
    {EASTEUROPE_CHARSET, "Central European", 0x0150},  // Ő
    {RUSSIAN_CHARSET, "Cyrillic", 0x0416},        // Ж
    {GREEK_CHARSET, "Greek", 0x03A9},             // Ω
    {TURKISH_CHARSET, "Turkish", 0x011E},         // Ğ
    {HEBREW_CHARSET, "Hebrew", 0x05D0},           // א
    {ARABIC_CHARSET, "Arabic", 0x0627},           // ا
    {BALTIC_CHARSET, "Baltic", 0x0116},           // Ė
    {VIETNAMESE_CHARSET, "Vietnamese", 0x1EA1},   // ạ
    {THAI_CHARSET, "Thai", 0x0E01},               // ก
    {SHIFTJIS_CHARSET, "Japanese", 0x3042},       // あ
    {HANGUL_CHARSET, "Hangul", 0xAC00},           // 가
    {GB2312_CHARSET, "CHINESE_GB2312", 0x4EEC},   // 们
    {CHINESEBIG5_CHARSET, "CHINESE_BIG5", 0x5011},  // 們
};

// One style of a family as fontconfig has it.
struct SStyle {
  std::string style;
  int weight;
  bool italic;
  bool fixed;
  bool outline;
  FcCharSet* letters;  // held by the font set
};

struct SFontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// Takes the first value when a font has several, such as family names in different languages, and
// gives an empty string when it has none. The result is a copy, independent of the pattern.
std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value) : "";
}

int IntegerOf(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// The scales differ, and the tests run from the heavy end: fontconfig's black (210) becomes
// FW_BOLD, demibold (180) 600, and medium (100) falls through to FW_NORMAL.
LONG WeightOf(int fontconfigWeight) {
  if (fontconfigWeight >= FC_WEIGHT_BOLD) return FW_BOLD;
  if (fontconfigWeight >= FC_WEIGHT_DEMIBOLD) return 600;
  if (fontconfigWeight <= FC_WEIGHT_LIGHT) return 300;
  return FW_NORMAL;
}

void Copy(char* target, std::size_t size, const std::string& text) {
  // strncpy adds no terminator when the text fills the room, hence the next line. A 40-byte name
  // in the 32 bytes of lfFaceName keeps its first 31. `size` must be at least 1.
  std::strncpy(target, text.c_str(), size - 1);
  target[size - 1] = '\0';
}

// What the report of one style in one character set says.
ENUMLOGFONTEXA Describe(const std::string& family, const SStyle& style, const SScript& script) {
  ENUMLOGFONTEXA font{};
  LOGFONTA& logical = font.elfLogFont;
  // A nominal height, the same for each report and not measured from the font; the caller copies
  // it into the metrics.
  logical.lfHeight = 16;
  logical.lfWeight = WeightOf(style.weight);
  logical.lfItalic = style.italic ? 1 : 0;
  logical.lfCharSet = script.charSet;
  logical.lfPitchAndFamily = style.fixed ? FIXED_PITCH : VARIABLE_PITCH;
  Copy(logical.lfFaceName, sizeof logical.lfFaceName, family);
  Copy(font.elfFullName, sizeof font.elfFullName, style.style.empty() ? family : family + " " + style.style);
  Copy(font.elfStyle, sizeof font.elfStyle, style.style);
  Copy(font.elfScript, sizeof font.elfScript, script.name);
  return font;
}

// The scripts a family covers: those whose letter one of its styles has; a family without a
// Latin letter is a symbol family.
std::vector<SScript> ScriptsOf(const std::vector<SStyle>& styles) {
  // Asks the family as a whole: if only the regular style has the letter, the bold one is reported
  // for that script too.
  const auto has = [&](FcChar32 letter) {
    for (const SStyle& style : styles)
      if (style.letters && FcCharSetHasChar(style.letters, letter)) return true;
    return false;
  };
  // Such a family gets this single entry, so it answers only requests for SYMBOL_CHARSET or
  // DEFAULT_CHARSET.
  if (!has('A')) return {SScript{SYMBOL_CHARSET, "Symbol", 0}};
  std::vector<SScript> covered;
  for (const SScript& script : kScripts)
    if (has(script.letter)) covered.push_back(script);
  return covered;
}

}  // namespace

// Gathers the styles by family first, since picking the regular style and the scripts needs all of
// them, and only then calls back. The callback's 0 stops the listing at once and is returned; with
// nothing to report the answer is 1.
int EnumFontFamiliesExA(HDC, const LOGFONTA* font, FONTENUMPROCA callback, LPARAM param, DWORD) {
  if (!font || !callback) return 0;
  // An empty pattern matches every installed font; the object set names the properties to be
  // returned for each.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_OUTLINE, FC_CHARSET, nullptr);
  // Owns the character sets that SStyle::letters points to. Declared before `families`, it is
  // destroyed after it.
  const std::unique_ptr<FcFontSet, SFontSetDeleter> set(FcFontList(nullptr, pattern, objects));
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) return 1;
  const std::string wanted = font->lfFaceName;
  std::map<std::string, std::vector<SStyle>> families;  // in name order
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* face = set->fonts[i];
    const std::string family = StringOf(face, FC_FAMILY);
    if (family.empty() || (!wanted.empty() && strcasecmp(family.c_str(), wanted.c_str()) != 0)) continue;
    FcCharSet* letters = nullptr;
    FcPatternGetCharSet(face, FC_CHARSET, 0, &letters);
    FcBool outline = FcTrue;
    FcPatternGetBool(face, FC_OUTLINE, 0, &outline);
    // Missing properties count as regular, upright and proportional. Oblique faces are taken as
    // italic along with true italics.
    families[family].push_back(SStyle{StringOf(face, FC_STYLE), IntegerOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR),
                                      IntegerOf(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
                                      IntegerOf(face, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO, outline != FcFalse, letters});
  }
  int answer = 1;
  for (const auto& [family, styles] : families) {
    // A family by its regular style, unless a face name asks for every style.
    std::vector<SStyle> reported = styles;
    if (wanted.empty()) {
      // Pairs compare the slant first, so an upright style beats an italic one of any weight. Then
      // the distance to regular (80) decides: medium (100) at 20 wins over bold (200) at 120.
      // `styles` holds at least one entry, so the result can be dereferenced.
      const auto regular = std::min_element(styles.begin(), styles.end(), [](const SStyle& a, const SStyle& b) {
        return std::pair(a.italic, std::abs(a.weight - FC_WEIGHT_REGULAR)) < std::pair(b.italic, std::abs(b.weight - FC_WEIGHT_REGULAR));
      });
      reported = {*regular};
    }
    // Uses all the styles, not just the reported one, to find the scripts.
    for (const SScript& script : ScriptsOf(styles)) {
      if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != script.charSet) continue;
      for (const SStyle& style : reported) {
        const ENUMLOGFONTEXA described = Describe(family, style, script);
        NEWTEXTMETRICEXA metrics{};
        metrics.ntmTm.tmHeight = described.elfLogFont.lfHeight;
        metrics.ntmTm.tmWeight = described.elfLogFont.lfWeight;
        answer = callback(&described.elfLogFont, &metrics.ntmTm, style.outline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, param);
        if (answer == 0) return 0;
      }
    }
  }
  return answer;
}
