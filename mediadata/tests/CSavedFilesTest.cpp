/*
 * Compares the files written for a list and for its settings with stored samples, key by key, and
 * loads those samples back. An object is saved through the ini storage, the text is parsed into a
 * map of keys, and object ids, which differ from run to run, are masked before the comparison. The
 * list built by FillTwoItems matches the two-item sample, so it serves both as the object to save
 * and as the expected result of loading. Further tests cover an older number format, a damaged
 * file and the automatically kept state.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "enginebase/CPersistObject.h"
#include "enginebase/StApplicationId.h"
#include "mediadata/CVideoBatch.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistStorage.h"

namespace {

using KeyMap = std::map<std::string, std::string>;

// A file that cannot be opened gives an empty text and so an empty map, which then fails the
// comparison with a filled one.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The folder and the name are joined without a separator, so the folder must end in one.
std::string Fixture(const char* name) { return std::string(LX_MEDIADATA_FIXTURES) + name; }

// The keys of section "Settings" of an ini text, without comments.
KeyMap SettingsKeys(const std::string& text) {
  KeyMap keys;
  std::istringstream lines(text);
  // Keys ahead of the first section header, or in another section, are left out.
  bool inSettings = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      inSettings = line == "[Settings]";
      continue;
    }
    // Splits at the first '=', so a value may itself contain one. A line without '=' is skipped,
    // and of two equal keys the later one wins.
    const std::size_t equals = line.find('=');
    if (inSettings && equals != std::string::npos)
      keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// Object ids come from a process-wide counter. Every object's record starts with its serial, its id
// and the record version, so the value just before a version is an id.
KeyMap Masked(KeyMap keys) {
  const std::string version = std::to_string(CPersistObject::kVersion);
  for (auto& [key, value] : keys) {
    int index = 0;
    // The whole key has to be a number: "12" qualifies, while "Has Data" and "12a" are left as
    // they are.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size()) continue;  // not a numbered value
    // If key "3" holds the version, the value of key "2" is replaced. Keys are looked up by number
    // because the map sorts them as text, with "10" ahead of "2".
    const auto next = keys.find(std::to_string(index + 1));
    if (next != keys.end() && next->second == version) value = "<id>";
  }
  return keys;
}

// Builds one list entry from the details that differ between the two items; two channels, 16 bits
// and a rate of 25 are common to both. The callers pass the new object straight to AddFile, and
// nothing here deletes it.
CAudioReader* MakeItem(const char* input, ESplitterType container, double duration,
                       EAudioType audio, ULONG rate, unsigned short width, unsigned short height,
                       double aspect, EVideoType video, const char* output) {
  auto* item = new CAudioReader;
  item->GetInputFile().SetFilePath(input);
  CVideoInput& description = item->GetVideoInput();
  description.SetSplitterType(container);
  description.SetDuration(duration);
  CAudioInfo& audioInfo = description.GetAudioInfo();
  audioInfo.SetAudioType(audio);
  audioInfo.SetSampleRate(rate);
  audioInfo.SetChannelCount(2);
  audioInfo.SetBitsPerSample(16);
  CVideoInfo& videoInfo = description.GetVideoInfo();
  videoInfo.SetWidth(width);
  videoInfo.SetHeight(height);
  // Replaces the ratio derived from the size. For the second item 720 / 576 gives 1.25, but the
  // picture is meant to be shown at 16:9.
  videoInfo.SetOriginalAspectRatio(aspect);
  videoInfo.SetVideoType(video);
  videoInfo.SetFrameRate(25);
  item->GetOutputFile().SetFilePath(output);
  return item;
}

// The list of two-items.lxb.
void FillTwoItems(CVideoBatch& batch) {
  // The folder is set once on the list, ending in a slash; the items carry bare file names for
  // their output.
  batch.GetOutputFile().SetFilePath("/home/user/Videos/out/");
  batch.AddFile(MakeItem("/home/user/Videos/holiday.avi", kSplitterAvi, 62.5, kAudioPcm, 44100, 640,
                         480, 4.0 / 3.0, kVideoDivx, "holiday.avi"));
  batch.AddFile(MakeItem("/home/user/Videos/Clip Two.mpg", kSplitterMpeg1, 10.04, kAudioMpeg, 48000,
                         720, 576, 16.0 / 9.0, kVideoMpeg1, "Clip Two.avi"));
}

class CSavedFilesTest : public ::testing::Test {
 protected:
  // Saves the object as the ini carrier does into a file of its own and gives its keys.
  KeyMap SavedKeys(const CPersistObject& object) const {
    const std::string path = mEnvironment.Config().File("saved.ini");
    {
      // The storage lives in a block of its own, so it is committed and closed before the file is
      // read back.
      CRegistryPersistStorage storage("Settings", path.c_str());
      object.Save(storage);
      EXPECT_TRUE(storage.Commit());
    }
    return SettingsKeys(ReadFile(path));
  }

  // Members are built in this order and destroyed in reverse, so the environment is there before
  // the application id is set and until after it is gone.
  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(CSavedFilesTest, NewListFileKeyByKey) {
  const CVideoBatch batch;
  // Only the saved side is masked, so the sample itself must hold "<id>" wherever an object id
  // belongs.
  EXPECT_EQ(Masked(SavedKeys(batch)), SettingsKeys(ReadFile(Fixture("fresh.lxb"))));
}

TEST_F(CSavedFilesTest, ListFileOfTwoItemsKeyByKey) {
  CVideoBatch batch;
  FillTwoItems(batch);
  const KeyMap keys = SavedKeys(batch);
  // 131 keys in all. The count is checked on its own, so a field added to a record shows up here
  // as a plain number, apart from the comparison of values.
  EXPECT_EQ(keys.size(), 58u + 2 * 36 + 1);  // the list, two items, "Has Data"
  EXPECT_EQ(Masked(keys), SettingsKeys(ReadFile(Fixture("two-items.lxb"))));
}

TEST_F(CSavedFilesTest, SettingsFileIsTheListsOutputSettingsAlone) {
  CVideoBatch batch;
  CVideoType& settings = batch.GetVideoType();
  // Gives 720 x 576 at 25, the values that the test loading this sample expects.
  settings.GetVideoOutput().ShortCut(kDiscDvd, kTvPal, 3);
  settings.GetVideoCodec().SetDisplayName("Xvid MPEG-4 Codec");
  settings.GetVideoCodec().SetQuality(80);
  EXPECT_EQ(Masked(SavedKeys(settings)),
            SettingsKeys(ReadFile(Fixture("settings.lxs"))));
}

TEST_F(CSavedFilesTest, ListFileLoadsBackWhole) {
  CVideoBatch batch;
  // If Load appended instead of replacing, this item would make the count 3.
  batch.AddFile(new CAudioReader);  // replaced by the file's items
  {
    CRegistryPersistStorage storage("Settings", Fixture("two-items.lxb").c_str());
    batch.Load(storage);
    EXPECT_FALSE(storage.HasFailed());
  }
  ASSERT_EQ(batch.GetFileCount(), 2);
  EXPECT_EQ(batch.GetOutputFile().GetFilePath(), "/home/user/Videos/out/");
  const CAudioReader& second = *batch.GetFile(1);
  EXPECT_EQ(second.GetInputFile().GetFilePath(), "/home/user/Videos/Clip Two.mpg");
  EXPECT_EQ(second.GetOutputFile().GetFilePath(), "Clip Two.avi");
  const CVideoInput& description = second.GetVideoInput();
  EXPECT_EQ(description.GetSplitterType(), kSplitterMpeg1);
  EXPECT_EQ(description.GetDuration(), 10.04);
  EXPECT_EQ(description.GetAudioInfo().GetSampleRate(), 48000u);
  EXPECT_EQ(description.GetVideoInfo().GetAspectRatio(), 16.0 / 9.0);
  EXPECT_EQ(description.GetVideoInfo().GetOriginalAspectRatio(), 16.0 / 9.0);  // stored exactly
  EXPECT_EQ(batch.GetVideoType().GetVideoOutput().GetFrameRate(), 29.97);
  EXPECT_EQ(batch.GetVideoType().GetVideoOutput().GetAspectRatio(), 4.0 / 3.0);

  // The getters above look at selected values only; saving both lists again compares every stored
  // one. Both sides are masked, as the two lists have different ids.
  CVideoBatch expected;
  FillTwoItems(expected);
  EXPECT_EQ(Masked(SavedKeys(batch)), Masked(SavedKeys(expected)));
}

TEST_F(CSavedFilesTest, ListFileWithSixDecimalsStillLoads) {
  // As files were written before doubles were stored exactly.
  CVideoBatch batch;
  {
    CRegistryPersistStorage storage("Settings", Fixture("two-items-six-decimals.lxb").c_str());
    batch.Load(storage);
    EXPECT_FALSE(storage.HasFailed());
  }
  ASSERT_EQ(batch.GetFileCount(), 2);
  const CVideoInput& description = batch.GetFile(1)->GetVideoInput();
  // Numbers with few decimals lose nothing in the older format; only a ratio such as 16/9 was cut.
  EXPECT_EQ(description.GetDuration(), 10.04);
  EXPECT_EQ(description.GetVideoInfo().GetAspectRatio(), 16.0 / 9.0);        // snapped on load
  EXPECT_EQ(description.GetVideoInfo().GetOriginalAspectRatio(), 1.777778);  // as stored
  EXPECT_EQ(batch.GetVideoType().GetVideoOutput().GetFrameRate(), 29.97);
}

TEST_F(CSavedFilesTest, SettingsFileLoadsIntoTheListsOwnSettings) {
  CVideoBatch batch;
  FillTwoItems(batch);
  {
    CRegistryPersistStorage storage("Settings", Fixture("settings.lxs").c_str());
    // Loads into the settings object inside the list, so the two items and the output folder
    // checked at the end must survive.
    batch.GetVideoType().Load(storage);
  }
  const CVideoOutput& output = batch.GetVideoType().GetVideoOutput();
  EXPECT_EQ(output.GetWidth(), 720);
  EXPECT_EQ(output.GetHeight(), 576);
  EXPECT_EQ(output.GetFrameRate(), 25);
  EXPECT_EQ(batch.GetVideoType().GetVideoCodec().GetDisplayName(), "Xvid MPEG-4 Codec");
  EXPECT_EQ(batch.GetVideoType().GetVideoCodec().GetQuality(), 80);
  EXPECT_EQ(batch.GetFileCount(), 2);
  EXPECT_EQ(batch.GetOutputFile().GetFilePath(), "/home/user/Videos/out/");
}

TEST_F(CSavedFilesTest, DamagedListFileGivesOnlyWellFormedItemsInsideTheFolder) {
  CVideoBatch batch;
  // Copied out of the block because the storage no longer exists when the result is checked.
  bool failed = false;
  {
    CRegistryPersistStorage storage("Settings", Fixture("crafted.lxb").c_str());
    batch.Load(storage);
    failed = storage.HasFailed();
  }
  // A failed load is reported, yet the one item that could be read in full stays in the list.
  EXPECT_TRUE(failed);
  ASSERT_EQ(batch.GetFileCount(), 1);
  EXPECT_EQ(batch.GetFile(0)->GetObjectType(), CAudioReader::kType);
  EXPECT_EQ(batch.GetFile(0)->GetInputFile().GetFilePath(), "/home/user/Videos/one.avi");
  // The output name has to be a bare file name, so that the result stays in the list's output
  // folder.
  EXPECT_EQ(batch.GetFile(0)->GetOutputFile().GetFilePath(), "outside.avi");
  // An index past the last item gives null.
  EXPECT_EQ(batch.GetFile(1), nullptr);
}

TEST_F(CSavedFilesTest, AutomaticStateKeepsTheListBetweenRuns) {
  CVideoBatch batch;
  FillTwoItems(batch);
  // Only a file name is given; the state lands in the application's data folder, in the same form
  // as a list saved by hand.
  ASSERT_TRUE(UPersistStorage::DefaultSave(batch, "Lustrex.ini"));
  EXPECT_EQ(
      Masked(SettingsKeys(ReadFile(mEnvironment.DataFolder() + "Lustrex.ini"))),
      SettingsKeys(ReadFile(Fixture("two-items.lxb"))));

  // A second, empty list stands for the next start of the program and must find the state by name
  // alone.
  CVideoBatch next;
  ASSERT_TRUE(UPersistStorage::DefaultLoad(next, "Lustrex.ini"));
  EXPECT_EQ(next.GetFileCount(), 2);
  EXPECT_EQ(next.GetFile(0)->GetInputFile().GetFilePath(), "/home/user/Videos/holiday.avi");
}

}  // namespace
