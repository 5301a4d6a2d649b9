// The recording settings' controllers and monitors headless, on a catalogue that lists the devices
// each test gives it: the hot key's 65 keys and its summary, the sound source's devices, lines and
// level (a camcorder has neither), the first microphone line chosen for a new device, and the
// video source's device filled in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureCatalogue.h"
#include "ListTexts.h"
#include "mediaruntime/CAudioCapture.h"
#include "mediaui/CAudioSourceController.h"
#include "mediaui/CAudioSourceMonitor.h"
#include "mediaui/CAudioSourcePanel.h"
#include "mediaui/CDvVideoPanel.h"
#include "mediaui/CHotKeyPanel.h"
#include "mediaui/CScreenInputPanel.h"
#include "mediaui/CScreenRecorderController.h"
#include "mediaui/CVideoSourceMonitor.h"
#include "mediaui/CVideoSourcePanel.h"
#include "mfc/CSliderCtrl.h"
#include "uikit/UWindowsUtils.h"

namespace {

using listtexts::Texts;
using listtexts::Entries;
using listtexts::Selected;
using listtexts::Choose;
using listtexts::Click;

// The cast is unchecked: the caller has to name the class the panel really made for that id, and
// the control must already exist, so the panel's window has to be created first.
template <class Control>
Control& ItemOf(CPanel& panel, int id) {
  return *static_cast<Control*>(panel.GetDlgItem(id));
}

class CaptureSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host is created visible because Windows reports a child as visible only if all its
    // parents are. With a hidden host every visibility check would fail.
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
  }
  void TearDown() override { mHost.DestroyWindow(); }
  // Creates a control as a child of the host, for the tests that work on a controller without its
  // panel. Size and place do not matter to them.
  template <class Control>
  void Make(Control& control, DWORD style, int id) {
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 100, 20}, &mHost, id));
  }

  // Declared in the base fixture, so it outlives the controllers, monitors and panels of the
  // derived fixtures and of the tests, which look devices up in it.
  CFixtureCatalogue mCatalogue;
  CWnd mHost;
};

using HotKeyTest = CaptureSettingsTest;

TEST_F(HotKeyTest, ThePanelListsTheKeysInTheTablesOrderAndSummarisesTheCombination) {
  CHotKey key;
  CHotKeyPanel panel;
  // The key is given before the window exists, so the controls have to be filled when the panel is
  // created. The next test does it the other way round.
  panel.SetHotKey(&key);
  panel.SetLabel("Start:");
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  auto& keys = ItemOf<CComboBox>(panel, CHotKeyPanel::kKeysId);
  const Texts entries = Entries(keys);
  // 17 named keys, 10 digits, 26 letters and 12 function keys make 65. The digits therefore start
  // at index 17, the letters at 27 and F1 at 53, which the checks below use.
  ASSERT_EQ(entries.size(), 65u);
  EXPECT_EQ(Texts(entries.begin(), entries.begin() + 17),
            (Texts{"BkSp", "Tab", "Clear", "Return", "Esc", "Space", "PgUp", "PgDn", "End", "Home", "Left Arrow",
                   "Right Arrow", "Up Arrow", "Down Arrow", "PrtScn", "INS", "DEL"}));
  EXPECT_EQ(entries[17], "0");
  EXPECT_EQ(entries[27], "A");
  EXPECT_EQ(entries[52], "Z");
  EXPECT_EQ(entries[53], "F1");
  EXPECT_EQ(entries[64], "F12");
  bool valid = true;
  EXPECT_EQ(Selected(keys), "Esc");
  // The panel puts its label and a space before the text. The controller's own text, checked
  // further down, has no label.
  EXPECT_EQ(std::string(panel.GetDetailedText(valid)), "Start: Ctl-Alt-Esc");

  // The summary and the list follow the key, whoever changes it.
  const struct {
    bool ctl, alt, shift;
    unsigned char code;
    const char* selected;
    const char* summary;
  } cases[] = {
      {false, false, false, 27, "Esc", "Esc"},
      {true, false, true, 112, "F1", "Ctl-Shift-F1"},
      {false, true, false, 65 + 26, "(none)", "Alt-"},
      {true, true, true, 40, "Down Arrow", "Ctl-Alt-Shift-Down Arrow"},
  };
  for (const auto& c : cases) {
    // Each setter is a separate change, and the panel has to be right after the last one. Code 65
    // + 26 = 91 is one past Z and has no entry: the list shows "(none)" and the summary stops
    // after "Alt-".
    key.SetCtl(c.ctl);
    key.SetAlt(c.alt);
    key.SetShift(c.shift);
    key.SetKeyCode(c.code);
    EXPECT_EQ(Selected(keys), c.selected) << c.summary;
    EXPECT_EQ(ItemOf<CButton>(panel, CHotKeyPanel::kCtlId).GetCheck(), c.ctl ? BST_CHECKED : BST_UNCHECKED) << c.summary;
    EXPECT_EQ(ItemOf<CButton>(panel, CHotKeyPanel::kShiftId).GetCheck(), c.shift ? BST_CHECKED : BST_UNCHECKED)
        << c.summary;
    EXPECT_EQ(std::string(panel.GetController().GetText(valid)), c.summary);
    // An unlisted code such as 91 must survive being shown. Writing the list's empty choice back
    // would lose the stored key.
    EXPECT_EQ(key.GetKeyCode(), c.code) << "shown, not written back";
  }
  EXPECT_TRUE(valid);
  panel.DestroyWindow();
}

