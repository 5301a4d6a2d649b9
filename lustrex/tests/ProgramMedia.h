#pragma once
// What both runs of the program on the display work with: the clips a user adds, and the list
// and settings files the program saved, read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codecstestsupport/MediaFixtures.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistStorage.h"

namespace programtest {

// A short MJPEG + PCM clip in `folder`, as a user's camera might leave it.
inline std::string WriteClip(const TempFolder& folder, const std::string& name, double seconds = 1) {
  const std::string path = folder.File(name);
  EXPECT_TRUE(UMediaCommands::Write(path, "160x120:rate=10", "sample_rate=22050", seconds,
                                    {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}))
      << name;
  return path;
}

// A saved list or settings file read back into `object`.
inline void ReadBack(CPersistObject& object, const std::string& path) {
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  CRegistryPersistStorage storage("Settings", path.c_str());
  ASSERT_TRUE(storage.HasData()) << path;
  UPersistStorage::Load(object, storage);
}

}  // namespace programtest
