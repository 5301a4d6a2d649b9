/*
 * Pins down the string class's behaviour at its edges: null input, formatting, direct buffer
 * access, searching, slicing, case and copying. Most checks compare a result with a literal, and
 * the search and slice cases run from tables.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "mfc/CString.h"

namespace {

TEST(CString, NullTextsAreEmpty) {
  const CString fromNull(static_cast<const char*>(nullptr));
  EXPECT_TRUE(fromNull.IsEmpty());
  EXPECT_STREQ(static_cast<LPCSTR>(fromNull), "");
  CString text("abc");
  text = static_cast<const char*>(nullptr);
  EXPECT_EQ(text.GetLength(), 0);
  text += static_cast<const char*>(nullptr);
  EXPECT_EQ(text.Compare(nullptr), 0);
  EXPECT_EQ(CString(nullptr, 3).GetLength(), 0);
}

TEST(CString, FormatsLikePrintfAndMayFormatItself) {
  CString name;
  name.Format("Track0%d.%s", 1, "wav");
  EXPECT_EQ(name, "Track01.wav");
  // The arguments point into the text being replaced, so the result must be complete before the
  // old characters are overwritten or freed.
  name.Format("%s and %s", static_cast<LPCSTR>(name), static_cast<LPCSTR>(name));
  EXPECT_EQ(name, "Track01.wav and Track01.wav");
  CString big;
  big.Format("%0500d", 7);
  EXPECT_EQ(big.GetLength(), 500);
  EXPECT_EQ(big.Right(1), "7");
}

TEST(CString, BuffersAreWrittenByCCodeAndReleasedToTheirText) {
  CString text("ab");
  char* buffer = text.GetBuffer(1023);
  std::strcpy(buffer, "filled by a C call");
  // Without a length, the text ends at the terminator that strcpy wrote, not at the 1023
  // characters asked for.
  text.ReleaseBuffer();
  EXPECT_EQ(text, "filled by a C call");
  std::memcpy(text.GetBuffer(0), "xyz", 3);
  // memcpy wrote no terminator, so the length has to be given; otherwise the rest of the earlier,
  // longer text would still count.
  text.ReleaseBuffer(3);
  EXPECT_EQ(text, "xyz");
  text.GetBuffer(10);
  text.ReleaseBuffer(100);  // more than there is: the whole buffer
  EXPECT_EQ(text.GetLength(), 10);
}

TEST(CString, FindsCharactersAndTexts) {
  // The dots are at 2 and 6, the slashes at 0 and 4, and "avi" starts at 7, so a search for it
  // from 8 finds nothing. An empty text is found where the search starts.
  const CString path("/a.b/c.avi");
  const struct {
    int found;
    int expected;
  } cases[] = {
      {path.Find('.'), 2},          {path.Find('.', 3), 6},   {path.Find('q'), -1},
      {path.Find("c."), 5},         {path.Find("/", 1), 4},   {path.Find("avi", 8), -1},
      {path.Find("", 3), 3},        {path.Find('.', 99), -1}, {path.Find(nullptr), -1},
      {path.ReverseFind('.'), 6},   {path.ReverseFind('/'), 4}, {path.ReverseFind('x'), -1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].found, cases[i].expected) << i;
}

TEST(CString, PartsAreClampedToTheText) {
  // A negative start becomes 0 without shortening the count, so Mid(-3, 2) gives "ab".
  const CString text("abcdef");
  const struct {
    CString part;
    const char* expected;
  } cases[] = {
      {text.Left(2), "ab"},     {text.Left(10), "abcdef"}, {text.Left(-1), ""},
      {text.Mid(2), "cdef"},    {text.Mid(2, 2), "cd"},    {text.Mid(5, 9), "f"},
      {text.Mid(9), ""},        {text.Mid(-3, 2), "ab"},   {text.Right(2), "ef"},
      {text.Right(9), "abcdef"}, {text.Right(0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.part, c.expected);
}

TEST(CString, CaseChangesAndComparisonsTouchAsciiOnly) {
  // The escapes are UTF-8 bytes of accented letters. They stay as they are in both directions,
  // while the plain t between them becomes T.
  CString text("AVI \xC3\x89t\xC3\xA9");
  text.MakeLower();
  EXPECT_EQ(text, "avi \xC3\x89t\xC3\xA9");
  text.MakeUpper();
  EXPECT_EQ(text, "AVI \xC3\x89T\xC3\xA9");
  EXPECT_EQ(CString("Lustrex").CompareNoCase("LUSTREX"), 0);
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
  // Compare goes by character code, where capitals come before small letters: "B" is 0x42 and "a"
  // is 0x61.
  EXPECT_LT(CString("B").Compare("a"), 0);
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_FALSE(CString("a") == "A");
}

TEST(CString, ConcatenatesAndCopiesIndependently) {
  CString a("Zelkin");
  const CString b = a + " " + CString("Lustrex") + '!';
  EXPECT_EQ(b, "Zelkin Lustrex!");
  EXPECT_EQ("x" + a, "xZelkin");
  CString c = b;
  c += "?";
  EXPECT_EQ(b, "Zelkin Lustrex!");
  EXPECT_EQ(c.GetAt(0), 'Z');
  EXPECT_EQ(c[c.GetLength() - 1], '?');
}

}  // namespace
