// The stock dialogs on the display, worked with the pointer and the keyboard: their texts, their
// buttons, Enter and Escape; a screenshot of each.
#include "UiFixture.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "uikit/CAboutDialog.h"
#include "uikit/CErrorDialog.h"
#include "uikit/CIpPrompter.h"
#include "uikit/CPrompter.h"
#include "uikit/CRepeatPrompter.h"
#include "uikit/CSelector.h"
#include "uikit/UWebAddresses.h"
#include "wxpeer/KeyTranslation.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace {

using StockDialogsUiTest = uitest::UiTest;

constexpr const char* kRendererError = "Failed to create Video Renderer component.";

// Prompt blocks until its dialog closes, so what happens inside is registered first with WhenShown
// and runs while the call waits. The handlers write to locals of the test, which are compared
// after the call returns.
TEST_F(StockDialogsUiTest, TheErrorBoxsActionButtonEnterAndEscape) {
  std::string text, action;
  mScript->WhenShown("Error", [&] {
    text = Shown(Item("Error", 10030));
    action = Shown(Item("Error", IDOK));
    Screenshot(Window("Error"), "error-dialog");
    mScript->Click(Item("Error", IDOK));
  });
  EXPECT_TRUE(CErrorDialog::Prompt(kRendererError, "Install DX"));
  EXPECT_EQ(text, kRendererError);
  EXPECT_EQ(action, "Install DX");

  // The keys: Escape is Cancel; Enter presses the focused button, the action.
  for (const auto& [key, chosen] : {std::pair{WXK_ESCAPE, false}, std::pair{WXK_RETURN, true}}) {
    // The copy under its own name is needed because C++17 does not let a lambda capture a
    // structured binding directly.
    mScript->WhenShown("Error", [&, key = key] { mScript->Press(key); });
    EXPECT_EQ(CErrorDialog::Prompt(kRendererError, "Install DX"), chosen) << key;
  }

  // Starts as true, so the check below also fails if the handler never runs.
  bool actionShown = true;
  mScript->WhenShown("Error", [&] {
    actionShown = Visible(Item("Error", IDOK));
    Screenshot(Window("Error"), "error-dialog-without-action");
    mScript->Press(WXK_RETURN);  // the one button, Cancel
  });
  EXPECT_FALSE(CErrorDialog::Prompt("Failed to start the DirectShow task.", nullptr));
  EXPECT_FALSE(actionShown);
  EXPECT_TRUE(mScript->Finished());
}

TEST_F(StockDialogsUiTest, TheTextPromptTakesWhatIsTypedOnEnterOnly) {
  CString response = "clip";
  std::string question;
  mScript->WhenShown("Dialog", [&] {
    question = Shown(Item("Dialog", 10020));
    Screenshot(Window("Dialog"), "text-prompt");
    mScript->Click(Item("Dialog", 10037));
    // Home and then Shift+End select the whole text, so the typing replaces "clip" and does not
    // add to it.
    mScript->Press(WXK_HOME);
    mScript->Press(WXK_END, wxMOD_SHIFT);
    mScript->Type("holiday");
    mScript->Press(WXK_RETURN);
  });
  EXPECT_TRUE(CPrompter::Prompt("Name of the list:", response));
  EXPECT_EQ(question, "Name of the list:");
  EXPECT_EQ(std::string(response), "holiday");

  // The field is changed and then given up with Escape, so the response must still be "holiday"
  // from the run before.
  mScript->WhenShown("Dialog", [&] {
    mScript->Type("other");
    mScript->Press(WXK_ESCAPE);
  });
  EXPECT_FALSE(CPrompter::Prompt("Name of the list:", response));
  EXPECT_EQ(std::string(response), "holiday");

  // The third way out is the OK button itself, pressed with the pointer and without an edit.
  mScript->WhenShown("Dialog", [&] { mScript->Click(Item("Dialog", IDOK)); });
  EXPECT_TRUE(CPrompter::Prompt("Name of the list:", response));
  EXPECT_TRUE(mScript->Finished());
}

TEST_F(StockDialogsUiTest, TheAddressPromptGivesTheTypedAddressDotted) {
  CString address = "192.168.1.20";
  std::string shown;
  mScript->WhenShown("Dialog", [&] {
    shown = Shown(Item("Dialog", 10079));
    // When the control behind the field is a wxTextCtrl, its own value is taken in place of the
    // text read above.
    if (auto* field = dynamic_cast<wxTextCtrl*>(Peer(Item("Dialog", 10079)))) shown = field->GetValue().utf8_str();
    Screenshot(Window("Dialog"), "address-prompt");
    mScript->Click(Item("Dialog", 10079));
    // Selects the old address, so that the typed one replaces it.
    mScript->Press(WXK_HOME);
    mScript->Press(WXK_END, wxMOD_SHIFT);
    mScript->Type("10.0.0.7");
    mScript->Press(WXK_RETURN);
  });
  EXPECT_TRUE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(shown, "192.168.1.20");
  EXPECT_EQ(std::string(address), "10.0.0.7");

  // Cancel and Escape keep the address given.
  mScript->WhenShown("Dialog", [&] { mScript->Click(Item("Dialog", IDCANCEL)); });
  EXPECT_FALSE(CIpPrompter::Prompt("Server:", address));
  mScript->WhenShown("Dialog", [&] {
    mScript->Type("1");
    mScript->Press(WXK_ESCAPE);
  });
  EXPECT_FALSE(CIpPrompter::Prompt("Server:", address));
  EXPECT_EQ(std::string(address), "10.0.0.7");
  EXPECT_TRUE(mScript->Finished());
}

