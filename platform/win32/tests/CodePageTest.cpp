/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, including the counts
 * returned, malformed input and targets that are too small, and then the key state hook. The two
 * helpers use the Win32 pattern of asking for the size first and converting second, and they check
 * that both calls agree. CP_ACP stands for UTF-8 in these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "win32/CodePage.h"
#include "win32/Keyboard.h"

namespace {

// With length -1 the count includes the terminator, so the string is made one unit too long and
// the last unit is then removed. The conversion must succeed, since pop_back needs a non-empty
// string.
std::u16string ToWide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  EXPECT_EQ(n, MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, out.data(), n));
  out.pop_back();
  return out;
}

std::string ToNarrow(const std::u16string& w) {
  const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  EXPECT_EQ(n, WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, out.data(), n, nullptr, nullptr));
  out.pop_back();
  return out;
}

TEST(CodePage, RoundTripsUtf8ThroughUtf16) {
  const struct {
    std::string narrow;
    std::u16string wide;
  } cases[] = {
      {"", u""},
      {"clip.avi", u"clip.avi"},
      {"Vid\xC3\xA9o", u"Vid\u00E9o"},
      {"\xE2\x82\xAC 5", u"\u20AC 5"},
      {"\xF0\x9F\x8E\xAC", u"\U0001F3AC"},  // outside the BMP: a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToWide(c.narrow), c.wide) << c.narrow;
    EXPECT_EQ(ToNarrow(c.wide), c.narrow) << c.narrow;
    EXPECT_EQ(Utf8ToWide(c.narrow.c_str()), c.wide) << c.narrow;
    EXPECT_EQ(WideToUtf8(c.wide.c_str()), c.narrow) << c.narrow;
  }
}

TEST(CodePage, CountsIncludeTheTerminatorWhenLengthIsMinusOne) {
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
  // The letter takes two bytes in UTF-8, and the terminator makes three.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
}

TEST(CodePage, MalformedInputBecomesReplacementCharacters) {
  // The literal is split because 'b' is a hex digit and would otherwise join the escape.
  EXPECT_EQ(ToWide("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(ToWide("\xC3"), u"\uFFFD");                 // truncated sequence
  EXPECT_EQ(ToWide("\xC0\xAF"), u"\uFFFD\uFFFD");       // overlong form is refused
  EXPECT_EQ(ToNarrow(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(CodePage, TooSmallTargetWritesNothingPastItsEnd) {
  char16_t out[3] = {u'x', u'x', u'#'};
  // Four units are needed and two are offered, so the call reports 0. The third slot is a guard
  // outside the size given.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, out, 2), 0);
  EXPECT_EQ(out[2], u'#');
}

TEST(Keyboard, KeysAreUpUntilABackendAnswers) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  // The value is -32768: a key that is down has the top bit set, which makes the SHORT negative.
  SetKeyStateHook([](int vk) -> SHORT { return vk == VK_SHIFT ? SHORT(0x8000 - 0x10000) : SHORT(0); });
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  // The hook stays set beyond this test unless it is removed.
  SetKeyStateHook(nullptr);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

}  // namespace