TEST_F(HotKeyTest, ChoicesOnThePanelAreStoredByTheKeysCodes) {
  CHotKey key;
  CHotKeyPanel panel;
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetHotKey(&key);
  auto& keys = ItemOf<CComboBox>(panel, CHotKeyPanel::kKeysId);
  // The list runs Left, Right, Up, Down, while the codes run Left 37, Up 38, Right 39, Down 40. A
  // code worked out from the position in the list would swap Up and Right.
  for (const auto& [name, code] : {std::pair{"Up Arrow", 38}, std::pair{"Right Arrow", 39}, std::pair{"9", 57},
                                   std::pair{"PrtScn", 44}, std::pair{"F12", 123}}) {
    Choose(keys, name);
    EXPECT_EQ(key.GetKeyCode(), code) << name;
  }
  Click(ItemOf<CButton>(panel, CHotKeyPanel::kShiftId), true);
  Click(ItemOf<CButton>(panel, CHotKeyPanel::kCtlId), false);
  // Only the two clicked boxes change. Alt was not touched and keeps the default it shares with
  // Ctl.
  EXPECT_TRUE(key.GetShift());
  EXPECT_FALSE(key.GetCtl());
  EXPECT_TRUE(key.GetAlt());
  panel.DestroyWindow();
}

// A sound card whose lines the test names, made without a device behind it.
class CFixtureCapture final : public CAudioCapture {
 public:
  CFixtureCapture(CDirectShowGraph* graph, Texts lines) : CAudioCapture(graph, "Audio Capture"), mLines(std::move(lines)) {}
  // Adds the lines in the order given. The monitor's choice of the first microphone depends on
  // that order, not on the sorted list on screen.
  bool Create() override {
    for (const std::string& line : mLines) {
      auto connector = std::make_unique<CCaptureConnector>();
      connector->SetName(line.c_str());
      AddAudioConnector(std::move(connector));
    }
    return true;
  }
  // Drops the lines again, so that creating the filter a second time does not list them twice.
  void Release() override { ClearAudioConnectors(); }

 private:
  Texts mLines;
};

class CFixtureCard final : public CAudioCaptureDevice {
 public:
  CFixtureCard(const char* name, Texts lines) : mLines(std::move(lines)) {
    SetDeviceName(name);
    SetDisplayName(name);
  }
  // Each filter gets its own copy of the lines, so the card can be opened again and again with the
  // same result.
  std::unique_ptr<CCaptureFilter> CreateCaptureFilter() override {
    return std::make_unique<CFixtureCapture>(GetPrivateGraph(), mLines);
  }

 private:
  Texts mLines;
};

