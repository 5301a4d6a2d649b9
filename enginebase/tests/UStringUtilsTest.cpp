/*
 * Fixes the results of UStringUtils where they differ from the C string functions, such as null
 * arguments and searches in UTF-8 text, and where they should agree. The editing functions write
 * into buffers supplied by the test, so each one is sized here for the result and its terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "enginebase/UStringUtils.h"

namespace {

// Two null texts also give -1, so 0 means two real, equal texts, and -1 alone does not prove an
// order.
TEST(UStringUtils, StrcmpOfANullTextIsMinusOne) {
  EXPECT_EQ(UStringUtils::strcmp(nullptr, "a"), -1);
  EXPECT_EQ(UStringUtils::strcmp("a", nullptr), -1);
  EXPECT_EQ(UStringUtils::strcmp(nullptr, nullptr), -1);
  EXPECT_EQ(UStringUtils::strcmp("abc", "abc"), 0);
  EXPECT_LT(UStringUtils::strcmp("abc", "abd"), 0);
  EXPECT_GT(UStringUtils::strcmp("\xC3\xA9", "z"), 0);  // code-point order
}

TEST(UStringUtils, SearchesNeverMatchInsideAMultibyteCharacter) {
  // The literals are split because a hex escape swallows each hex digit after it, and b is one. By
  // byte, a is at 0, b at 3, and the two-byte characters start at 1 and 4.
  const char* text =
      "a\xC3\xA9"
      "b\xC3\xA9";  // aébé
  EXPECT_EQ(UStringUtils::strchr(text, '\xA9'), nullptr);
  EXPECT_EQ(UStringUtils::strrchr(text, '\xA9'), nullptr);
  EXPECT_EQ(UStringUtils::strstr(text,
                                 "\xA9"
                                 "b"),
            nullptr);
  EXPECT_EQ(UStringUtils::strchr(text, 'b'), text + 3);
  // A lead byte can be found, unlike the trail byte above.
  EXPECT_EQ(UStringUtils::strrchr(text, '\xC3'), text + 4);
  EXPECT_EQ(UStringUtils::strstr(text, "\xC3\xA9"), text + 1);
  EXPECT_EQ(UStringUtils::strstr(text, ""), text);
  EXPECT_EQ(UStringUtils::strlen(text), 6u);
}

TEST(UStringUtils, CtoPascalStoresTheLengthModulo256BeforeTheText) {
  unsigned char out[8];
  UStringUtils::CtoPascal(out, "abc");
  const unsigned char expected[] = {3, 'a', 'b', 'c', 0};
  EXPECT_EQ(std::memcmp(out, expected, sizeof expected), 0);

  std::string text(300, 'x');
  // Length byte, 300 characters and terminator make 302. The length byte wraps to 300 - 256 = 44.
  std::vector<unsigned char> longOut(302);
  UStringUtils::CtoPascal(longOut.data(), text.c_str());
  EXPECT_EQ(longOut[0], 300 % 256);
  EXPECT_EQ(longOut[301], 0);
}

TEST(UStringUtils, InsertAtAndRemoveChar) {
  // A position equal to the length appends; a negative one or one past the length leaves the text
  // as it was.
  const struct {
    const char* text;
    short pos;
    char c;
    const char* expected;
  } inserts[] = {{"ac", 1, 'b', "abc"},
                 {"bc", 0, 'a', "abc"},
                 {"ab", 2, 'c', "abc"},
                 {"ab", 3, 'c', "ab"},
                 {"ab", -1, 'c', "ab"}};
  for (const auto& c : inserts) {
    char buffer[8] = {};
    std::strcpy(buffer, c.text);
    UStringUtils::InsertAt(buffer, c.pos, c.c);
    EXPECT_STREQ(buffer, c.expected) << c.text << " at " << c.pos;
  }

  char dashed[] = "-a-b--c-";
  UStringUtils::RemoveChar(dashed, '-');
  EXPECT_STREQ(dashed, "abc");
}

TEST(UStringUtils, CopiesAndJoinsLikeTheCFunctions) {
  char buffer[16];
  UStringUtils::strcpy(buffer, "ab");
  UStringUtils::strcat(buffer, "cd");
  UStringUtils::strncat(buffer, "efgh", 2);
  EXPECT_STREQ(buffer, "abcdef");
  EXPECT_EQ(UStringUtils::strncmp(buffer, "abcxyz", 3), 0);
  // The count of 3 takes in the terminator; with 2 the old text would remain behind it as xycdef.
  UStringUtils::strncpy(buffer, "xy", 3);
  EXPECT_STREQ(buffer, "xy");
}

}  // namespace