// The counter goes up once for each dialog. Five questions before the reset show two dialogs, for
// a.avi and b.avi, and the two questions after it show one each, which makes four.
TEST_F(StockDialogsUiTest, ApplyToAllIsRememberedAcrossTheRun) {
  CRepeatPrompter prompter;
  int shown = 0;
  const auto question = [](const char* file) {
    return std::string("The file ") + file + " already exists. Do you want to overwrite?";
  };
  std::string asked;
  mScript->WhenShown("Dialog", [&] {
    ++shown;
    asked = Shown(Item("Dialog", 10020));
    // No without the box ticked holds for this file alone, so b.avi is asked about again.
    mScript->Click(Item("Dialog", IDNO));
  });
  EXPECT_FALSE(prompter.Prompt(question("a.avi").c_str()));
  EXPECT_EQ(asked, question("a.avi"));
  mScript->WhenShown("Dialog", [&] {
    ++shown;
    Screenshot(Window("Dialog"), "repeat-prompt");
    // The box has to be ticked before Yes, since Yes closes the dialog.
    mScript->Click(Item("Dialog", 10082));
    mScript->Click(Item("Dialog", IDYES));
  });
  EXPECT_TRUE(prompter.Prompt(question("b.avi").c_str()));
  // No handler is registered for these files: the remembered Yes must answer them without a
  // dialog.
  for (const char* file : {"c.avi", "d.avi", "e.avi"}) EXPECT_TRUE(prompter.Prompt(question(file).c_str())) << file;
  EXPECT_EQ(shown, 2) << "Apply to All answered the rest";

  prompter.Reset();
  mScript->WhenShown("Dialog", [&] {
    ++shown;
    mScript->Click(Item("Dialog", 10082));
    mScript->Press(WXK_ESCAPE);  // closed: No, and the box is not taken
  });
  EXPECT_FALSE(prompter.Prompt(question("f.avi").c_str()));
  // This dialog appears only if the tick before Escape was ignored. Had it been taken, g.avi would
  // have been answered No in silence.
  mScript->WhenShown("Dialog", [&] {
    ++shown;
    mScript->Press(WXK_RETURN);  // Yes, the default
  });
  EXPECT_TRUE(prompter.Prompt(question("g.avi").c_str()));
  EXPECT_EQ(shown, 4);
  EXPECT_TRUE(mScript->Finished());
}

TEST_F(StockDialogsUiTest, TheSelectorTakesAChosenEntryOnly) {
  CSelector selector;
  selector.SetTitle("Profiles");
  selector.SetPromptText("Choose a profile:");
  for (const char* entry : {"Video for broadband (NTSC, 768 Kbps)", "Video for dial-up modems", "Windows Media 9 Video"})
    selector.AddSelection(entry, false);
  // Becomes true only inside the handler, so a handler that never ran fails the test.
  bool stayed = false;
  mScript->WhenShown("Profiles", [&] {
    Screenshot(Window("Profiles"), "selector");
    mScript->Click(Item("Profiles", IDOK));  // nothing chosen: it stays
    // Runs after the click on OK has been dealt with. Looking at the window earlier would prove
    // nothing, as the click would not yet have had a chance to close it.
    mScript->WhenClicked(Item("Profiles", IDOK), [&] {
      stayed = IsWindowVisible(Window("Profiles"));
      auto* list = dynamic_cast<wxListBox*>(Peer(Item("Profiles", 10038)));
      ASSERT_TRUE(list);
      // The first point down the list that lies on the second row.
      int y = 0;
      while (y < list->GetClientSize().y && list->HitTest(wxPoint(20, y)) != 1) ++y;
      // HitTest gives the index of the row at a point, so the loop stops at the top edge of row 1,
      // the second, or at the list's bottom. Two pixels more put the pointer inside the row, and
      // the double click needs screen coordinates.
      const wxPoint row = list->ClientToScreen(wxPoint(20, y + 2));
      // The double click both chooses the entry and accepts it, so Prompt returns true without
      // another press of OK.
      mScript->DoubleClickAt(row.x, row.y);
    });
  });
  EXPECT_TRUE(selector.Prompt());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(std::string(selector.GetResponseText()), "Video for dial-up modems");

  // Escape gives up the choice.
  mScript->WhenShown("Profiles", [&] { mScript->Press(WXK_ESCAPE); });
  EXPECT_FALSE(selector.Prompt());
  EXPECT_TRUE(mScript->Finished());
}

TEST_F(StockDialogsUiTest, TheAboutBoxShowsTheProductAndItsPageOpensFromMore) {
  const TestEnvironment environment;
  // Records the address that More... opens, and has to exist before the box is shown.
  const ShellRecorder opener;
  std::string product, version;
  mScript->WhenShown("About Zelkin Lustrex", [&] {
    product = Shown(Item("About Zelkin Lustrex", 10023));
    version = Shown(Item("About Zelkin Lustrex", 10024));
    Screenshot(Window("About Zelkin Lustrex"), "about");
    mScript->Click(Item("About Zelkin Lustrex", 10076));
    // Escape waits until the click on More... has been handled. That it can still close the box
    // shows that More... left it open.
    mScript->WhenClicked(Item("About Zelkin Lustrex", 10076), [&] { mScript->Press(WXK_ESCAPE); });
  });
  CAboutDialog::About("Zelkin Lustrex");
  EXPECT_EQ(product, "Zelkin Lustrex");
  EXPECT_EQ(version, "3.5.2.40402");
  // One entry exactly: the page was opened once, by More... and not by Escape.
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(UWebAddresses::GetProductAddress())});

  // Enter on the box as it opens is OK.
  mScript->WhenShown("About Zelkin Lustrex", [&] { mScript->Press(WXK_RETURN); });
  CAboutDialog::About("Zelkin Lustrex");
  EXPECT_TRUE(mScript->Finished());
}

}  // namespace
