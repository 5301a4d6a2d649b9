#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PersistSamples.h"
#include "enginebase/CPersistList.h"
#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CPersistFilePrompt.h"
#include "uikit/CRegistry.h"
#include "uikit/UPersistStorage.h"

namespace {

// Answers the prompts as a user would and remembers what it was asked.
class CScriptedPrompt : public CPersistFilePrompt {
 public:
  bool ChooseSaveFile(const char* pattern, const char* filterText, CString& path) override {
    return Answer(pattern, filterText, path);
  }
  bool ChooseOpenFile(const char* pattern, const char* filterText, CString& path) override {
    return Answer(pattern, filterText, path);
  }
  void ReportSaveFailure(const char* path) override { reportedFailure = path; }

  std::string choice;  // empty: the user cancels
  std::string askedPattern;
  std::string askedFilter;
  std::string reportedFailure;

 private:
  bool Answer(const char* pattern, const char* filterText, CString& path) {
    askedPattern = pattern;
    askedFilter = filterText;
    if (choice.empty()) return false;
    path = choice.c_str();
    return true;
  }
};

class UPersistStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { UPersistStorage::SetFilePrompt(&mPrompt); }
  void TearDown() override { UPersistStorage::SetFilePrompt(nullptr); }

  static ULONG Running() { return CRegistry("Crash Guard", "Running").GetValue(99); }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
  CScriptedPrompt mPrompt;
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
  std::filesystem::create_directories(mEnvironment.DataFolder() + "Lustrex.ini");
  EXPECT_FALSE(UPersistStorage::DefaultSave(CSamplePair(1, "a"), "Lustrex.ini"));
}

TEST_F(UPersistStorageTest, ADefaultLoadIsSkippedWithoutSavedDataOrAfterACrashDuringTheLast) {
  CSamplePair pair(5, "kept");
  EXPECT_FALSE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini")) << "no file";
  EXPECT_EQ(Running(), 0u);

  std::filesystem::create_directories(mEnvironment.DataFolder());
  mEnvironment.Config().Write("Zelkin/Lustrex/Lustrex.ini",
                              "[Settings]\n0=1\n1=1\n2=2000\n3=7\n4=1\n5=x\n");
  EXPECT_FALSE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini")) << "no \"Has Data\"";
  EXPECT_EQ(pair.mNumber, 5);

  ASSERT_TRUE(UPersistStorage::DefaultSave(CSamplePair(7, "saved"), "Lustrex.ini"));
  CRegistry("Crash Guard", "Running").SetValue(1);  // the last load never ended
  EXPECT_FALSE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini"));
  EXPECT_EQ(pair.mNumber, 5);
  EXPECT_EQ(Running(), 0u);
  EXPECT_TRUE(UPersistStorage::DefaultLoad(pair, "Lustrex.ini")) << "skipped once only";
  EXPECT_EQ(pair.mNumber, 7);
  EXPECT_STREQ(pair.mText, "saved");
}

TEST_F(UPersistStorageTest, PromptsOfferOneFilterForTheExtension) {
  mPrompt.choice = mEnvironment.Config().File("list.lxb");
  EXPECT_TRUE(UPersistStorage::PromptSave(CSamplePair(7, "abc"), "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(mPrompt.askedPattern, "*.lxb");
  EXPECT_EQ(mPrompt.askedFilter, "Zelkin Lustrex List(*.lxb)");

  CSamplePair loaded;
  EXPECT_TRUE(UPersistStorage::PromptLoad(loaded, "lxs", "Zelkin Lustrex Settings"));
  EXPECT_EQ(mPrompt.askedFilter, "Zelkin Lustrex Settings(*.lxs)");
  EXPECT_EQ(loaded.mNumber, 7);
  EXPECT_STREQ(loaded.mText, "abc");
  EXPECT_EQ(mPrompt.reportedFailure, "");
}

TEST_F(UPersistStorageTest, ACancelledOrMissingPromptSavesAndLoadsNothing) {
  mPrompt.choice.clear();
  CSamplePair pair(5, "kept");
  EXPECT_FALSE(UPersistStorage::PromptSave(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_FALSE(UPersistStorage::PromptLoad(pair, "lxb", "Zelkin Lustrex List"));
  UPersistStorage::SetFilePrompt(nullptr);
  EXPECT_FALSE(UPersistStorage::PromptSave(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_FALSE(UPersistStorage::PromptLoad(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(pair.mNumber, 5);
}

TEST_F(UPersistStorageTest, AFileThatCannotBeWrittenIsReportedToTheUser) {
  std::filesystem::create_directories(mEnvironment.Config().File("folder.lxb"));
  mPrompt.choice = mEnvironment.Config().File("folder.lxb");
  EXPECT_FALSE(UPersistStorage::PromptSave(CSamplePair(7, "abc"), "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(mPrompt.reportedFailure, mPrompt.choice);
}

TEST_F(UPersistStorageTest, AWrongPickUnderAllFilesIsReadButNeverRewritten) {
  const std::string video("RIFF\x10\0\0\0AVI LIST\n[Settings]\n\xFF\xD8", 30);
  mEnvironment.Config().Write("clip.avi", video);
  mPrompt.choice = mEnvironment.Config().File("clip.avi");
  CSamplePair pair(5, "kept");
  EXPECT_TRUE(UPersistStorage::PromptLoad(pair, "lxb", "Zelkin Lustrex List"));
  EXPECT_EQ(pair.mNumber, 0) << "what the file's numbered keys give";
  EXPECT_EQ(mEnvironment.Config().Read("clip.avi"), video);
}

}  // namespace
