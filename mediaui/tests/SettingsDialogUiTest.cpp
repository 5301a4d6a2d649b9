// The options dialog on the display, worked by the real pointer: a click on a channel and OK
// hand that channel back; a click and Cancel leave the one handed in. A picture of the dialog.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "mediaui/CDirectShowSettingsDialog.h"

#include <wx/radiobut.h>

namespace {

constexpr int IDC_LEFT = 11129, IDC_RIGHT = 11130;

class SettingsDialogUiTest : public uitest::UiTest {
 protected:
  // A control of the channel panel inside the dialog.
  static HWND InPanel(int id) {
    for (HWND child = ::GetWindow(Window("Settings"), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      if (HWND control = ::GetDlgItem(child, id)) return control;
    return nullptr;
  }
};

TEST_F(SettingsDialogUiTest, AClickedChannelComesBackOnOkOnly) {
  struct SCase {
    const char* what;
    int radio;
    int button;
    INT_PTR result;
    LONG channel;  // what the caller keeps
  };
  const SCase cases[] = {{"right, OK", IDC_RIGHT, IDOK, IDOK, 2}, {"left, Cancel", IDC_LEFT, IDCANCEL, IDCANCEL, 3}};
  for (const SCase& c : cases) {
    CDirectShowSettingsDialog dialog(mThread.m_pMainWnd);
    dialog.SetChannel(3);
    bool bothAtFirst = false;
    std::vector<bool> shownChecked;  // left, right, both as the desktop draws them
    mScript->WhenShown("Settings", [&] {
      bothAtFirst = ::SendMessage(InPanel(11131), BM_GETCHECK, 0, 0) == BST_CHECKED;
      for (int id : {11129, 11130, 11131}) shownChecked.push_back(static_cast<wxRadioButton*>(Peer(InPanel(id)))->GetValue());
      if (c.button == IDOK) Screenshot(Window("Settings"), "settings-dialog");
      // Once the click has reached the program, the dialog's button.
      mScript->WhenClicked(InPanel(c.radio), [&] { mScript->Click(Item("Settings", c.button)); });
      mScript->Click(InPanel(c.radio));
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_TRUE(bothAtFirst) << c.what;
    EXPECT_EQ(shownChecked, (std::vector<bool>{false, false, true})) << c.what << ": only the channel handed in shows checked";
    const LONG kept = result == IDOK ? dialog.GetChannel() : 3;
    EXPECT_EQ(kept, c.channel) << c.what;
    EXPECT_TRUE(mScript->Finished()) << c.what;
  }
}

}  // namespace
