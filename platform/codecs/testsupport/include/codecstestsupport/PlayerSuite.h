#pragma once
// A suite that plays real files: the installed codecs and the file source registered once for
// the whole suite (registering the codecs takes seconds), in a registry of the suite's own, with
// the sound going to ALSA's "null" device.
#include <gtest/gtest.h>

#include <memory>

#include "comtestsupport/Regsvr.h"
#include "testsupport/TestFolders.h"

class CPlayerSuite {
 public:
  static void SetUp() {
    sEnvironment = std::make_unique<SEnvironment>();
    const std::string log = sEnvironment->folders.Config().File("regsvr.log");
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, log), 0) << module;
  }
  static void TearDown() { sEnvironment.reset(); }

 private:
  struct SEnvironment {
    TestEnvironment folders;
    ScopedEnvironment silent{"LX_AUDIO_DEVICE", "null"};
  };
  static inline std::unique_ptr<SEnvironment> sEnvironment;
};
