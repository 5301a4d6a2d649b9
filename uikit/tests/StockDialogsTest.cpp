// The stock dialogs without a display: each one answered through the headless dialog answers, as
// a user's input reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "enginebase/StApplicationId.h"
#include "mfc/CListCtrl.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "uikit/CAboutDialog.h"
#include "uikit/CErrorDialog.h"
#include "uikit/CIpPrompter.h"
#include "uikit/CPrompter.h"
#include "uikit/CRepeatPrompter.h"
#include "uikit/CSelector.h"
#include "uikit/UWebAddresses.h"
#include "win32/Dialog.h"
#include "win32/Module.h"

namespace {

using EAction = SDialogAnswer::EAction;
using SControls = std::vector<std::pair<int, std::string>>;

// Each test queues its answers before the prompt that uses them, since the prompt returns only
// once its dialog has closed. Afterwards the record of the dialog tells what it showed.
class StockDialogsTest : public ::testing::Test {
 protected:
  // Answers are queued outside the fixture, and some tests leave one untaken on purpose, so the
  // queue is emptied on both sides of a test.
  void SetUp() override { ClearModalDialogAnswers(); }
  void TearDown() override { ClearModalDialogAnswers(); }

  // Queues one answer: the steps are carried out first, then the button is pressed. Several calls
  // queue several answers, taken in order, and one dialog can use up more than one.
  static void Press(int button, std::vector<SDialogAnswer::SStep> steps = {}) {
    QueueDialogAnswer({std::move(steps), button});
  }
  // The one dialog shown since the last look.
  static SDialogSeen Seen() {
    // Taking the record empties it, so a test calls this after each dialog, even without using the
    // result, to keep the next count at one. With nothing recorded the expectation fails and an
    // empty record is returned, as back() needs an element.
    std::vector<SDialogSeen> seen = TakeDialogsSeen();
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? SDialogSeen{} : seen.back();
  }
  // Id and text must both match exactly. The texts are those from before the answer's steps: a
  // field that starts with "clip" and is then typed over is still recorded as "clip".
  static bool Shows(const SDialogSeen& seen, int id, const std::string& text) {
    for (const auto& control : seen.controls)
      if (control == std::pair<int, std::string>{id, text}) return true;
    return false;
  }
  // Looks for the id alone, whatever the text. A hidden control is not in the record, so this also
  // tells whether a button is offered.
  static bool ShowsControl(const SDialogSeen& seen, int id) {
    for (const auto& control : seen.controls)
      if (control.first == id) return true;
    return false;
  }

  TestEnvironment mEnvironment;
};

TEST_F(StockDialogsTest, TheErrorBoxOffersItsActionOnlyWithACaption) {
  Press(IDOK);
  EXPECT_TRUE(CErrorDialog::Prompt("Failed to create Video Renderer component.", "Install DX"));
  SDialogSeen seen = Seen();
  EXPECT_EQ(seen.caption, "Error");
  EXPECT_TRUE(Shows(seen, 10030, "Failed to create Video Renderer component."));
  EXPECT_TRUE(Shows(seen, IDOK, "Install DX"));
  EXPECT_TRUE(Shows(seen, IDCANCEL, "Cancel"));
  EXPECT_FALSE(ShowsControl(seen, 10029)) << "the frame's place is hidden";

  Press(IDCANCEL);
  EXPECT_FALSE(CErrorDialog::Prompt("text", "Install DX"));
  Seen();

  // A null and an empty caption must act alike. The queued OK finds no button and is passed over,
  // then Cancel ends the same dialog, so two answers go to one dialog and the result is false.
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    Press(IDOK);  // nothing to press
    Press(IDCANCEL);
    EXPECT_FALSE(CErrorDialog::Prompt("Failed to start the DirectShow task.", none));
    seen = Seen();
    EXPECT_FALSE(ShowsControl(seen, IDOK));
    EXPECT_TRUE(ShowsControl(seen, IDCANCEL));
  }
}

