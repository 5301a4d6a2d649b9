/*
 * Checks who owns string memory: SysAllocString makes a copy, which SysFreeString or VariantClear
 * frees.
 */
#include <gtest/gtest.h>

#include <string>

#include "com/Variant.h"

namespace {

TEST(VariantTest, StringsAreOwnedCopies) {
  char16_t text[] = u"FriendlyName";
  BSTR copy = SysAllocString(text);
  ASSERT_NE(copy, nullptr);
  // Changing the source after the copy shows that the two share no memory.
  text[0] = u'X';
  EXPECT_EQ(std::u16string(copy), u"FriendlyName");
  SysFreeString(copy);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
}

TEST(VariantTest, ClearFreesTheStringAndEmptiesTheVariant) {
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(value.vt, VT_EMPTY);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(u"Avi Mux");
  EXPECT_EQ(VariantClear(&value), S_OK);  // the leak check sees the string freed
  EXPECT_EQ(value.vt, VT_EMPTY);
  value.vt = VT_I4;
  value.lVal = 7;
  // A number owns no memory, so clearing it only resets the type.
  EXPECT_EQ(VariantClear(&value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
}

TEST(VariantTest, ClearRefusesTypesOutsideTheSubset) {
  VARIANT value;
  VariantInit(&value);
  value.vt = 13;  // an object pointer: not ours to release
  EXPECT_EQ(VariantClear(&value), DISP_E_BADVARTYPE);
  // The refused variant keeps its type, so its owner can still tell what it holds.
  EXPECT_EQ(value.vt, 13);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

}  // namespace
