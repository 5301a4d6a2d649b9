/*
 * Checks that each thread counts its own initialisations, answering S_OK for the first and S_FALSE
 * for a nested one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "com/Runtime.h"

namespace {

TEST(RuntimeTest, InitialisationIsCountedPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  HRESULT onOtherThread = E_FAIL;
  std::thread([&] {
    onOtherThread = CoInitialize(nullptr);
    CoUninitialize();
  }).join();
  EXPECT_EQ(onOtherThread, S_OK);
  CoUninitialize();
  // The count goes from 1 back to 2 here, so two closing calls follow.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "one initialisation is still open";
  CoUninitialize();
  CoUninitialize();
  // A surplus CoUninitialize does not leave the count below zero.
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

}  // namespace