TEST_F(StockDialogsTest, TheTextPromptGivesTheEditedTextOnOkOnly) {
  CString response = "clip";
  Press(IDOK, {{10037, EAction::Type, "holiday"}});
  EXPECT_TRUE(CPrompter::Prompt("Name of the list:", response));
  EXPECT_EQ(std::string(response), "holiday");
  const SDialogSeen seen = Seen();
  EXPECT_TRUE(Shows(seen, 10020, "Name of the list:"));
  EXPECT_TRUE(Shows(seen, 10037, "clip")) << "the field starts with the response";

  // The typed text must be dropped with the dialog, so the response keeps "holiday" from the run
  // before.
  Press(IDCANCEL, {{10037, EAction::Type, "other"}});
  EXPECT_FALSE(CPrompter::Prompt("Name of the list:", response));
  EXPECT_EQ(std::string(response), "holiday");
}

TEST_F(StockDialogsTest, TheAddressPromptGivesTheConfirmedAddressDotted) {
  CString address = "192.168.1.20";
  // No step touches the field, so the address that comes back is the one the dialog loaded into
  // it.
  Press(IDOK);
  EXPECT_TRUE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(std::string(address), "192.168.1.20") << "the field started at the address";
  EXPECT_TRUE(Shows(Seen(), 10020, "Server:"));

  Press(IDOK, {{10079, EAction::Type, "10.0.0.7"}});
  EXPECT_TRUE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(std::string(address), "10.0.0.7");
  Press(IDCANCEL, {{10079, EAction::Type, "1.2.3.4"}});
  EXPECT_FALSE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(std::string(address), "10.0.0.7");
}

TEST_F(StockDialogsTest, ApplyToAllAnswersLaterQuestionsUntilReset) {
  // Ticks the box. As a step it comes before the button, so the answer given is the one to be
  // remembered.
  const SDialogAnswer::SStep applyToAll{10082, EAction::Check, "", true};
  CRepeatPrompter prompter;
  Press(IDYES, {applyToAll});
  EXPECT_TRUE(prompter.Prompt("The file a.avi already exists. Do you want to overwrite?"));
  const SDialogSeen seen = Seen();
  EXPECT_TRUE(Shows(seen, 10020, "The file a.avi already exists. Do you want to overwrite?"));
  EXPECT_TRUE(Shows(seen, 10082, "Apply to All"));
  // This answer stays queued through the silent reply for b.avi, and the dialog for c.avi takes it
  // after the reset.
  Press(IDNO);  // would be taken if a dialog showed
  EXPECT_TRUE(prompter.Prompt("The file b.avi already exists. Do you want to overwrite?"));
  EXPECT_TRUE(TakeDialogsSeen().empty());

  prompter.Reset();
  EXPECT_FALSE(prompter.Prompt("c.avi")) << "the dialog again, answered No";
  Seen();
  Press(IDNO, {applyToAll});
  EXPECT_FALSE(prompter.Prompt("d.avi"));
  // Left in the queue if No is remembered. If a dialog showed, it would be taken, the result would
  // turn true and the count would be two.
  Press(IDYES);
  EXPECT_FALSE(prompter.Prompt("e.avi")) << "No is remembered as well";
  EXPECT_EQ(TakeDialogsSeen().size(), 1u);
}

// The box is ticked but the dialog is closed with Cancel, which counts as No for this question
// alone. The second question therefore shows a dialog of its own, which makes two in the record.
TEST_F(StockDialogsTest, ClosingTheRepeatPromptIsNoAndLeavesApplyToAllUntaken) {
  CRepeatPrompter prompter;
  Press(IDCANCEL, {{10082, EAction::Check, "", true}});
  EXPECT_FALSE(prompter.Prompt("a.avi"));
  Press(IDYES);
  EXPECT_TRUE(prompter.Prompt("b.avi")) << "asked again";
  EXPECT_EQ(TakeDialogsSeen().size(), 2u);
}

