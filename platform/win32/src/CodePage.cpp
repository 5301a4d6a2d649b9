/*
 * Converts text between UTF-8 and UTF-16 through single code points. The code page and flags
 * passed in are ignored, so the narrow side is UTF-8 whatever the caller names. Both Win32-style
 * calls run the shared Convert with a decoder and an encoder, and the two string helpers call them
 * twice, first to measure and then to fill. Malformed input does not stop a conversion; it turns
 * into U+FFFD.
 */
#include "win32/CodePage.h"

#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input yields U+FFFD for one byte.
char32_t DecodeUtf8(const unsigned char* text, int length, int& i) {
  const unsigned char lead = text[i++];
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // The lead byte tells how many bytes follow and gives the top bits. `minimum` is the smallest
  // value that needs this length, so an overlong form such as C0 80, which yields 0, is refused
  // below.
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
  else return kReplacement;
  // On this and the later failures i stands just past the lead byte, so the bytes after it are
  // decoded afresh and a valid character among them survives.
  if (i + extra > length) return kReplacement;
  for (int k = 0; k < extra; ++k) {
    if ((text[i + k] & 0xC0) != 0x80) return kReplacement;
    // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (text[i + k] & 0x3F);
  }
  // Surrogate values are refused too, since they are no characters and would form stray halves in
  // UTF-16.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  i += extra;
  return cp;
}

char32_t DecodeUtf16(const WCHAR* text, int length, int& i) {
  const char32_t unit = text[i++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  // A high half counts only with a low half right after it: D83D DE00 gives 0x10000 + 0xF400 +
  // 0x200 = 0x1F600. A half on its own becomes U+FFFD, and the unit after it is read separately.
  if (unit <= 0xDBFF && i < length && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    const char32_t low = text[i++];
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  return kReplacement;
}

int EncodeUtf16(char32_t cp, WCHAR* out) {
  if (cp < 0x10000) {
    out[0] = static_cast<WCHAR>(cp);
    return 1;
  }
  // What is left fits 20 bits, ten for each half: 0x1F600 leaves 0xF600, which splits into 0x3D
  // and 0x200 and gives D83D DE00.
  cp -= 0x10000;
  out[0] = static_cast<WCHAR>(0xD800 + (cp >> 10));
  out[1] = static_cast<WCHAR>(0xDC00 + (cp & 0x3FF));
  return 2;
}

// Writes at most four bytes, the size of the unit buffer in Convert. Expects a code point from one
// of the decoders, which never exceed 0x10FFFF.
int EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) { out[0] = static_cast<char>(cp); return 1; }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// Shared walk of both directions: decode each code point, encode it into a unit buffer, and either
// count or copy the units. A too-small target gives 0, as Win32 reports ERROR_INSUFFICIENT_BUFFER.
template <typename In, typename Out, typename Decode, typename Encode>
int Convert(const In* source, int sourceLength, Out* target, int targetSize, Decode decode,
            Encode encode) {
  if (!source || targetSize < 0 || (targetSize > 0 && !target)) return 0;
  int written = 0;
  for (int i = 0; i < sourceLength;) {
    Out units[4];
    const int n = encode(decode(source, sourceLength, i), units);
    // A target size of 0 asks for the count alone, and the target may then be null.
    if (targetSize > 0) {
      // A code point is copied whole or not at all. Units of earlier ones are already in the
      // target when this returns 0.
      if (written + n > targetSize) return 0;
      for (int k = 0; k < n; ++k) target[written + k] = units[k];
    }
    written += n;
  }
  return written;
}

}  // namespace

std::size_t WideLength(LPCWSTR text) {
  std::size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

int MultiByteToWideChar(UINT, DWORD, LPCSTR source, int sourceLength, LPWSTR target,
                        int targetSize) {
  if (!source) return 0;
  // A negative length means the source is zero-terminated, and the terminator is converted and
  // counted: "ab" gives 3. With an explicit length no terminator is added.
  if (sourceLength < 0) sourceLength = static_cast<int>(std::strlen(source)) + 1;
  return Convert(reinterpret_cast<const unsigned char*>(source), sourceLength, target, targetSize,
                 DecodeUtf8, EncodeUtf16);
}

int WideCharToMultiByte(UINT, DWORD, LPCWSTR source, int sourceLength, LPSTR target, int targetSize,
                        LPCSTR, BOOL* usedDefaultChar) {
  // The flag stays FALSE even when U+FFFD was put in for a broken surrogate, as no default
  // character is ever used.
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!source) return 0;
  if (sourceLength < 0) sourceLength = static_cast<int>(WideLength(source)) + 1;
  return Convert(source, sourceLength, target, targetSize, DecodeUtf16, EncodeUtf8);
}

std::string WideToUtf8(LPCWSTR text) {
  const int length = static_cast<int>(WideLength(text));
  // The explicit length keeps the terminator out of the count, so the string's size is that of the
  // text. Null gives an empty string.
  std::string converted(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, converted.data(), static_cast<int>(converted.size()), nullptr, nullptr);
  return converted;
}

std::u16string Utf8ToWide(LPCSTR text) {
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  std::u16string converted(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0)), u'\0');
  // The size measured in the first pass is exact, so this second pass fills the string without
  // running short.
  MultiByteToWideChar(CP_UTF8, 0, text, length, converted.data(), static_cast<int>(converted.size()));
  return converted;
}