class AudioSourceTest : public CaptureSettingsTest {
 protected:
  void SetUp() override {
    CaptureSettingsTest::SetUp();
    // The first card has an ordinary line before its two microphones, so taking simply the first
    // line would give "Line" and be noticed.
    mCatalogue.AddAudioDevice(std::make_unique<CFixtureCard>("USB Headset", Texts{"Line", "Front Mic", "Rear Mic"}));
    mCatalogue.AddAudioDevice(std::make_unique<CFixtureCard>("Studio Card", Texts{"Line In", "MIC"}));
    // A camcorder is registered among the video devices and marked as DV. In the sound list it
    // appears under the second name given here, "DV Camcorder".
    mCatalogue.AddVideoCaptureDevice("Camcorder", "DV Camcorder")->SetIsDv(true);
    // The list sorts itself, so a position says nothing about the catalogue's order, and the tests
    // look entries up by their text.
    Make(mDevices, CBS_DROPDOWNLIST | CBS_SORT, 11117);
    ASSERT_TRUE(mConnectorLabel.Create("Connector", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 20}, &mHost, 1002));
    Make(mConnectors, CBS_DROPDOWNLIST | CBS_SORT, 11060);
    ASSERT_TRUE(mVolumeLabel.Create("Volume", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 20}, &mHost, 11118));
    ASSERT_TRUE(mAuto.Create("Auto", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, RECT{0, 0, 60, 20}, &mHost, 11126));
    ASSERT_TRUE(mManual.Create("Manual", WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, RECT{0, 0, 60, 20}, &mHost, 11127));
    Make(mVolume, TBS_HORZ, 11128);
    // Comes after all the controls are created and before a source is set, because the controller
    // fills and shows them through these pointers.
    mController.SetControls(&mDevices, &mConnectorLabel, &mConnectors, &mVolumeLabel, &mAuto, &mManual, &mVolume);
  }
  // Leaves the slider out, since that depends on manual volume as well. The tests check it
  // separately.
  bool LevelShown() const {
    return mConnectors.IsWindowVisible() && mConnectorLabel.IsWindowVisible() && mVolumeLabel.IsWindowVisible() &&
           mAuto.IsWindowVisible() && mManual.IsWindowVisible();
  }

  CAudioSourceController mController;
  CAudioSourceMonitor mMonitor;
  CAudioSource mSource;
  CComboBox mDevices, mConnectors;
  CStatic mConnectorLabel, mVolumeLabel;
  CButton mAuto, mManual;
  CSliderCtrl mVolume;
};

TEST_F(AudioSourceTest, ANewSourceGetsTheFirstDeviceAndItsFirstMicrophoneLine) {
  // The source is still empty, and the monitor alone fills it in; the controller joins later and
  // only shows the result. The device is the catalogue's first, not the first in alphabetical
  // order.
  mMonitor.SetAudioSource(&mSource);
  EXPECT_EQ(std::string(mSource.GetDevice()), "USB Headset");
  EXPECT_EQ(std::string(mSource.GetConnector()), "Front Mic") << "the first line naming a microphone";
  mController.SetAudioSource(&mSource);
  EXPECT_EQ(Entries(mDevices), (Texts{"DV Camcorder", "Studio Card", "USB Headset"})) << "camcorders too, sorted";
  EXPECT_EQ(Selected(mDevices), "USB Headset");
  EXPECT_EQ(Entries(mConnectors), (Texts{"Front Mic", "Line", "Rear Mic"}));
  EXPECT_EQ(Selected(mConnectors), "Front Mic");
  bool valid = true;
  EXPECT_EQ(std::string(mController.GetText(valid)), "USB Headset-Front Mic");

  // The search is case-sensitive: "MIC" names no microphone, and the line is cleared.
  mDevices.SetCurSel(mDevices.FindStringExact(-1, "Studio Card"));
  // SetCurSel sends no change message, so the test reports the choice itself. The controller
  // stores the device, and the monitor, hearing the source change, then looks for a line on the
  // new card.
  mController.EnterDevice();
  EXPECT_EQ(std::string(mSource.GetConnector()), "");
  EXPECT_EQ(Entries(mConnectors), (Texts{"Line In", "MIC"}));
  EXPECT_EQ(Selected(mConnectors), "(none)");

  // A source that names a device keeps it, present or not.
  CAudioSource named;
  // The device is named before the monitor sees the source. The catalogue has no such card, and
  // the monitor must still leave the user's choice alone.
  named.SetDevice("Gone Card");
  CAudioSourceMonitor other;
  other.SetAudioSource(&named);
  EXPECT_EQ(std::string(named.GetDevice()), "Gone Card");
}

