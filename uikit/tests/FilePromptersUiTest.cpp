// The file and folder prompts over the desktop's own choosers, worked as a user would: the
// filters the tables give, a path typed into the chooser, and the filter kept for the next prompt.
#include <filesystem>

#include "DesktopWindow.h"
#include "PersistSamples.h"
#include "UiFixture.h"
#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CDirectoryPrompter.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistry.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistStorage.h"
#include "uikit/UFilePrompterTypes.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>

namespace {

class FilePromptersUiTest : public uitest::UiTest {
 protected:
  // The user's answer to the chooser titled `title` as it comes up: pictured, what `first` does
  // with it (it may look and give input), then the path typed into it and Enter.
  void TypeIntoTheChooser(const char* title, const std::string& path, const char* shot,
                          const std::function<void(wxDialog&, const wxRect&)>& first) {
    mScript->TypeIntoTheChooser(path, [=](wxDialog& chooser) {
      const wxRect rect = uitest::DesktopWindowRect(title);
      ASSERT_FALSE(rect.IsEmpty()) << title;
      EXPECT_TRUE(wxtest::SaveScreenshot(rect, shot)) << shot;
      first(chooser, rect);
    });
  }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
  TempFolder mVideos;
};

TEST_F(FilePromptersUiTest, TheOpenChooserShowsTheVideoFiltersAndTheNextStartsOnTheOneChosen) {
  mVideos.Write("clip.mpg", "");
  CRegistry fileType("Open", "File Type");
  int startedOn = -1;
  wxString wildcard;
  {
    CFilePrompter prompter(&fileType);
    UFilePrompterTypes::FillOpenPrompter(&prompter, 1, 1);
    TypeIntoTheChooser("Open File", mVideos.File("clip.mpg"), "file-prompter-open", [&](wxDialog& chooser, const wxRect& rect) {
      auto& files = dynamic_cast<wxFileDialog&>(chooser);
      startedOn = files.GetFilterIndex();
      wildcard = files.GetWildcard();
      // The chooser's filter list, three up from All Files: MPG.
      const wxRect filters = uitest::ChooserFilterListRect(chooser);
      ASSERT_FALSE(filters.IsEmpty()) << "the chooser shows its filters";
      ASSERT_TRUE(rect.Contains(filters));
      mScript->ClickAt(filters.x + filters.width / 2, filters.y + filters.height / 2);
      for (int up = 0; up < 3; ++up) mScript->Press(WXK_UP);
      mScript->Press(WXK_RETURN);
    });
    ASSERT_TRUE(prompter.PromptOpen(false));
    EXPECT_EQ(startedOn, 14) << "All Files, after the 14 video filters";
    EXPECT_NE(wildcard.Find("MPG - MPEG Video (*.mpg;*.mpeg;*.mp1;*.mp2;*.mpv;*.mpe;*.mpe)|*.mpg;*.mpeg;*.mp1;*.mp2;*.mpv;*.mpe|"),
              wxNOT_FOUND)
        << wildcard;
    CString extension;
    EXPECT_EQ(std::string(prompter.GetFile(0, extension)), mVideos.File("clip.mpg"));
    EXPECT_EQ(std::string(extension), "mpg");
  }
  EXPECT_EQ(fileType.GetValue(0), 12u);

  CFilePrompter next(&fileType);
  UFilePrompterTypes::FillOpenPrompter(&next, 1, 1);
  mScript->WhenDesktopDialogUp([&] {
    startedOn = dynamic_cast<wxFileDialog&>(*mScript->DesktopDialog()).GetFilterIndex();
    EXPECT_TRUE(wxtest::SaveScreenshot(uitest::DesktopWindowRect("Open File"), "file-prompter-open-again"));
    const wxRect rect = uitest::DesktopWindowRect("Open File");
    mScript->PointAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    mScript->Press(WXK_ESCAPE);
  });
  EXPECT_FALSE(next.PromptOpen(false));
  EXPECT_EQ(startedOn, 11) << "MPG, as chosen in the prompt before";
  EXPECT_EQ(next.GetSelectedCount(), 0);
}

TEST_F(FilePromptersUiTest, TheSaveChooserAddsTheExtensionOfItsOneFilter) {
  CFilePrompter prompter;
  prompter.SetDefault("clip");
  UFilePrompterTypes::FillSavePrompter(&prompter, 1, 1);
  wxString wildcard, name;
  TypeIntoTheChooser("Save File", mVideos.File("holiday"), "file-prompter-save", [&](wxDialog& chooser, const wxRect&) {
    auto& files = dynamic_cast<wxFileDialog&>(chooser);
    wildcard = files.GetWildcard();
    name = files.GetFilename();
  });
  ASSERT_TRUE(prompter.PromptSaveAs());
  EXPECT_EQ(wildcard, "Audio Visual Interleave (*.avi)|*.avi");
  EXPECT_EQ(name, "clip.avi") << "the chooser shows the default name with its filter's extension";
  EXPECT_EQ(std::string(prompter.GetFile(0)), mVideos.File("holiday.avi"));
}

// A record saved where the user types, with no name offered first: the chooser adds its one
// filter's extension, and the file reads back.
TEST_F(FilePromptersUiTest, ARecordIsSavedToThePathTypedIntoTheSaveChooser) {
  const CSamplePair saved(7, "seven");
  TypeIntoTheChooser("Save File", mVideos.File("list"), "persist-prompter-save", [](wxDialog&, const wxRect&) {});
  ASSERT_TRUE(UPersistStorage::PromptSave(saved, "lxb", "Sample List"));
  ASSERT_TRUE(std::filesystem::exists(mVideos.File("list.lxb")));
  CSamplePair loaded;
  CRegistryPersistStorage storage("Settings", mVideos.File("list.lxb").c_str());
  UPersistStorage::Load(loaded, storage);
  EXPECT_EQ(loaded.mNumber, 7);
  EXPECT_STREQ(loaded.mText, "seven");
}

// A chooser that no step answers fails the script and is cancelled, so the test goes on: one
// that came with no step awaiting it, and one whose next step waits for what never comes (the
// watchdog, looking every second here, ends it).
TEST_F(FilePromptersUiTest, AChooserNoStepAnswersIsCancelledAndFailsTheScript) {
  for (const bool awaited : {false, true}) {
    SCOPED_TRACE(awaited ? "awaited" : "unawaited");
    mScript = std::make_unique<uitest::CUserScript>(1);
    if (awaited) {
      mScript->WhenDesktopDialogUp([] {});
      mScript->WhenSigned("never given", [] {});
    }
    CFilePrompter prompter;
    UFilePrompterTypes::FillSavePrompter(&prompter, 1, 1);
    EXPECT_FALSE(prompter.PromptSaveAs());
    EXPECT_EQ(prompter.GetSelectedCount(), 0);
    EXPECT_TRUE(mScript->TimedOut());
    EXPECT_EQ(mScript->Finished(), !awaited);
  }
  mScript.reset();  // its failure is what the test expects
}

TEST_F(FilePromptersUiTest, TheFolderChooserStartsOnTheDefaultAndGivesTheFolderTyped) {
  std::filesystem::create_directory(mVideos.File("out"));
  CDirectoryPrompter prompter;
  prompter.SetDefaultPath(mVideos.Path().c_str());
  TypeIntoTheChooser("Browse...", mVideos.File("out"), "folder-prompter", [](wxDialog&, const wxRect&) {});
  ASSERT_TRUE(prompter.PromptOpen());
  EXPECT_EQ(std::string(prompter.GetPath()), mVideos.File("out"));
}

}  // namespace
