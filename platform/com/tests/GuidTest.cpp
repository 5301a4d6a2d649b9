/*
 * Checks the text form of GUIDs in both directions, at run time and in constant expressions, along
 * with comparison. Most cases start from kSample or its text, whose fields differ from one
 * another, so that swapped fields or bytes would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "com/Guid.h"
#include "comtestsupport/GuidPrinter.h"

namespace {

// Data4 repeats the digits of the leading fields byte by byte, so its eight bytes read in the same
// order in the text.
constexpr GUID kSample = {0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

TEST(GuidTest, FormatsUpperCaseAndParsesBackEveryGuid) {
  const struct {
    GUID guid;
    const char* text;
  } cases[] = {
      {kSample, "{0123ABCD-4567-89EF-0123-456789ABCDEF}"},
      {GUID_NULL, "{00000000-0000-0000-0000-000000000000}"},
      {{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
       "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
      // Leading zeros in every field, and Data4's first two bytes before the dash.
      {{0x00000001, 0x0002, 0x0003, {0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B}},
       "{00000001-0002-0003-0405-060708090A0B}"},
  };
  for (const auto& c : cases) {
    // Both directions are compared with the literal text, so a formatter and a parser that share
    // the same mistake cannot cancel each other out.
    EXPECT_EQ(GuidToString(c.guid), c.text);
    EXPECT_EQ(GuidFromString(c.text), c.guid) << c.text;
  }
}

TEST(GuidTest, ParsesLowerCaseDigits) {
  // Formatting gives upper case only, so the round trip above never reaches lower-case digits.
  EXPECT_EQ(GuidFromString("{0123abcd-4567-89ef-0123-456789abcdef}"), kSample);
}

TEST(GuidTest, RefusesEveryOtherText) {
  // The cases with a misplaced dash, another separator or a blank before the brace keep the 38
  // characters of a good text, so a length check alone would let them through.
  const char* malformed[] = {
      "",
      "0123ABCD-4567-89EF-0123-456789ABCDEF",     // no braces
      "{0123ABCD-4567-89EF-0123-456789ABCDEF",    // no closing brace
      "(0123ABCD-4567-89EF-0123-456789ABCDEF)",   // other brackets
      "{0123ABCD-4567-89EF-0123-456789ABCDE}",    // a digit short
      "{0123ABCD-4567-89EF-0123-456789ABCDEF0}",  // a digit too many
      "{0123ABCD-4567-89EF-0123456789ABCDEF-}",   // dash misplaced
      "{0123ABCD-4567-89EF+0123-456789ABCDEF}",   // other separator
      "{0123ABCG-4567-89EF-0123-456789ABCDEF}",   // not a hex digit
      "{0123ABCD-4567-89EF-0123-456789ABCDE }",   // blank
      "{0x23ABCD-4567-89EF-0123-456789ABCDEF}",   // C prefix
      " {0123ABCD-4567-89EF-0123-456789ABCDEF}",  // leading blank
      "{0123ABCD-4567-89EF-0123-456789ABCDEF} ",  // trailing blank
  };
  for (const char* text : malformed) EXPECT_EQ(GuidFromString(text), std::nullopt) << '"' << text << '"';
  // The explicit length keeps the NUL inside the view: it sits in a digit's place, and the text
  // still has 38 characters. Built from the bare literal, the view would end after 35 and fail
  // merely for being short.
  EXPECT_EQ(GuidFromString(std::string_view("{0123ABCD-4567-89EF-0123-456789ABCD\0F}", 38)), std::nullopt);
}

TEST(GuidTest, LiteralsAreParsedAtCompileTime) {
  // A constexpr variable forces the parse into compilation, so a MakeGuid that could not run there
  // would break the build.
  constexpr GUID literal = MakeGuid("{0123ABCD-4567-89EF-0123-456789ABCDEF}");
  static_assert(literal.Data1 == 0x0123ABCD && literal.Data3 == 0x89EF && literal.Data4[7] == 0xEF);
  EXPECT_EQ(literal, kSample);
}

TEST(GuidTest, ComparesEveryField) {
  GUID other = kSample;
  EXPECT_TRUE(IsEqualGUID(other, kSample));
  // Flips the lowest bit of the very last byte, 0xEF to 0xEE, which a comparison that stops early
  // would miss.
  other.Data4[7] ^= 1;
  EXPECT_FALSE(IsEqualGUID(other, kSample));
  EXPECT_NE(other, kSample);
  // Asks only that unequal values are ordered one way or the other, not which comes first.
  EXPECT_TRUE(kSample < other || other < kSample);
  EXPECT_TRUE(IsEqualGUID(CLSID_NULL, GUID_NULL));
}

}  // namespace
