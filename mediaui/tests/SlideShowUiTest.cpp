// The slide-show screens on the display, worked by the real pointer and keyboard and stepped by
// the windows' own events: a picture chosen in the desktop's chooser, a folder dropped from
// another program (its damaged picture named in a message), blocks of pictures moved up and
// down with the buttons and the keyboard, one removed, the selected picture's aspect ratio chosen
// with the pointer in the list its combo box drops, the slide duration typed and the automatic
// duration chosen; then the show written from what the screens made, read back by ffprobe, and
// the list cleared.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "COtherProgramDrop.h"
#include "DesktopWindow.h"
#include "UiFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CSlideShowMonitor.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CSlideShowVideoWriterAdministrator.h"
#include "mediaruntime/UMediaPrompts.h"
#include "mediaui/CBitmapFileListControl.h"
#include "mediaui/CSlideInfoPanel.h"
#include "mediaui/UDirectShowBridge.h"
#include "mfc/CButton.h"
#include "testsupport/TestFolders.h"

#include <wx/msgdlg.h>


namespace {

constexpr UINT kListId = 1000, kAddId = 1101, kRemoveId = 1102, kClearId = 1103, kUpId = 1104, kDownId = 1105,
               kWriteId = 1106;
constexpr int kPanelWidth = 260, kButtonHeight = 30;

// The screen a program makes of the two: the picture list with its command buttons, and the
// settings of the slide selected in it.
class CShowScreen : public CWnd, public CListener {
 public:
  CBitmapFileListControl list;
  CSlideInfoPanel settings;
  CButton add, remove, clear, up, down, write;
  std::function<void()> onWrite;

  bool Make(CWnd& frame, CSlideShow& show) {
    CRect client;
    frame.GetClientRect(&client);
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, client.Width(), client.Height(), frame.GetSafeHwnd(),
                  nullptr))
      return false;
    const int listRight = client.Width() - kPanelWidth - 16, buttonsTop = client.Height() - kButtonHeight - 8;
    if (!list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                     RECT{8, 8, listRight, buttonsTop - 8}, this, kListId) ||
        !settings.CreateInWindow(this))
      return false;
    settings.MoveWindow(listRight + 8, 8, kPanelWidth, buttonsTop - 16);
    settings.ShowWindow(SW_SHOW);
    const struct {
      CButton* button;
      const char* text;
      UINT id;
    } buttons[] = {{&add, "Add...", kAddId},     {&remove, "Remove", kRemoveId},       {&clear, "Clear", kClearId},
                   {&up, "Move Up", kUpId},      {&down, "Move Down", kDownId},        {&write, "Write", kWriteId}};
    int left = 8;
    for (const auto& b : buttons) {
      if (!b.button->Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            RECT{left, buttonsTop, left + 100, buttonsTop + kButtonHeight}, this, b.id))
        return false;
      left += 108;
    }
    list.SetObject(&show);
    settings.SetSlideShow(&show);
    list.AddListener(this);
    return true;
  }
  void Unmake() {
    list.RemoveListener(this);
    settings.SetSlideInfo(nullptr);
    settings.SetSlideShow(nullptr);
    list.SetObject(nullptr);
    DestroyWindow();
  }
  // The settings follow the first selected slide.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kChildSelectionMessage) {
      CObjectDisplay* row = list.GetSelection();
      settings.SetSlideInfo(row ? static_cast<CSlideInfo*>(row->GetObject()) : nullptr);
      return true;
    }
    return CListener::ListenToMessage(message, p1, p2);
  }

 protected:
  void OnAdd() { list.Add(); }
  void OnRemove() { list.Remove(); }
  void OnClear() { list.Clear(); }
  void OnUp() { list.MoveUp(); }
  void OnDown() { list.MoveDown(); }
  void OnWrite() { onWrite(); }
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShowScreen, CWnd)
ON_BN_CLICKED(kAddId, &CShowScreen::OnAdd)
ON_BN_CLICKED(kRemoveId, &CShowScreen::OnRemove)
ON_BN_CLICKED(kClearId, &CShowScreen::OnClear)
ON_BN_CLICKED(kUpId, &CShowScreen::OnUp)
ON_BN_CLICKED(kDownId, &CShowScreen::OnDown)
ON_BN_CLICKED(kWriteId, &CShowScreen::OnWrite)
END_MESSAGE_MAP()

