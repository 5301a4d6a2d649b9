/*
 * Builds drop handles with CreateDropFiles and reads them back through DragQueryFileA, before and
 * after DragFinish.
 */
#include <gtest/gtest.h>

#include <string>

#include "win32/Shell.h"

namespace {

TEST(Drop, NamesAreCountedMeasuredAndCopiedWhole) {
  const std::string longName = "/videos/" + std::string(300, 'n') + ".avi";
  HDROP drop = CreateDropFiles({"/videos/a b.avi", longName});
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), longName.size());
  // The extra byte holds the terminating null, which the returned length, 8 + 300 + 4 = 312,
  // leaves out.
  std::string buffer(longName.size() + 1, 'x');
  EXPECT_EQ(DragQueryFileA(drop, 1, buffer.data(), static_cast<UINT>(buffer.size())),
            longName.size());
  EXPECT_EQ(buffer.c_str(), longName);

  // The first name has 15 characters and needs 16 bytes, so 8 are too few.
  char small[8] = "unset";
  EXPECT_EQ(DragQueryFileA(drop, 0, small, sizeof small), 0u)
      << "a name that does not fit is not cut";
  EXPECT_STREQ(small, "");
  EXPECT_EQ(DragQueryFileA(drop, 2, nullptr, 0), 0u);
  DragFinish(drop);
}

TEST(Drop, ReleasedAndForeignHandlesReadAsEmpty) {
  HDROP drop = CreateDropFiles({"/a.avi"});
  DragFinish(drop);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
  DragFinish(drop);
  int notADrop = 0;
  EXPECT_EQ(DragQueryFileA(reinterpret_cast<HDROP>(&notADrop), 0xFFFFFFFF, nullptr, 0), 0u);
}

}  // namespace