TEST_F(AudioSourceTest, ACamcorderHasNoLinesOrLevelAndManualVolumeShowsTheSlider) {
  mController.SetAudioSource(&mSource);
  // No monitor takes part in this test, so the device has to be set by hand. The controller
  // follows the source and brings the controls into view.
  mSource.SetDevice("USB Headset");
  EXPECT_TRUE(LevelShown());
  EXPECT_FALSE(mVolume.IsWindowVisible()) << "automatic volume";
  EXPECT_EQ(mAuto.GetCheck(), BST_CHECKED);

  mController.EnterAutoVolume(false);
  EXPECT_FALSE(mSource.GetAutoVolume());
  EXPECT_EQ(mManual.GetCheck(), BST_CHECKED);
  EXPECT_TRUE(mVolume.IsWindowVisible());
  mVolume.SetPos(80);
  // Moving the slider from code reports nothing, so the position is stored only by this call. The
  // next step checks the other direction, from the source to the slider.
  mController.EnterVolume();
  EXPECT_EQ(mSource.GetVolume(), 80);
  mSource.SetVolume(30);
  EXPECT_EQ(mVolume.GetPos(), 30);

  mDevices.SetCurSel(mDevices.FindStringExact(-1, "DV Camcorder"));
  mController.EnterDevice();
  EXPECT_EQ(std::string(mSource.GetDevice()), "DV Camcorder");
  EXPECT_FALSE(mConnectors.IsWindowVisible());
  EXPECT_FALSE(mConnectorLabel.IsWindowVisible());
  EXPECT_FALSE(mVolumeLabel.IsWindowVisible());
  EXPECT_FALSE(mAuto.IsWindowVisible());
  // The volume is still manual at this point, so the slider has to be hidden because of the
  // device, not because of the mode.
  EXPECT_FALSE(mVolume.IsWindowVisible());

  // Changed while the level controls are hidden. When a card with lines comes back, the controller
  // has to show the current mode and not the one from before the camcorder.
  mController.EnterAutoVolume(true);
  mSource.SetDevice("USB Headset");
  EXPECT_TRUE(LevelShown());
  EXPECT_FALSE(mVolume.IsWindowVisible()) << "back to automatic volume";
}

TEST_F(AudioSourceTest, TheDeviceListFollowsTheCatalogueAndWithoutDvLeavesCamcordersOut) {
  mController.SetWantDv(false);
  mController.SetAudioSource(&mSource);
  EXPECT_EQ(Entries(mDevices), (Texts{"Studio Card", "USB Headset"}));
  mController.SetWantDv(true);
  mCatalogue.AddVideoCaptureDevice("Second", "Second Camcorder")->SetIsDv(true);
  // The message is handed straight to the controller, with no sender, as if the catalogue had
  // announced the new device.
  mController.ListenToMessage(kVideoCapturesChangedMessage, nullptr, nullptr);
  EXPECT_EQ(Entries(mDevices), (Texts{"DV Camcorder", "Second Camcorder", "Studio Card", "USB Headset"}));

  mController.SetAudioSource(nullptr);
  EXPECT_FALSE(mDevices.IsWindowEnabled()) << "nothing to edit";
}

TEST_F(AudioSourceTest, ThePanelTakesTheRadiosAndTheSliderAtItsRelease) {
  // The panel is used without a monitor, so whatever ends up in the source comes from the controls
  // alone.
  CAudioSourcePanel panel(0);
  mSource.SetDevice("USB Headset");
  panel.SetAudioSource(&mSource);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  // The checks on the slider's visibility mean something only once the panel itself is shown.
  panel.ShowWindow(SW_SHOW);
  auto& devices = ItemOf<CComboBox>(panel, CAudioSourcePanel::kDevicesId);
  EXPECT_EQ(Selected(devices), "USB Headset");
  EXPECT_EQ(Entries(ItemOf<CComboBox>(panel, CAudioSourcePanel::kConnectorsId)), (Texts{"Front Mic", "Line", "Rear Mic"}));
  Choose(ItemOf<CComboBox>(panel, CAudioSourcePanel::kConnectorsId), "Line");
  EXPECT_EQ(std::string(mSource.GetConnector()), "Line");

  auto& slider = ItemOf<CSliderCtrl>(panel, CAudioSourcePanel::kVolumeId);
  Click(ItemOf<CButton>(panel, CAudioSourcePanel::kManualId), true);
  EXPECT_FALSE(mSource.GetAutoVolume());
  EXPECT_TRUE(slider.IsWindowVisible());
  slider.SetPos(70);
  EXPECT_EQ(mSource.GetVolume(), 50) << "nothing is stored while the slider is held";
  // A slider tells its parent about the end of a drag with this notification. The test builds it
  // by hand and sends it to the panel, which reads the position only then: the default 50 gives
  // way to 70 in one step.
  NMHDR released{slider.GetSafeHwnd(), static_cast<UINT_PTR>(CAudioSourcePanel::kVolumeId), NM_RELEASEDCAPTURE};
  EXPECT_EQ(::SendMessage(panel.GetSafeHwnd(), WM_NOTIFY, CAudioSourcePanel::kVolumeId, reinterpret_cast<LPARAM>(&released)), 0);
  EXPECT_EQ(mSource.GetVolume(), 70);
  Click(ItemOf<CButton>(panel, CAudioSourcePanel::kAutoId), true);
  EXPECT_TRUE(mSource.GetAutoVolume());
  EXPECT_FALSE(slider.IsWindowVisible());

  // Hides the line list but leaves the stored line in place, so the summary still ends in "-Line".
  // Clearing it takes a monitor, and none is attached here.
  Choose(devices, "DV Camcorder");
  EXPECT_FALSE(ItemOf<CComboBox>(panel, CAudioSourcePanel::kConnectorsId).IsWindowVisible());
  bool valid = true;
  EXPECT_EQ(std::string(panel.GetDetailedText(valid)), "DV Camcorder-Line") << "the line is the monitor's business";
  panel.DestroyWindow();
}