TEST_F(StockDialogsTest, TheSelectorNeedsAChosenEntryAndPreselectsByPrefixInEitherCase) {
  CSelector selector;
  selector.SetTitle("Profiles");
  selector.SetPromptText("Choose a profile:");
  selector.AddSelection("Alpha", false);
  selector.AddSelection("VIDEO low quality", false);
  // This entry is the one marked for preselection, yet the response is "VIDEO low quality". The
  // marked text is matched as a prefix without regard to case, and the longer entry, added
  // earlier, fits it too.
  selector.AddSelection("video low", true);
  Press(IDOK);
  EXPECT_TRUE(selector.Prompt());
  EXPECT_EQ(std::string(selector.GetResponseText()), "VIDEO low quality");
  const SDialogSeen seen = Seen();
  EXPECT_EQ(seen.caption, "Profiles");
  EXPECT_TRUE(Shows(seen, 10020, "Choose a profile:"));

  CSelector none;
  none.AddSelection("a.avi", false);
  none.AddSelection("b.avi", false);
  Press(IDOK);  // nothing chosen: the dialog stays
  // Goes to the same dialog as the refused OK before it, which Seen() confirms by counting one.
  // The caption is "Select" because no title was set.
  Press(IDOK, {{10038, EAction::Choose, "b.avi"}});
  EXPECT_TRUE(none.Prompt());
  EXPECT_EQ(std::string(none.GetResponseText()), "b.avi");
  EXPECT_EQ(Seen().caption, "Select");

  Press(IDCANCEL);
  EXPECT_FALSE(none.Prompt()) << "shown once: the entries were used";
  Seen();
}

// The About box's component list, read as it shows.
class CReadAboutDialog : public CAboutDialog {
 public:
  std::vector<std::string> rows;

 protected:
  BOOL OnInitDialog() override {
    CAboutDialog::OnInitDialog();
    CListCtrl* list = static_cast<CListCtrl*>(GetDlgItem(10039));
    for (int i = 0; i < list->GetItemCount(); ++i)
      rows.push_back(std::string(list->GetItemText(i, 0)) + " " + std::string(list->GetItemText(i, 1)));
    // Ends the dialog while it is still being set up, so DoModal returns without a queued answer.
    // The rows are read before this, once the base class has filled the list.
    EndDialog(IDOK);
    return TRUE;
  }
};

// Path of the running test program, or an empty string if it cannot be had.
std::string ExecutablePath() {
  char path[4096];
  return GetModuleFileNameA(nullptr, path, sizeof path) ? path : "";
}

TEST_F(StockDialogsTest, TheAboutBoxListsTheLibrariesOfTheApplicationFolderWithTheirVersions) {
  namespace fs = std::filesystem;
  // The test program itself carries the version expected below, so copies of it stand in for
  // libraries. They are made in the order two, one, while the rows are expected by name.
  fs::copy_file(ExecutablePath(), mEnvironment.App().File("libtwo.so"));
  fs::copy_file(ExecutablePath(), mEnvironment.App().File("libone.so"));
  mEnvironment.App().Write("notes.txt", "not a library");
  // A folder with a library's ending and a file inside it: neither may appear in the rows.
  fs::create_directories(mEnvironment.App().File("x.so"));
  mEnvironment.App().Write("x.so/inner.so", "");
  CReadAboutDialog dialog;
  dialog.DoModal();
  EXPECT_EQ(dialog.rows, (std::vector<std::string>{"libone.so 3.5.2.40402", "libtwo.so 3.5.2.40402"}));
}

TEST_F(StockDialogsTest, TheAboutBoxNamesTheProductAndItsVersionAndMoreOpensItsPage) {
  const StApplicationId application(kLustrexApplicationId);
  // Must be alive while the box is open, to record the address that More... opens.
  const ShellRecorder opener;
  Press(10076);  // More... leaves the box open
  Press(IDOK);
  CAboutDialog::About("Zelkin Lustrex");
  const SDialogSeen seen = Seen();
  EXPECT_EQ(seen.caption, "About Zelkin Lustrex");
  EXPECT_TRUE(Shows(seen, 10023, "Zelkin Lustrex"));
  EXPECT_TRUE(Shows(seen, 10024, "3.5.2.40402"));
  // Exactly one address, so More... opened the page once and OK opened nothing.
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(UWebAddresses::GetProductAddress())});
}

}  // namespace
