// The slicing editor on the display, worked by the real pointer: a clip dropped on the picture
// opens as one slice; the time line's thumb is dragged (the time and the picture follow), and the
// editor's buttons split the clip, trim its start, unlink and link two slices with the slice time
// panel's box, and remove a slice; the slices exported through the format choice and the export
// dialog to AVI and to Windows Media with the loop's progress, every file read back by ffprobe
// at its slice's length. Screenshots of each step.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PanelWindows.h"
#include "UiFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "enginebase/StApplicationId.h"
#include "enginebase/UTimecodeUtils.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaui/CClipwisePanel.h"
#include "mediaui/CExportDialog.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "testsupport/TestFolders.h"
#include "uikit/UApplicationUtils.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/textentry.h>

namespace {

constexpr double kClipSeconds = 3.0;
constexpr double kRate = 25;
constexpr int kSelectorListId = 10038;
constexpr const char* kProfile = "Version 8: Video for broadband, 320x240 (256 Kbps)";

// What the loop says as each slice starts, and the progress dialog while the second one runs.
class CProgressLog final : public CListener {
 public:
  explicit CProgressLog(CClipwiseLoop& loop, std::function<void()> second) : mLoop(loop), mSecond(std::move(second)) {
    mLoop.AddListener(this);
  }
  ~CProgressLog() override { mLoop.RemoveListener(this); }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kLoopItemStartedMessage) {
      texts.emplace_back(mLoop.GetText());
      if (texts.size() == 2) mSecond();
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<std::string> texts;

 private:
  CClipwiseLoop& mLoop;
  std::function<void()> mSecond;
};

class SlicingPanelUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
    mClip = UMediaClips::Clip("holiday.avi", "160x120:rate=25", "sample_rate=22050", kClipSeconds,
                              {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(mClip.empty());
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.MoveWindow(8, 8, mPanel.GetNativeRect().Width() + 60, mPanel.GetNativeRect().Height());
    // The frame tall enough for the whole panel: the time fields at its foot take clicks.
    mThread.m_pMainWnd->MoveWindow(40, 40, 720, mPanel.GetNativeRect().Height() + 80);
    mPanel.ShowWindow(SW_SHOW);
    mPanel.SetDrawText("Drop a video here");
    bool shown = false;
    mScript->WhenShown("Lustrex", [&] { shown = true; });
    ASSERT_TRUE(WaitFor([&] { return shown; }));
  }
  void TearDown() override {
    mPanel.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  HWND Frame() const { return mThread.m_pMainWnd->GetSafeHwnd(); }
  HWND Control(int id) const { return ::GetDlgItem(mPanel.GetSafeHwnd(), id); }
  // The clip opened as a drop on the picture, paused on its first frame.
  void Open() {
    DropFile(mPanel.GetVideoWindow().GetSafeHwnd(), mClip);
    ASSERT_TRUE(WaitFor([&] { return mPanel.GetPlayback().IsPaused() && Job().GetSliceCount() == 1; }));
  }
  CSliceVideo& Job() { return mPanel.GetVideo(); }
  CClipwiseTimelineWindow& Timeline() { return mPanel.GetTimeline(); }
  // The thumb pressed, dragged with the pointer to the time's place on the band, and let go.
  void DragThumbTo(double seconds) {
    const HWND thumb = Timeline().GetThumb().GetSafeHwnd();
    const wxRect band = Peer(Timeline().GetSafeHwnd())->GetScreenRect();
    const wxRect at = Peer(thumb)->GetScreenRect();
    const int x = band.x + Timeline().GetXOrigin() + static_cast<int>(Timeline().GetPixelPerSecond() * seconds + 0.5);
    const int y = at.y + 3;
    bool released = false;
    mScript->PressAt(at.x + at.width / 2, y);
    mScript->WhenPumped(thumb, WM_LBUTTONDOWN, [&, x, y] { mScript->PointAt(x, y); });
    mScript->WhenPumped(thumb, WM_MOUSEMOVE, [&, x, y] { mScript->ReleaseAt(x, y); });
    mScript->WhenPumped(thumb, WM_LBUTTONUP, [&] { released = true; });
    ASSERT_TRUE(WaitFor([&] { return released; }));
    EXPECT_NEAR(Timeline().GetTime(), seconds, 0.02) << "the time under the thumb's centre";
  }
  // A click on one of the editor's buttons, once the panel has handled it.
  void ClickButton(int id, const std::function<bool()>& done) {
    ASSERT_TRUE(::IsWindowEnabled(Control(id))) << id;
    mScript->Click(Control(id));
    ASSERT_TRUE(WaitFor(done)) << id;
  }
  // Once the panel has drawn itself anew.
  void Shot(const char* name) {
    bool painted = false;
    mScript->WhenPainted(mPanel.GetSafeHwnd(), [&] {
      Screenshot(Frame(), name);
      painted = true;
    });
    mPanel.Invalidate();
    ASSERT_TRUE(WaitFor([&] { return painted; })) << name;
  }
  // The text a field shows.
  static std::string Typed(HWND field) {
    auto* entry = dynamic_cast<wxTextEntry*>(Peer(field));
    return entry ? std::string(entry->GetValue().utf8_str()) : std::string();
  }
  // Export... clicked, the format's row of the selector chosen, the export dialog's pages
  // looked at (the settings page by `settingsShown`) and OK clicked; until the slices are written
  // and the input is open again.
  void ExportThroughTheDialog(int formatRow, const std::string& shots, std::function<void(HWND)> settingsShown) {
    bool helped = false;
    mScript->WhenShown("Export", [&] {
      Screenshot(Window("Export"), shots + "-format");
      auto* list = dynamic_cast<wxListBox*>(Peer(Item("Export", kSelectorListId)));
      ASSERT_TRUE(list);
      int y = 0;
      while (y < list->GetClientSize().y && list->HitTest(wxPoint(20, y)) != formatRow) ++y;
      const wxPoint row = list->ClientToScreen(wxPoint(20, y + 2));
      mScript->ClickAt(row.x, row.y);
      const HWND ok = Item("Export", IDOK);
      mScript->Click(ok);
      // The selector has the caption of the export dialog: that one is looked for once the
      // selector has ended, when a message posted after the click comes round.
      mScript->WhenClicked(ok, [&] { ::PostMessage(Frame(), WM_NULL, 0, 0); });
      mScript->WhenPumped(Frame(), WM_NULL, [&] { WhenTheExportDialogShows(shots, helped, settingsShown); });
    });
    mScript->Click(Control(CClipwisePanel::kExportId));
    ASSERT_TRUE(WaitFor([&] { return mScript->Finished() && !mPanel.IsExporting() && mPanel.GetPlayback().IsPaused(); }));
    EXPECT_TRUE(helped) << "the folder's page tells the names";
  }
  // The export dialog, on the folder's page with the names the slices will get; its settings
  // page, pictured once it has drawn itself; OK.
  void WhenTheExportDialogShows(const std::string& shots, bool& helped, std::function<void(HWND)> settingsShown) {
    mScript->WhenShown("Export", [&, shots, settingsShown] {
      const HWND dialog = Window("Export");
      std::string shown;
      for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        for (HWND inner = ::GetWindow(child, GW_CHILD); inner; inner = ::GetWindow(inner, GW_HWNDNEXT))
          shown += Shown(inner) + "\n";
      helped = shown.find(static_cast<const char*>(mPanel.GetExportHelpText())) != std::string::npos;
      Screenshot(dialog, shots + "-folder");
      mScript->Click(::GetDlgItem(dialog, CExportDialog::kNextId));
      mScript->WhenClicked(::GetDlgItem(dialog, CExportDialog::kNextId), [&, dialog, shots, settingsShown] {
        settingsShown(dialog);
        HWND page = ShownPage(dialog);
        mScript->WhenPainted(page, [&, dialog, shots] {
          Screenshot(dialog, shots + "-settings");
          mScript->Click(::GetDlgItem(dialog, IDOK));
        });
        ::InvalidateRect(page, nullptr, TRUE);
      });
    });
  }
  // The export dialog's page in sight.
  static HWND ShownPage(HWND dialog) {
    for (HWND page = ::GetWindow(dialog, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT))
      if (::GetWindow(page, GW_CHILD) && Visible(page)) return page;
    return nullptr;
  }
  // What the user reads in a list and in a check box of the dialog.
  static std::string Chosen(HWND dialog, int id) {
    auto* list = dynamic_cast<wxChoice*>(Peer(panelwindows::Find(dialog, id)));
    return list ? std::string(list->GetStringSelection().utf8_str()) : std::string();
  }
  static bool Ticked(HWND dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(Peer(panelwindows::Find(dialog, id)));
    return box && box->GetValue();
  }
  // Each slice's file, read back: its codec, and its frames at the clip's rate the slice's length.
  void ExpectSlicesWritten(const char* extension, const char* codec) {
    for (int i = 0; i < Job().GetSliceCount(); ++i) {
      const std::string file = mOut.File("holiday_" + std::to_string(i + 1) + "." + extension);
      SCOPED_TRACE(file);
      auto video = UMediaCommands::Probe(file, "v:0", true);
      ASSERT_TRUE(video.count("nb_read_frames")) << "written";
      EXPECT_EQ(video["codec_name"], codec);
      EXPECT_NEAR(std::stod(video["nb_read_frames"]) / kRate, End(i) - Start(i), 1 / kRate + 1e-3);
    }
  }
  double Start(int index) { return Job().GetSliceAt(index)->GetStart(); }
  double End(int index) { return Job().GetSliceAt(index)->GetEnd(); }

  TestEnvironment mEnvironment;
  TempFolder mOut;
  std::string mClip;
  CClipwisePanel mPanel;
};

TEST_F(SlicingPanelUiTest, AClipIsSplitTrimmedLinkedAndRemovedWithTheEditorsButtons) {
  Screenshot(Frame(), "slicing-empty");
  Open();
  EXPECT_EQ(Start(0), 0);
  EXPECT_NEAR(End(0), kClipSeconds, 0.05);
  EXPECT_EQ(Shown(Timeline().GetTimeLabel().GetSafeHwnd()).substr(0, 12), "00:00:00.00/");
  Shot("slicing-opened");

  // Split at 1 s and at 2 s: three slices, each linked to the next.
  DragThumbTo(1.0);
  const double first = Timeline().GetTime();
  ClickButton(CClipwisePanel::kSplitVideoId, [&] { return Job().GetSliceCount() == 2; });
  DragThumbTo(2.0);
  const double second = Timeline().GetTime();
  ClickButton(CClipwisePanel::kSplitVideoId, [&] { return Job().GetSliceCount() == 3; });
  EXPECT_EQ(End(0), first);
  EXPECT_EQ(Start(1), first);
  EXPECT_EQ(End(1), second);
  EXPECT_EQ(Start(2), second);
  EXPECT_TRUE(Job().GetSliceAt(0)->GetLinkNext());
  EXPECT_TRUE(Job().GetSliceAt(1)->GetLinkNext());
  EXPECT_EQ(Timeline().GetSelection(), Job().GetSliceAt(2)) << "the boundary is the later slice's";
  EXPECT_FALSE(::IsWindowEnabled(Control(CClipwisePanel::kAddSliceId))) << "on a slice, Split is the button";
  Shot("slicing-split");

  // The first slice's start trimmed to half a second.
  DragThumbTo(0.5);
  const double trimmed = Timeline().GetTime();
  ClickButton(CClipwisePanel::kSetStartTimeId, [&] { return Start(0) == trimmed; });
  EXPECT_EQ(Typed(mPanel.GetTimePanel().GetStartEntry().GetSafeHwnd()), std::string(UTimecodeUtils::Format(trimmed)))
      << "the selected slice's start in its field";
  Shot("slicing-trimmed");

  // The middle slice unlinked from the first, and linked again, with the box of the time panel.
  DragThumbTo(1.5);
  ASSERT_EQ(Timeline().GetSelection(), Job().GetSliceAt(1));
  CButton& linkPrevious = mPanel.GetTimePanel().GetLinkPreviousBox();
  ASSERT_TRUE(Visible(linkPrevious.GetSafeHwnd()));
  EXPECT_EQ(linkPrevious.GetCheck(), BST_CHECKED);
  mScript->Click(linkPrevious.GetSafeHwnd());
  ASSERT_TRUE(WaitFor([&] { return !Job().GetSliceAt(0)->GetLinkNext(); })) << "unlinked";
  Shot("slicing-unlinked");
  mScript->Click(linkPrevious.GetSafeHwnd());
  ASSERT_TRUE(WaitFor([&] { return Job().GetSliceAt(0)->GetLinkNext(); })) << "linked again";
  EXPECT_EQ(Start(1), End(0));
  Shot("slicing-linked");

  // The last slice removed: the one before it is no longer linked to it.
  DragThumbTo(2.5);
  ClickButton(CClipwisePanel::kRemoveSliceId, [&] { return Job().GetSliceCount() == 2; });
  EXPECT_FALSE(Job().GetSliceAt(1)->GetLinkNext());
  EXPECT_EQ(Timeline().GetSelection(), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(Control(CClipwisePanel::kAddSliceId))) << "between slices, Add is the button";
  EXPECT_FALSE(Visible(mPanel.GetTimePanel().GetSafeHwnd())) << "no slice to show";
  Shot("slicing-removed");
}

// After a drawn button had the keyboard, a click on the end field gives it to the field: a time
// typed there and taken with Return moves the slice's end; one the slice cannot have puts its
// own end back.
TEST_F(SlicingPanelUiTest, ATimeTypedIntoTheEndFieldAfterAButtonClickMovesTheSlicesEnd) {
  Open();
  DragThumbTo(1.0);
  ClickButton(CClipwisePanel::kSplitVideoId, [&] { return Job().GetSliceCount() == 2; });
  ASSERT_EQ(Timeline().GetSelection(), Job().GetSliceAt(1));
  const HWND field = mPanel.GetTimePanel().GetEndEntry().GetSafeHwnd();
  // The field clicked, its text replaced by the typed one, and Return; until the release has
  // been handled.
  const auto typeInto = [&](const std::string& text) {
    bool taken = false;
    mScript->WhenReleased(VK_RETURN, [&] { ::PostMessage(Frame(), WM_NULL, 0, 0); });
    mScript->WhenPumped(Frame(), WM_NULL, [&] { taken = true; });
    mScript->Click(field);
    mScript->Press(WXK_HOME);
    mScript->Press(WXK_END, wxMOD_SHIFT);
    mScript->Type(text);
    mScript->Press(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return taken; })) << text;
  };
  ASSERT_TRUE(Peer(Frame())->GetScreenRect().Contains(Peer(field)->GetScreenRect())) << "the field is on the screen";
  ASSERT_EQ(::GetFocus(), Control(CClipwisePanel::kSplitVideoId)) << "the button took the keyboard";
  typeInto("00:00:02.15");  // frames at 30 a second
  EXPECT_NEAR(End(1), 2.5, 0.01) << "the field had the keyboard";
  EXPECT_EQ(::GetFocus(), field);
  Shot("slicing-end-typed");