TEST_F(CaptureSettingsTest, AVideoSourceGetsTheFirstDeviceAndThePanelStoresTheChoices) {
  // The source stores the first name, "Webcam", not the device path given as the second.
  mCatalogue.AddVideoCaptureDevice("Webcam", "/dev/video0");
  mCatalogue.AddVideoCaptureDevice("Capture Card", "/dev/video1");
  CVideoSource source;
  CVideoSourceMonitor monitor;
  monitor.SetVideoSource(&source);
  EXPECT_EQ(std::string(source.GetDevice()), "Webcam");

  CVideoSourcePanel panel;
  panel.SetVideoSource(&source);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  auto& devices = ItemOf<CComboBox>(panel, CVideoSourcePanel::kDevicesId);
  // This list is not sorted; it keeps the catalogue's order, in which "Webcam" comes before
  // "Capture Card".
  EXPECT_EQ(Entries(devices), (Texts{"Webcam", "Capture Card"}));
  EXPECT_EQ(Selected(devices), "Webcam");
  Choose(devices, "Capture Card");
  EXPECT_EQ(std::string(source.GetDevice()), "Capture Card");
  // Clicks to the opposite of the current state, so that the click is a real change whatever the
  // default is.
  Click(ItemOf<CButton>(panel, CVideoSourcePanel::kCaptureAudioId), !source.GetCaptureAudio());
  const bool captured = source.GetCaptureAudio();
  // Now the source is changed and the box has to follow. The expected check is the reverse of what
  // the click stored.
  source.SetCaptureAudio(!captured);
  EXPECT_EQ(ItemOf<CButton>(panel, CVideoSourcePanel::kCaptureAudioId).GetCheck(), captured ? BST_UNCHECKED : BST_CHECKED);

  bool valid = true;
  EXPECT_EQ(std::string(panel.GetDetailedText(valid)), "Capture Card");
  EXPECT_TRUE(valid);
  // The monitor is still attached, but it does not fill the first device in again: the list shows
  // "(none)" and the summary marks the source as unusable.
  source.SetDevice("");
  EXPECT_EQ(Selected(devices), "(none)");
  panel.GetDetailedText(valid);
  EXPECT_FALSE(valid) << "no device to record from";
  panel.DestroyWindow();
}

using DvVideoPanelTest = CaptureSettingsTest;

TEST_F(DvVideoPanelTest, ThePictureIsTheLargestCentred43RectangleOfThePanel) {
  CDvVideoPanel panel;
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  // A panel wider than 4:3 keeps its height and a taller one its width; the rest is split evenly,
  // rounded down. For 400 x 200 the left edge is (400 - 267) / 2 = 66 and the right 66 + 267 =
  // 333. For 300 x 400 the top is (400 - 225) / 2 = 87 and the bottom 312.
  const struct {
    int width, height;
    CRect picture;
  } cases[] = {
      {400, 300, {0, 0, 400, 300}},   // exactly 4:3: the whole panel
      {400, 200, {66, 0, 333, 200}},  // wide: 267 wide (266.67 rounded), centred
      {300, 400, {0, 87, 300, 312}},  // tall: 225 high, centred
      {401, 300, {0, 0, 400, 300}},   // 3w > 4h by a pixel: 400 wide at (1 / 2)
  };
  for (const auto& c : cases) {
    // Moving the panel is what makes it lay the picture out again, so the rectangle is read after
    // it, in the panel's own coordinates.
    panel.MoveWindow(0, 0, c.width, c.height);
    CRect picture;
    UWindowsUtils::GetInParentRect(&panel.GetVideoWindow(), &picture);
    EXPECT_EQ(picture, c.picture) << c.width << " x " << c.height;
  }
  panel.DestroyWindow();
}

