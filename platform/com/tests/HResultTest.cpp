/*
 * Checks that the sign of a result code alone tells success from failure, and that Win32 error
 * numbers turn into result codes.
 */
#include <gtest/gtest.h>

#include "com/HResult.h"
#include "win32/Error.h"

namespace {

TEST(HResultTest, SuccessIsNotNegative) {
  static_assert(sizeof(HRESULT) == 4);
  for (HRESULT success : {S_OK, S_FALSE, HRESULT(0x00040103)}) {
    EXPECT_TRUE(SUCCEEDED(success)) << success;
    EXPECT_FALSE(FAILED(success)) << success;
  }
  for (HRESULT failure : {E_FAIL, E_POINTER, E_NOTIMPL, E_OUTOFMEMORY, E_INVALIDARG, E_UNEXPECTED,
                          E_NOINTERFACE, CLASS_E_CLASSNOTAVAILABLE, REGDB_E_CLASSNOTREG, CO_E_DLLNOTFOUND}) {
    EXPECT_TRUE(FAILED(failure)) << failure;
    EXPECT_FALSE(SUCCEEDED(failure)) << failure;
  }
}

TEST(HResultTest, Win32ErrorsBecomeFailuresOfFacility7) {
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
  // The error number 2 stays in the low 16 bits; the cast is needed because the HRESULT itself is
  // negative.
  EXPECT_EQ(static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), 0x80070002u);
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), E_INVALIDARG);
}

}  // namespace