  const std::string kept = Typed(field);
  typeInto("00:00:00.15");  // before the slice's start
  EXPECT_NEAR(End(1), 2.5, 0.01) << "refused";
  EXPECT_EQ(Typed(field), kept) << "the slice's own end back in the field";
}

}  // namespace

namespace {

TEST_F(SlicingPanelUiTest, TheSlicesAreExportedThroughTheExportDialogToAviAndToWindowsMedia) {
  // The Windows Media runtime beside the program, and a catalogue of its profiles.
  std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
  // As in the slicing editor: its application running over the machine's catalogue, which the
  // settings pages show.
  const StApplicationId application(kClipwiseApplicationId);
  CWindowsMediaSystem catalogue;
  ASSERT_TRUE(catalogue.GetProfile(8, kProfile));
  Open();
  DragThumbTo(1.2);
  ClickButton(CClipwisePanel::kSplitVideoId, [&] { return Job().GetSliceCount() == 2; });
  CVideoType& type = Job().GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  type.GetVideoCodec().SetDisplayName("MJPEG Compressor");
  type.GetAudioCodec().SetDisplayName("PCM");
  type.GetAudioCodec().SetKeepInfo(true);
  type.GetVideoOutput().SetKeepSize(true);
  type.GetVideoOutput().SetKeepFrameRate(true);
  type.GetVideoOutput().SetRegulateTimecode(false);
  type.GetWmCodec().SetVersion(8);
  type.GetWmCodec().SetProfile(kProfile);
  Job().GetOutputFile().SetFilePath(mOut.Path().c_str());

  CProgressLog progress(mPanel.GetLoop(), [&] {
    EXPECT_TRUE(Visible(Window("Converting..."))) << "the progress dialog shows while the slices are converted";
    Screenshot(Window("Converting..."), "slicing-export-progress");
  });
  ExportThroughTheDialog(0, "slicing-export-avi", [](HWND dialog) {
    EXPECT_EQ(Chosen(dialog, CVideoCodecPanel::kCompressorsId), "MJPEG Compressor") << "the job's settings shown";
    EXPECT_TRUE(Ticked(dialog, CVideoCodecPanel::kKeepSizeId));
    EXPECT_TRUE(Ticked(dialog, CVideoCodecPanel::kKeepFrameRateId));
  });
  EXPECT_EQ(progress.texts, (std::vector<std::string>{"Converting 1 out of 2 slices...", "Converting 2 out of 2 slices..."}));
  ExpectSlicesWritten("avi", "mjpeg");

  progress.texts.clear();
  ExportThroughTheDialog(1, "slicing-export-wmv", [](HWND dialog) {
    EXPECT_EQ(Chosen(dialog, CWindowsMediaPanel::kVersionsId), "8") << "the job's settings shown";
    EXPECT_EQ(Chosen(dialog, CWindowsMediaPanel::kProfilesId), kProfile);
  });
  EXPECT_EQ(type.GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_EQ(progress.texts.size(), 2u);
  ExpectSlicesWritten("wmv", "wmv2");
  EXPECT_EQ(mPanel.GetVideoWindow().GetGraph(), mPanel.GetPlayback().GetGraph()) << "the picture is the playback's again";
  Shot("slicing-exported");
}

}  // namespace