TEST_F(DvVideoPanelTest, ItFollowsTheCataloguesFirstCamcorder) {
  CDvVideoPanel panel;
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  CDvCamcorderPlaybackAdministrator& shown = panel.GetAdministrator();
  // With no camcorder listed the administrator has no device name, and the picture area carries a
  // text instead.
  EXPECT_EQ(std::string(shown.GetDisplayName()), "");
  EXPECT_EQ(std::string(panel.GetVideoWindow().GetDrawText()), "No DV camcorder found");

  // Plugged in: the panel takes it (this machine has no camcorder behind it, so the graph is
  // refused and nothing plays).
  mCatalogue.AddVideoCaptureDevice("Sony DV", "dv-1")->SetIsDv(true);
  // Adding a device to the fixture's catalogue is followed by an announcement from the test; the
  // panel looks at the list again when it hears it.
  mCatalogue.Broadcast(kVideoCapturesChangedMessage, nullptr, nullptr);
  EXPECT_EQ(std::string(shown.GetDisplayName()), "dv-1");
  EXPECT_EQ(std::string(shown.GetDeviceName()), "Sony DV");
  EXPECT_EQ(shown.GetGraph(), nullptr);
  EXPECT_FALSE(panel.HasControl());

  // A second one changes nothing while the first is listed first.
  mCatalogue.AddVideoCaptureDevice("Canon DV", "dv-2")->SetIsDv(true);
  mCatalogue.AddVideoCaptureDevice("Webcam", "/dev/video0");
  // The Webcam is not a DV device and must be passed over, and the second camcorder must not
  // interrupt the one already chosen.
  mCatalogue.Broadcast(kVideoCapturesChangedMessage, nullptr, nullptr);
  EXPECT_EQ(std::string(shown.GetDisplayName()), "dv-1");

  mCatalogue.ClearVideoCaptures();
  mCatalogue.Broadcast(kVideoCapturesChangedMessage, nullptr, nullptr);
  // Both names have to be cleared, or the panel would go on naming a camcorder that has been
  // unplugged.
  EXPECT_EQ(std::string(shown.GetDisplayName()), "");
  EXPECT_EQ(std::string(shown.GetDeviceName()), "");
  panel.DestroyWindow();
}

TEST_F(CaptureSettingsTest, TheRecordersSoundPanelsAreInUseOnlyWhileSoundIsRecorded) {
  CScreenRecorderSetting setting;
  // Two bare panels are enough, because the controller only switches them on and off and does not
  // look inside.
  CPanel first(0), second(0);
  CButton minimize;
  ASSERT_TRUE(minimize.Create("Minimize", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{0, 0, 80, 20}, &mHost, 11080));
  CScreenRecorderController controller;
  controller.SetRecorderControls(&minimize);
  controller.SetAudioPanels(&first, &second);
  // Sound is switched off before the controller gets the setting, so the panels have to be brought
  // in line at once and not just at the next change.
  setting.GetScreenInput().SetCaptureAudio(false);
  controller.SetScreenRecorder(&setting);
  EXPECT_FALSE(first.IsEnabled());
  EXPECT_FALSE(second.IsEnabled());
  EXPECT_EQ(minimize.GetCheck(), BST_CHECKED);
  setting.GetScreenInput().SetCaptureAudio(true);
  EXPECT_TRUE(first.IsEnabled());
  EXPECT_TRUE(second.IsEnabled());
  setting.GetScreenInput().SetCaptureAudio(false);
  EXPECT_FALSE(first.IsEnabled()) << "turning sound off takes both panels out of use";
  EXPECT_FALSE(second.IsEnabled());

  // SetCheck does not report a click, so the test tells the controller itself, which then reads
  // the box and stores its state.
  minimize.SetCheck(BST_UNCHECKED);
  controller.EnterMinimizeWhenCapture();
  EXPECT_FALSE(setting.GetMinimizeWhenCapture());
  setting.SetMinimizeWhenCapture(true);
  EXPECT_EQ(minimize.GetCheck(), BST_CHECKED);
  controller.Disable();
  EXPECT_FALSE(minimize.IsWindowEnabled());
}