// Hears the writer's graph end.
class CEndListener final : public CListener {
 public:
  explicit CEndListener(std::function<void(LONG)> ended) : mEnded(std::move(ended)) {}
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kGraphCompleteMessage || message == kGraphErrorMessage) mEnded(message);
    return CListener::ListenToMessage(message, p1, p2);
  }

 private:
  std::function<void(LONG)> mEnded;
};

// What the runtime would have told the user, kept instead of shown.
class CKeptPrompts final : public CMediaPrompter {
 public:
  CKeptPrompts() : mPrevious(UMediaPrompts::SetPrompter(this)) {}
  ~CKeptPrompts() override { UMediaPrompts::SetPrompter(mPrevious); }
  bool PromptError(const char* text, const char*) override {
    texts.emplace_back(text);
    return false;
  }
  void ShowMessage(const char* text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;

 private:
  CMediaPrompter* mPrevious;
};

class SlideShowUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS, LX_PICTURE_FILTER})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
    const struct {
      const char* name;
      const char* colour;
      const char* size;
    } pictures[] = {{"first.jpg", "red", "320x240"},          {"holiday/a.png", "lime", "200x400"},
                    {"holiday/b.bmp", "blue", "160x120"},      {"holiday/c.gif", "yellow", "300x100"},
                    {"holiday/sub/d.jpg", "white", "240x180"}};
    for (const auto& p : pictures) {
      const std::string path = mPictures.File(p.name);
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      ASSERT_EQ(UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                     std::string("color=c=") + p.colour + ":s=" + p.size, "-frames:v", "1", path}),
                0)
          << p.name;
    }
    mPictures.Write("holiday/damaged.jpg", mPictures.Read("first.jpg").substr(0, 200));
    ASSERT_TRUE(UMediaCommands::Write(mPictures.File("song.wav"), "", "sample_rate=22050", 2.0, {"-c:a", "pcm_s16le"}));

    mMonitor.SetSlideShow(&mShow);
    ASSERT_TRUE(mScreen.Make(*mThread.m_pMainWnd, mShow));
    ASSERT_TRUE(mVideoWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  }
  void TearDown() override {
    mDrop.Result();
    if (mScreen.GetSafeHwnd()) mScreen.Unmake();
    mMonitor.SetSlideShow(nullptr);
    if (mVideoWindow.GetSafeHwnd()) mVideoWindow.DestroyWindow();
    uitest::UiTest::TearDown();
  }

  // The window drawn again (it is asked to) and each later paint until one finds `shown` true,
  // which runs `act`.
  void WhenShows(HWND window, std::function<bool()> shown, std::function<void()> act) {
    mScript->WhenPainted(window, [this, window, shown, act] {
      if (shown())
        act();
      else
        WhenShows(window, shown, act);
    });
    ::InvalidateRect(window, nullptr, TRUE);
  }
  void WhenListShows(std::function<bool()> shown, std::function<void()> act) {
    WhenShows(mScreen.list.GetSafeHwnd(), std::move(shown), std::move(act));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int row = 0; row < mScreen.list.GetItemCount(); ++row)
      names.emplace_back(static_cast<const char*>(mScreen.list.GetItemText(row, 0)));
    return names;
  }
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (int row = 0; row < mScreen.list.GetItemCount(); ++row)
      if (mScreen.list.GetItemState(row, LVIS_SELECTED)) rows.push_back(row);
    return rows;
  }
  // The middle of a row on the screen.
  wxPoint RowPoint(int row) {
    RECT rect{};
    mScreen.list.GetItemRect(row, &rect, LVIR_LABEL);
    return Peer(mScreen.list.GetSafeHwnd())->ClientToScreen(wxPoint(rect.left + 20, (rect.top + rect.bottom) / 2));
  }
  wxPoint Middle(HWND window) {
    const wxRect rect = Peer(window)->GetScreenRect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
  }
  HWND Setting(int id) { return mScreen.settings.GetDlgItem(id)->GetSafeHwnd(); }
  static std::string Text(HWND window) {
    char text[64] = "";
    ::GetWindowText(window, text, sizeof text);
    return text;
  }
  // Another program drops the paths at the point; mDrop.Result() waits for its word.
  void DropFromAnotherProgram(const wxPoint& at, const std::vector<std::string>& paths) {
    ASSERT_TRUE(mDrop.Start(LX_XDND_DROP, at.x, at.y, paths));
  }
  void Screenshot(const char* name) { uitest::UiTest::Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), name); }
  // Until the last step has run: the steps are registered by the ones before them, so the
  // script is empty for a moment between each two.
  void WaitForTheScript() { RunModalLoop([&] { return mDone || mScript->TimedOut(); }); }

  TestEnvironment mEnvironment;
  CKeptPrompts mPrompts;
  TempFolder mPictures, mOutput;
  CSlideShow mShow;
  CSlideShowMonitor mMonitor;
  CShowScreen mScreen;
  CDirectShowWindow mVideoWindow;
  uitest::COtherProgramDrop mDrop;
  bool mDone = false;
};

