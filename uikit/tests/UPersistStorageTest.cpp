/*
 * Saves sample objects through the storage helpers and loads them back, both from a named file in
 * the application's data folder and from a path picked in a file dialog. The dialogs are scripted:
 * a test queues the answer, calls the prompt, then takes the recorded requests to check them. A
 * default load depends on two marks, "Has Data" in the file and the "Running" value of the crash
 * guard, and the tests look at both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PersistSamples.h"
#include "enginebase/CPersistList.h"
#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistry.h"
#include "uikit/UPersistStorage.h"
#include "win32/CommonDialogs.h"

namespace {

// Queued dialog answers can outlive a test, so they are cleared on both sides of it. The
// environment is declared first, hence built before the application id and destroyed after it.
class UPersistStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDialogAnswers(); }
  void TearDown() override { ClearDialogAnswers(); }

  static ULONG Running() { return CRegistry("Crash Guard", "Running").GetValue(99); }
  // The user picks `path` in the next file dialog.
  static void Choose(const std::string& path) { QueueFileDialogAnswer({true, {path}, 1}); }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(UPersistStorageTest, AListKeptInTheDataFolderComesBackWhole) {
  CPersistList list(true);
  list.Add(new CSamplePair(1, "/videos/a b.avi"));
  list.Add(new CSamplePair(-2, ""));
  list.Add(new CSamplePair(3, "/videos/\xC3\xA9t\xC3\xA9.mpg"));
  ASSERT_TRUE(UPersistStorage::DefaultSave(list, "Lustrex.ini"));
  const std::string saved = mEnvironment.Config().Read("Zelkin/Lustrex/Lustrex.ini");
  EXPECT_NE(saved.find("=1885432178\n"), std::string::npos)
      << "item type codes are numbers like any other";
  EXPECT_NE(saved.find("Has Data=1\n"), std::string::npos);

  CPersistList loaded(true);
  EXPECT_TRUE(UPersistStorage::DefaultLoad(loaded, "Lustrex.ini"));
  // The loop below indexes and casts three items, so a list of another length has to stop the test
  // here.
  ASSERT_EQ(loaded.GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const auto* expected = static_cast<const CSamplePair*>(list.GetAt(i));
    const auto* item = static_cast<const CSamplePair*>(loaded.GetAt(i));
    EXPECT_EQ(item->mNumber, expected->mNumber);
    EXPECT_STREQ(item->mText, expected->mText);
  }
  EXPECT_EQ(Running(), 0u);
}

TEST_F(UPersistStorageTest, ADefaultSaveThatIsNotWrittenIsReported) {
  // A folder that already has the file's name makes the write fail whatever rights the test runs
  // with.
  std::filesystem::create_directories(mEnvironment.DataFolder() + "Lustrex.ini");
  EXPECT_FALSE(UPersistStorage::DefaultSave(CSamplePair(1, "a"), "Lustrex.ini"));
}

TEST_F(UPersistStorageTest, ADefaultLoadIsSkippedWithoutSavedDataOrAfterACrashDuringTheLast) {
  CSamplePair pair(5, "kept");
  EXPECT_FALSE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini")) << "no file";
  EXPECT_EQ(Running(), 0u);

  std::filesystem::create_directories(mEnvironment.DataFolder());
  // The numbered keys are there but the "Has Data" mark is not, so the load is refused and the
  // pair keeps its 5.
  mEnvironment.Config().Write("Zelkin/Lustrex/Lustrex.ini",
                              "[Settings]\n0=1\n1=1\n2=2000\n3=7\n4=1\n5=x\n");
  EXPECT_FALSE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini")) << "no \"Has Data\"";
  EXPECT_EQ(pair.mNumber, 5);

  ASSERT_TRUE(UPersistStorage::DefaultSave(CSamplePair(7, "saved"), "Lustrex.ini"));
  // Setting the guard by hand imitates a load that was cut off. The next load refuses and leaves
  // the guard at 0, so the one after it goes through and brings the saved 7.
  CRegistry("Crash Guard", "Running").SetValue(1);  // the last load never ended
  EXPECT_FALSE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini"));
  EXPECT_EQ(pair.mNumber, 5);
  EXPECT_EQ(Running(), 0u);
  EXPECT_TRUE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini")) << "skipped once only";
  EXPECT_EQ(pair.mNumber, 7);
  EXPECT_STREQ(pair.mText, "saved");
}

TEST_F(UPersistStorageTest, PromptsOfferOneFilterForTheExtension) {
  Choose(mEnvironment.Config().File("list"));
  EXPECT_TRUE(UPersistStorage::PromptSave(CSamplePair(7, "abc"), "lxb", "Zelkin Lustrex List"));
  EXPECT_TRUE(mEnvironment.Config().Exists("list.lxb")) << "a name without extension gets the filter's";
  Choose(mEnvironment.Config().File("list.lxb"));
  CSamplePair loaded;
  EXPECT_TRUE(UPersistStorage::PromptLoad(loaded, "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(loaded.mNumber, 7);
  EXPECT_STREQ(loaded.mText, "abc");

  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].save);
  EXPECT_EQ(asked[0].title, "Save File");
  using Filters = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(asked[0].filters, (Filters{{"Zelkin Lustrex List(*.lxb)", "*.lxb"}}));
  EXPECT_EQ(asked[0].flags & OFN_OVERWRITEPROMPT, OFN_OVERWRITEPROMPT);
  EXPECT_FALSE(asked[1].save);
  EXPECT_EQ(asked[1].title, "Open File");
  EXPECT_EQ(asked[1].filters, (Filters{{"Zelkin Lustrex List(*.lxb)", "*.lxb"}, {"All Files", "*.*"}}));
  EXPECT_EQ(asked[1].filterIndex, 2) << "the open prompt starts on All Files";
  EXPECT_TRUE(TakeMessageBoxRequests().empty());
}

TEST_F(UPersistStorageTest, ACancelledPromptSavesAndLoadsNothing) {
  CSamplePair pair(5, "kept");
  // No answer is queued, which counts as a cancel; both prompts are still recorded as requests.
  EXPECT_FALSE(UPersistStorage::PromptSave(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_FALSE(UPersistStorage::PromptLoad(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(TakeFileDialogRequests().size(), 2u);
  EXPECT_EQ(pair.mNumber, 5);
  EXPECT_TRUE(std::filesystem::is_empty(mEnvironment.Config().Path()));
}

TEST_F(UPersistStorageTest, AFileThatCannotBeWrittenIsReportedToTheUser) {
  std::filesystem::create_directories(mEnvironment.Config().File("folder.lxb"));
  Choose(mEnvironment.Config().File("folder.lxb"));
  EXPECT_FALSE(UPersistStorage::PromptSave(CSamplePair(7, "abc"), "lxb", "Zelkin Lustrex List"));
  const std::vector<SMessageBoxRequest> told = TakeMessageBoxRequests();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, "Failed to save the file " + mEnvironment.Config().File("folder.lxb") + ".");
  // The type also has bits for the buttons, so the icon is compared under its mask.
  EXPECT_EQ(told[0].type & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(UPersistStorageTest, AWrongPickUnderAllFilesIsReadButNeverRewritten) {
  // The length is given because the text contains zero bytes, and a plain C string would end at
  // the first of them: 4 + 1 + 3 + 9 + 11 + 2 = 30.
  const std::string video("RIFF\x10\0\0\0AVI LIST\n[Settings]\n\xFF\xD8", 30);
  mEnvironment.Config().Write("clip.avi", video);
  QueueFileDialogAnswer({true, {mEnvironment.Config().File("clip.avi")}, 2});
  CSamplePair pair(5, "kept");
  // The load counts as successful although the file is a different kind of data: the number goes
  // from 5 to 0, and the file keeps its bytes.
  EXPECT_TRUE(UPersistStorage::PromptLoad(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(pair.mNumber, 0) << "what the file's numbered keys give";
  EXPECT_EQ(mEnvironment.Config().Read("clip.avi"), video);
}

}  // namespace