class ScreenInputTest : public CaptureSettingsTest {
 protected:
  void SetUp() override {
    CaptureSettingsTest::SetUp();
    mPanel.SetScreenInput(&mInput);
    ASSERT_TRUE(mPanel.CreateInWindow(&mHost));
    mPanel.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The panel is a child of the host, so its window is destroyed first, while its parent still
    // exists.
    mPanel.DestroyWindow();
    CaptureSettingsTest::TearDown();
  }
  // Asks the window by its handle, so one helper serves labels, entries, buttons and the picker
  // without knowing their classes.
  bool Shown(UINT id) { return ::IsWindowVisible(::GetDlgItem(mPanel.GetSafeHwnd(), static_cast<int>(id))) != FALSE; }
  bool Enabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(mPanel.GetSafeHwnd(), static_cast<int>(id))) != FALSE; }
  std::string Text(UINT id) {
    char text[256] = {};
    ::GetDlgItemText(mPanel.GetSafeHwnd(), static_cast<int>(id), text, sizeof text);
    return text;
  }
  // Types into an entry and commits it, as Enter does.
  void Commit(UINT id, const char* text) {
    // Setting the text alone stores nothing. The panel reads the entry when it hears the commit
    // message, so the text has to be in place before the broadcast.
    auto& entry = ItemOf<CEntryField>(mPanel, id);
    entry.SetWindowText(text);
    entry.Broadcast(kEntryCommittedMessage, &entry, nullptr);
  }
  std::string Summary(bool& valid) { return static_cast<const char*>(mPanel.GetDetailedText(valid)); }

  CScreenInput mInput;
  CScreenInputPanel mPanel;
};

TEST_F(ScreenInputTest, EachModeShowsTheControlsItUses) {
  using P = CScreenInputPanel;
  // In cursor mode the origin follows the pointer, so x and y stay visible but are disabled and
  // read "N/A", while the size can still be edited.
  const struct {
    const char* mode;
    EScreenCapture value;
    bool rectangle, originEnabled, region, window;
    const char* x;
  } cases[] = {
      {"Region", kCaptureRect, true, true, true, false, "16"},
      {"Window", kCaptureWindow, false, false, false, true, nullptr},
      {"Cursor Area", kCaptureCursor, true, false, false, false, "N/A"},
      {"Screen", kCaptureScreen, false, false, false, false, nullptr},
  };
  mInput.SetX(16);
  EXPECT_EQ(Entries(ItemOf<CComboBox>(mPanel, P::kModesId)), (Texts{"Screen", "Region", "Window", "Cursor Area"}));
  for (const auto& c : cases) {
    Choose(ItemOf<CComboBox>(mPanel, P::kModesId), c.mode);
    EXPECT_EQ(mInput.GetCapture(), c.value) << c.mode;
    for (UINT id : {P::kXId, P::kYId, P::kWidthId, P::kHeightId, P::kXLabelId, P::kYLabelId, P::kWidthLabelId,
                    P::kHeightLabelId})
      EXPECT_EQ(Shown(id), c.rectangle) << c.mode << " " << id;
    // The texts are compared only where the rectangle is shown. This also keeps the null entries
    // of the table from being compared as strings.
    if (c.rectangle) {
      EXPECT_EQ(Enabled(P::kXId), c.originEnabled) << c.mode;
      EXPECT_EQ(Enabled(P::kYId), c.originEnabled) << c.mode;
      EXPECT_TRUE(Enabled(P::kWidthId)) << c.mode;
      EXPECT_TRUE(Enabled(P::kHeightId)) << c.mode;
      EXPECT_EQ(Text(P::kXId), c.x) << c.mode;
      EXPECT_EQ(Text(P::kWidthId), "320") << c.mode;
    }
    EXPECT_EQ(Shown(P::kRegionId), c.region) << c.mode;
    EXPECT_EQ(Shown(P::kPickerId), c.window) << c.mode;
    EXPECT_EQ(Shown(P::kTitleId), c.window) << c.mode;
  }
  // Both places are measured in the panel's coordinates, which works although the region button is
  // hidden in the last mode.
  CRect region, picker;
  UWindowsUtils::GetInParentRect(&ItemOf<CWnd>(mPanel, P::kRegionId), &region);
  UWindowsUtils::GetInParentRect(&mPanel.GetPicker(), &picker);
  EXPECT_EQ(picker, region) << "the picker takes the region button's place";
}