// One move of the table: rows picked by the pointer (Shift+Down extends to the next ones), then
// the button clicked, or pressed by Space while it has the focus.
struct SMove {
  const char* what;
  int first;
  int extendBy;  // rows added with Shift+Down; -1: the button again by the keyboard
  HWND (*button)(CShowScreen&);
  std::vector<std::string> order;
  std::vector<int> selected;
};

TEST_F(SlideShowUiTest, PicturesAreAddedMovedRemovedAndSetUpOnTheScreensAndTheShowIsWritten) {
  const std::string first = mPictures.File("first.jpg");
  std::string rejected;
  mScript->WhenPainted(mScreen.list.GetSafeHwnd(), [&] {
    Screenshot("slideshow-empty");
    mScript->Click(mScreen.add.GetSafeHwnd());
  });
  mScript->TypeIntoTheChooser(first, [](wxDialog&) {
    const wxRect rect = uitest::DesktopWindowRect("Open File");
    ASSERT_FALSE(rect.IsEmpty());
    EXPECT_TRUE(wxtest::SaveScreenshot(rect, "slideshow-chooser"));
  });
  WhenListShows([&] { return mScreen.list.GetItemCount() == 1; }, [&] {
    Screenshot("slideshow-chosen");
    DropFromAnotherProgram(Middle(mScreen.list.GetSafeHwnd()), {mPictures.File("holiday")});
  });
  AnswerTheMessage(rejected, "slideshow-rejected");

  // The block moves, each once the list shows the one before.
  const SMove moves[] = {
      {"two rows down by the button", 1, 1, [](CShowScreen& s) { return s.down.GetSafeHwnd(); },
       {"first.jpg", "c.gif", "a.png", "b.bmp", "d.jpg"}, {2, 3}},
      {"down again by the keyboard", 0, -1, [](CShowScreen& s) { return s.down.GetSafeHwnd(); },
       {"first.jpg", "c.gif", "d.jpg", "a.png", "b.bmp"}, {3, 4}},
      {"three rows up", 2, 2, [](CShowScreen& s) { return s.up.GetSafeHwnd(); },
       {"first.jpg", "d.jpg", "a.png", "b.bmp", "c.gif"}, {1, 2, 3}},
      {"one row up", 4, 0, [](CShowScreen& s) { return s.up.GetSafeHwnd(); },
       {"first.jpg", "d.jpg", "a.png", "c.gif", "b.bmp"}, {3}},
  };
  std::size_t next = 0;
  std::function<void()> moveNext, settingsShown, typedSettings;
  const std::function<void()> removeOne = [&] {
    mScript->ClickAt(RowPoint(2).x, RowPoint(2).y);
    mScript->WhenPumped(mScreen.list.GetSafeHwnd(), WM_LBUTTONUP, [&] { mScript->Click(mScreen.remove.GetSafeHwnd()); });
    mScript->WhenClicked(mScreen.remove.GetSafeHwnd(), [&] {
      EXPECT_EQ(Names(), (std::vector<std::string>{"first.jpg", "d.jpg", "c.gif", "b.bmp"}));
      Screenshot("slideshow-removed");
      // The first picture's settings.
      mScript->ClickAt(RowPoint(0).x, RowPoint(0).y);
    });
    // The picture drawn in its new place, then once more for the screenshot: the toolkit moves
    // a widget's window after it has drawn what the move asked for.
    WhenShows(Setting(CSlideInfoPanel::kPictureId), [&] { return SelectedRows() == std::vector<int>{0}; }, [&] {
      WhenShows(Setting(CSlideInfoPanel::kPictureId), [] { return true; }, [&] { settingsShown(); });
    });
  };
  // A ratio chosen with the pointer from the list the combo box drops by its arrow.
  settingsShown = [&] {
    Screenshot("slideshow-settings");
    HWND ratio = Setting(CSlideInfoPanel::kAspectRatioId);
    EXPECT_EQ(Text(ratio), "4 x 3 - TV") << "320 x 240";
    const wxRect field = Peer(ratio)->GetScreenRect();
    mScript->ClickAt(field.GetRight() - 8, field.y + field.height / 2);
    mScript->WhenDropped(ratio, [&, ratio, field] {
      const wxRect row = uitest::DroppedRowRect(*Peer(ratio), 3);
      ASSERT_FALSE(row.IsEmpty()) << "the list dropped";
      EXPECT_TRUE(wxtest::SaveScreenshot(wxRect(field).Union(row), "slideshow-ratio-dropped"));
      mScript->ClickAt(row.x + row.width / 2, row.y + row.height / 2);
    });
    mScript->WhenChosen(ratio, [&, ratio] {
      EXPECT_EQ(mShow.GetSlide(0)->GetAspectRatio(), 2.35) << "chosen in the list";
      EXPECT_EQ(Text(ratio), "2.35");
      typedSettings();
    });
  };
  moveNext = [&] {
    if (next == std::size(moves)) return removeOne();
    const SMove& m = moves[next++];
    HWND button = m.button(mScreen);
    if (m.extendBy < 0) {
      mScript->Press(WXK_SPACE);
    } else if (m.extendBy == 0) {
      mScript->ClickAt(RowPoint(m.first).x, RowPoint(m.first).y);
      mScript->WhenPumped(mScreen.list.GetSafeHwnd(), WM_LBUTTONUP, [&, button] { mScript->Click(button); });
    } else {
      // Shift held over the arrows: the last arrow's release lets it go and goes to the button.
      mScript->ClickAt(RowPoint(m.first).x, RowPoint(m.first).y);
      mScript->Hold(WXK_SHIFT);
      for (int i = 0; i < m.extendBy; ++i) mScript->Press(WXK_DOWN);
      for (int i = 1; i < m.extendBy; ++i) mScript->WhenReleased(VK_DOWN, [] {});
      mScript->WhenReleased(VK_DOWN, [&, button] {
        mScript->LetGo(WXK_SHIFT);
        mScript->Click(button);
      });
    }
    mScript->WhenClicked(button, [&, &m = m] {
      EXPECT_EQ(Names(), m.order) << m.what;
      EXPECT_EQ(SelectedRows(), m.selected) << m.what;
      WhenListShows([] { return true; }, [&] {
        Screenshot((std::string("slideshow-moved-") + std::to_string(next)).c_str());
        moveNext();
      });
    });
  };
  WhenListShows([&] { return mScreen.list.GetItemCount() == 5; }, [&] {
    Screenshot("slideshow-dropped");
    EXPECT_EQ(Names(), (std::vector<std::string>{"first.jpg", "a.png", "b.bmp", "c.gif", "d.jpg"}));
    moveNext();
  });
  // Each step below is registered by the one before it, so that they run in this order.
  CSlideShowVideoWriterAdministrator writer;
  LONG ended = 0;
  CEndListener end([&](LONG message) {
    ended = message;
    mScript->Sign("written");
  });
  mScreen.onWrite = [&] {
    UDirectShowBridge::Apply(mShow, writer);
    writer.AddListener(&end);
    writer.SetVideoWindow(&mVideoWindow);
    if (!writer.Create() || !writer.Play()) mScript->Sign("written");
  };
  const std::function<void()> writeAndClear = [&] {
    mScript->WhenClicked(Setting(CSlideInfoPanel::kManualId), [&] {
      EXPECT_FALSE(mShow.GetAutoDuration());
      EXPECT_TRUE(::IsWindowEnabled(Setting(CSlideInfoPanel::kDurationId)));
      // The show goes without its soundtrack: AVI of MPEG-4 at 320 x 240 and 10 frames a second.
      mShow.GetInputFile().SetFilePath("");
      mShow.GetVideoType().SetSplitterType(kSplitterAvi);
      mShow.GetVideoType().GetVideoCodec().SetDisplayName("Xvid MPEG-4 Codec");
      mShow.GetVideoType().GetAudioCodec().SetDisplayName("MPEG Layer-3");
      CVideoOutput& output = mShow.GetVideoType().GetVideoOutput();
      output.SetKeepSize(false);
      output.SetWidth(320);
      output.SetHeight(240);
      output.SetKeepFrameRate(false);
      output.SetFrameRate(10);
      mShow.GetOutputFile().SetFilePath(mOutput.File("show.avi").c_str());
      mScript->Click(mScreen.write.GetSafeHwnd());
      mScript->WhenSigned("written", [&] {
        Screenshot("slideshow-written");
        mScript->Click(mScreen.clear.GetSafeHwnd());
        mScript->WhenClicked(mScreen.clear.GetSafeHwnd(), [&] { mDone = true; });
      });
    });
  };
  const std::function<void()> automatic = [&] {
    mScript->WhenClicked(Setting(CSlideInfoPanel::kAutomaticId), [&] {
      EXPECT_TRUE(mShow.GetAutoDuration());
      EXPECT_EQ(mShow.GetSlideDuration(), 0.5) << "the soundtrack's 2 s over four slides";
      EXPECT_FALSE(::IsWindowEnabled(Setting(CSlideInfoPanel::kDurationId)));
      WhenShows(mScreen.settings.GetSafeHwnd(), [] { return true; }, [&] {
        Screenshot("slideshow-automatic");
        EXPECT_FALSE(Peer(Setting(CSlideInfoPanel::kDurationId))->IsEnabled()) << "shown disabled";
        mScript->Click(Setting(CSlideInfoPanel::kManualId));
        writeAndClear();
      });
    });
  };
  typedSettings = [&] {
    // The duration, typed over its field's text and left with Tab.
    mScript->Click(Setting(CSlideInfoPanel::kDurationId));
    mScript->Press('A', wxMOD_CONTROL);
    mScript->Type("12.5");
    mScript->Press(WXK_TAB);
    mScript->WhenReleased(VK_TAB, [&] {
      EXPECT_EQ(mShow.GetSlideDuration(), 12.5) << "typed whole, past the list's eight";
      EXPECT_EQ(Text(Setting(CSlideInfoPanel::kDurationId)), "12.50");
      // A soundtrack opens the automatic duration, which the user chooses.
      mShow.GetVideoInput().SetDuration(2.0);
      mShow.GetInputFile().SetFilePath(mPictures.File("song.wav").c_str());
      mScript->Click(Setting(CSlideInfoPanel::kAutomaticId));
      automatic();
    });
  };
  WaitForTheScript();
  writer.RemoveListener(&end);

  EXPECT_EQ(mDrop.Result(), 0) << "the list took the drop";
  EXPECT_EQ(rejected, "The following files are not recognizable images:\n\tdamaged.jpg\n");
  EXPECT_EQ(ended, kGraphCompleteMessage);
  EXPECT_EQ(mPrompts.texts, std::vector<std::string>{});
  const std::string file = mOutput.File("show.avi");
  const auto video = UMediaCommands::Probe(file, "v:0", true);
  ASSERT_TRUE(video.count("nb_read_frames")) << "the show was written";
  EXPECT_EQ(video.at("width"), "320");
  EXPECT_EQ(video.at("height"), "240");
  EXPECT_NEAR(std::stod(video.at("nb_read_frames")), 4 * 0.5 * 10, 1) << "four pictures of half a second at 10 a second";
  EXPECT_NEAR(std::stod(video.at("format.duration")), 4 * 0.5, 0.15);
  // Each picture at the ratio its slide has on the screens, within the 4:3 frame: the first at
  // the 2.35 chosen, the third (c.gif, 300 x 100) at its own 3.
  const struct {
    int frame;
    double ratio;
  } shown[] = {{2, 2.35}, {12, 3.0}};
  for (const auto& picture : shown) {
    const UMediaCommands::SPictureArea area = UMediaCommands::PictureArea(file, 320, 240, picture.frame);
    SCOPED_TRACE(picture.frame);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 320);
    EXPECT_NEAR(area.bottom - area.top, 320 / picture.ratio, 3) << "bands above and below";
    EXPECT_NEAR(area.top, 240 - area.bottom, 3) << "centred";
  }
  EXPECT_EQ(mScreen.list.GetItemCount(), 0) << "cleared";
  EXPECT_EQ(mShow.GetSlideCount(), 0);
}

}  // namespace
