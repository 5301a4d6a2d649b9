/*
 * These tests run the file and folder prompters against scripted dialogs instead of real ones. A
 * test queues the answers it wants, calls a prompt, then takes the recorded requests to see what
 * the dialog was asked for and reads the prompter to see what it kept. Answers are used up in the
 * order they were queued, and a prompt without a queued answer ends like a cancel. Taking the
 * requests also empties the record, so a later check sees just the prompts made since.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CDirectoryPrompter.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistry.h"
#include "uikit/UFilePrompterTypes.h"
#include "win32/CommonDialogs.h"

namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;

class CFilePrompterTest : public ::testing::Test {
 protected:
  // The queued answers live outside the fixture, so they are cleared on both sides of a test; a
  // leftover would answer the next prompt.
  void SetUp() override { ClearDialogAnswers(); }
  void TearDown() override { ClearDialogAnswers(); }

  // The one request the last prompt made.
  static SFileDialogRequest Asked() {
    // Taking empties the record, so this works once per prompt: a second call finds nothing and
    // fails the count. ASSERT cannot be used in a function that returns a value, hence the blank
    // request for the empty case.
    std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
    EXPECT_EQ(asked.size(), 1u);
    return asked.empty() ? SFileDialogRequest{} : asked.back();
  }
  static std::vector<std::string> Chosen(const CFilePrompter& prompter) {
    std::vector<std::string> files;
    // GetFile hands the extension back through its second argument. A file without one therefore
    // ends in a bare space here, as in "/videos/noext ".
    for (int i = 0; i < prompter.GetSelectedCount(); ++i) {
      CString extension;
      const CString path = prompter.GetFile(i, extension);
      files.push_back(std::string(path) + " " + std::string(extension));
    }
    return files;
  }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(CFilePrompterTest, PatternsWithoutWildcardGetOne) {
  CFilePrompter prompter;
  prompter.AddFilter("lxb", "List");
  prompter.AddFilter("*.lxs", "Settings");
  prompter.AddFilter("*", "Anything");
  // No answer is queued, so nothing is chosen, but the request is recorded with its filters all
  // the same.
  prompter.PromptSaveAs();
  EXPECT_EQ(Asked().filters, (Filters{{"List", "*.lxb"}, {"Settings", "*.lxs"}, {"Anything", "*"}}));
}

TEST_F(CFilePrompterTest, TheSavePromptStartsWithTheDefaultNameOnTheFirstFilter) {
  CFilePrompter prompter;
  prompter.SetDefault("clip.avi");
  prompter.AddFilter("*.avi", "Audio Visual Interleave (*.avi)");
  // The answer has no extension. The "avi" taken from the filter "*.avi" completes it, so the
  // prompter reports "/videos/out.avi".
  QueueFileDialogAnswer({true, {"/videos/out"}, 1});
  ASSERT_TRUE(prompter.PromptSaveAs());
  const SFileDialogRequest asked = Asked();
  EXPECT_EQ(asked.title, "Save File");
  EXPECT_EQ(asked.fileName, "clip.avi");
  EXPECT_EQ(asked.filterIndex, 1);
  EXPECT_EQ(asked.defaultExtension, "avi");
  // OFN_EXPLORER is masked out, so the comparison holds whether or not the prompter sets it.
  EXPECT_EQ(asked.flags & ~OFN_EXPLORER, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  EXPECT_EQ(Chosen(prompter), (std::vector<std::string>{"/videos/out.avi avi"}));
}

TEST_F(CFilePrompterTest, ASaveNameTheDialogRefusesIsAskedOnceMoreWithoutIt) {
  CFilePrompter prompter;
  prompter.SetDefault("clip.avi");
  // Longer than the name buffer: the dialog fails rather than cut the path.
  QueueFileDialogAnswer({true, {"/" + std::string(300, 'a')}, 1});
  // This answers the second dialog, which opens with an empty name because the default might be
  // what made the first one fail.
  QueueFileDialogAnswer({true, {"/videos/b.avi"}, 1});
  EXPECT_TRUE(prompter.PromptSaveAs());
  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].fileName, "");
  EXPECT_EQ(Chosen(prompter), (std::vector<std::string>{"/videos/b.avi avi"}));

  // A cancel also returns no file but is not a failure, so one request is recorded and not two.
  QueueFileDialogAnswer({false, {}, 1});
  EXPECT_FALSE(prompter.PromptSaveAs()) << "a cancel is not asked again";
  EXPECT_EQ(TakeFileDialogRequests().size(), 1u);
}

TEST_F(CFilePrompterTest, TheOpenPromptAddsAllFilesAndStartsOnItWithoutARememberedChoice) {
  CFilePrompter prompter;
  prompter.AddFilter("*.avi", "AVI");
  prompter.AddFilter("*.mpg;*.mpeg", "MPEG");
  EXPECT_FALSE(prompter.PromptOpen(false));
  const SFileDialogRequest asked = Asked();
  EXPECT_EQ(asked.title, "Open File");
  EXPECT_EQ(asked.filters, (Filters{{"AVI", "*.avi"}, {"MPEG", "*.mpg;*.mpeg"}, {"All Files", "*.*"}}));
  // Filter indexes count from 1: two added filters put All Files at 3.
  EXPECT_EQ(asked.filterIndex, 3);
  EXPECT_EQ(asked.fileName, "") << "the default name is for saving";
  EXPECT_EQ(asked.flags & ~OFN_EXPLORER, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  EXPECT_EQ(prompter.GetSelectedCount(), 0);
}

TEST_F(CFilePrompterTest, ARegistryValueKeepsTheFilterChosenLast) {
  CRegistry fileType("Open", "File Type");
  {
    CFilePrompter prompter(&fileType);
    UFilePrompterTypes::FillOpenPrompter(&prompter, 1, 1);
    QueueFileDialogAnswer({true, {"/videos/a.mpg"}, 12});
    ASSERT_TRUE(prompter.PromptOpen(false));
    EXPECT_EQ(Asked().filterIndex, 15) << "the 14 video filters, then All Files";
  }
  EXPECT_EQ(fileType.GetValue(0), 12u);
  // A new prompter has no memory of its own, so the 12 can reach it only through the registry
  // value.
  CFilePrompter next(&fileType);
  UFilePrompterTypes::FillOpenPrompter(&next, 1, 1);
  next.PromptOpen(false);
  EXPECT_EQ(Asked().filterIndex, 12);
}

// A later prompt adds to the selection instead of replacing it: three files and then one make
// indexes 0 to 3. Extensions keep their case.
TEST_F(CFilePrompterTest, ChosenFilesAccumulateWithTheirExtensions) {
  CFilePrompter prompter;
  QueueFileDialogAnswer({true, {"/videos/a.avi", "/videos/b.MPG", "/videos/noext"}, 1});
  ASSERT_TRUE(prompter.PromptOpen(true));
  EXPECT_EQ(Asked().flags & OFN_ALLOWMULTISELECT, OFN_ALLOWMULTISELECT);
  QueueFileDialogAnswer({true, {"/c.wmv"}, 1});
  ASSERT_TRUE(prompter.PromptOpen(false));
  EXPECT_EQ(Chosen(prompter),
            (std::vector<std::string>{"/videos/a.avi avi", "/videos/b.MPG MPG", "/videos/noext ", "/c.wmv wmv"}));
  // Index 4 is one past the last file. The old text shows that the extension is cleared too, not
  // left as it was.
  CString extension = "kept";
  EXPECT_EQ(std::string(prompter.GetFile(4, extension)), "");
  EXPECT_EQ(std::string(extension), "");
}

TEST_F(CFilePrompterTest, TheFilterTablesFillAPrompterInOrder) {
  CFilePrompter prompter;
  UFilePrompterTypes::FillSavePrompter(&prompter, 2, 5);
  UFilePrompterTypes::FillSavePrompter(&prompter, 2, 3);  // no such save filter
  UFilePrompterTypes::FillOpenPrompter(&prompter, 2, 2);
  // A null prompter is accepted and ignored.
  UFilePrompterTypes::FillOpenPrompter(nullptr, 1, 1);
  UFilePrompterTypes::FillSavePrompter(nullptr, 1, 1);
  prompter.PromptSaveAs();
  const Filters filters = Asked().filters;
  // The first save call and the open call supply these eleven filters, in call order; the unknown
  // save filter adds no entry.
  ASSERT_EQ(filters.size(), 11u);
  EXPECT_EQ(filters[0], (std::pair<std::string, std::string>{"Audio for Windows (*.wav)", "*.wav"}));
  EXPECT_EQ(filters[1].second, "*.ac3");
  EXPECT_EQ(filters[10].second, "*.wma");
}

TEST_F(CFilePrompterTest, TheFolderPromptStartsOnTheDefaultPathAndOffersNewFoldersForSaving) {
  CDirectoryPrompter prompter;
  prompter.SetDefaultPath("/videos/out");
  QueueFolderDialogAnswer("/videos/new");
  EXPECT_TRUE(prompter.PromptSaveAs());
  EXPECT_EQ(std::string(prompter.GetPath()), "/videos/new");
  prompter.SetTitle("Output folder");
  // An empty path stands for a cancelled folder dialog.
  QueueFolderDialogAnswer("");
  EXPECT_FALSE(prompter.PromptOpen());
  EXPECT_EQ(std::string(prompter.GetPath()), "/videos/new") << "a cancel keeps the last choice";

  const std::vector<SFolderDialogRequest> asked = TakeFolderDialogRequests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, "Browse...");
  EXPECT_EQ(asked[0].folder, "/videos/out");
  const UINT always = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_VALIDATE | BIF_NEWDIALOGSTYLE;
  EXPECT_EQ(asked[0].flags, always);
  EXPECT_EQ(asked[1].title, "Output folder");
  // Opening hides the button for new folders, since the folder must already exist to be read from;
  // saving leaves it available.
  EXPECT_EQ(asked[1].flags, always | BIF_NONEWFOLDERBUTTON);
}

}  // namespace