TEST_F(ScreenInputTest, TypedNumbersAreBoundedAndTheFieldShowsWhatIsStored) {
  using P = CScreenInputPanel;
  mInput.SetCapture(kCaptureRect);
  // The height has a floor of 32, so 10 becomes 32, while the width may go down to 0. Text that is
  // not a number counts as 0, and 70000 stops at 65535, the largest value the 16-bit field can
  // hold; cut off instead, it would become 4464.
  const struct {
    UINT id;
    const char* typed;
    unsigned short stored;
    const char* shown;
  } cases[] = {
      {P::kHeightId, "10", 32, "32"}, {P::kWidthId, "-5", 0, "0"},       {P::kXId, "640", 640, "640"},
      {P::kYId, "abc", 0, "0"},       {P::kWidthId, "70000", 65535, "65535"},
  };
  for (const auto& c : cases) {
    Commit(c.id, c.typed);
    const unsigned short stored = c.id == P::kHeightId  ? mInput.GetHeight()
                                  : c.id == P::kWidthId ? mInput.GetWidth()
                                  : c.id == P::kXId     ? mInput.GetX()
                                                        : mInput.GetY();
    EXPECT_EQ(stored, c.stored) << c.typed;
    EXPECT_EQ(Text(c.id), c.shown) << c.typed;
  }
  // A value equal to the stored one still shows the stored value.
  Commit(P::kHeightId, "12");
  // The height is already 32 from the first case, so 12 raised to 32 changes nothing in the model
  // and no change would be announced. The panel has to rewrite the entry itself, or "12" would
  // stay on screen.
  EXPECT_EQ(Text(P::kHeightId), "32");
}

TEST_F(ScreenInputTest, TheSummaryNamesTheModeAndAWindowModeWithoutAWindowIsUnusable) {
  bool valid = true;
  EXPECT_EQ(Summary(valid), "Screen");
  mInput.SetCapture(kCaptureRect);
  mInput.SetX(10);
  mInput.SetY(20);
  // The last two numbers are the right and bottom edges, not the size: 10 + 320 = 330 and 20 + 240
  // = 260, with the default size of 320 x 240.
  EXPECT_EQ(Summary(valid), "Region - (10, 20, 330, 260)");
  mInput.SetCapture(kCaptureCursor);
  EXPECT_EQ(Summary(valid), "Cursor - 320 x 240");
  EXPECT_TRUE(valid);

  mInput.SetCapture(kCaptureWindow);
  EXPECT_EQ(Text(CScreenInputPanel::kTitleId), "No window selected");
  EXPECT_EQ(Summary(valid), "Window - No window selected");
  // The other modes left the flag true; a window mode without a window clears it, which tells the
  // caller that recording cannot start.
  EXPECT_FALSE(valid);

  // The program's own windows: a titled one, an untitled one, a hidden one.
  CWnd titled, untitled;
  ASSERT_TRUE(titled.CreateEx(0, nullptr, "Holiday Clips", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(untitled.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  mInput.SetWindow(titled.GetSafeHwnd());
  EXPECT_EQ(Text(CScreenInputPanel::kTitleId), "Holiday Clips");
  // The flag was cleared just above, so it is set again before the next summary is asked for.
  valid = true;
  EXPECT_EQ(Summary(valid), "Window - Holiday Clips");
  EXPECT_TRUE(valid);
  mInput.SetWindow(untitled.GetSafeHwnd());
  EXPECT_EQ(Text(CScreenInputPanel::kTitleId), "Unnamed window selected");
  titled.ShowWindow(SW_HIDE);
  // The untitled window was the last one set, so this is a real change of window and the title is
  // worked out anew. Hidden, the window counts as none, although it still has its title.
  mInput.SetWindow(titled.GetSafeHwnd());
  EXPECT_EQ(Text(CScreenInputPanel::kTitleId), "No window selected");
  // These two are top-level windows, not children of the host, so destroying the host would not
  // remove them.
  titled.DestroyWindow();
  untitled.DestroyWindow();
}

}  // namespace
