// Panels without a display: a panel in its host, the enable protocol, expandable sections stacked
// by the panel manager in dialog-unit geometry (6 x 13 base units headless), and the top panel's
// file commands over the headless file dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistSamples.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CTabCtrl.h"
#include "mfc/StandardIds.h"
#include "testsupport/TestFolders.h"
#include "uikit/CExpandPanel.h"
#include "uikit/CPanelManager.h"
#include "uikit/CTopPanel.h"
#include "uikit/UPersistUtils.h"
#include "uikit/UWindowsUtils.h"
#include "win32/CommonDialogs.h"
#include "win32/Windows.h"

namespace {

constexpr UINT IDD_WIDE = 7201, IDD_TALL = 7202, IDD_LONG = 7203;
// WS_VISIBLE is left out, so a panel made from these templates stays hidden until something shows
// it.
constexpr DWORD kChildPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;

// Child panels of 100 x 30, 120 x 20 and 400 x 10 dialog units: 150 x 49, 180 x 33 and 600 x 16
// pixels.
const SDialogTemplate kWide{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 100, 30, {}};
// With 6 x 13 base units a dialog unit is 6/4 pixel across and 13/8 down, rounded to the nearest:
// 120 x 20 gives 180 x 32.5, hence 180 x 33.
const SDialogTemplate kTall{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 120, 20, {}};
const SDialogTemplate kLong{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 400, 10, {}};
const CResourceRegistration kResources(&kWide, {{RT_DIALOG, IDD_WIDE, &kWide},
                                                {RT_DIALOG, IDD_TALL, &kTall},
                                                {RT_DIALOG, IDD_LONG, &kLong}});

// A child panel with a summary and a soundness of its own.
class CSummaryPanel : public CPanel {
 public:
  CSummaryPanel(UINT id, const char* summary) : CPanel(id), mSummary(summary) {}
  // The flag is only cleared here and left alone when the panel is sound, so the caller has to
  // start with true. One unsound child is then not hidden by a sound one asked after it.
  CString GetDetailedText(bool& ok) override {
    if (!sound) ok = false;
    return mSummary;
  }
  // A plain field: changing it broadcasts nothing, so the caption follows only once the manager's
  // UpdateText is called.
  bool sound = true;

 private:
  CString mSummary;
};

struct SHeard : CListener {
  // The message of a broadcaster going away is kept out of the record, so the tests compare only
  // what panels announce. The base class still gets every message, that one included.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message != kBroadcasterGoneMessage) messages.push_back(message);
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<LONG> messages;
};

// A host frame that takes one command of its own.
class CHost : public CFrameWnd {
 public:
  int commands = 0;

 protected:
  void OnOwnCommand() { ++commands; }
  // Keeps the frame from deleting itself, since the fixture owns it as a member.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHost, CFrameWnd)
ON_COMMAND(5000, &CHost::OnOwnCommand)
END_MESSAGE_MAP()

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A popup without a border has a client area as large as the window, so the 700 x 500 given
    // here are the numbers the panels are measured against.
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 40, 30, 700, 500, nullptr, nullptr));
  }
  void TearDown() override { mHost.DestroyWindow(); }
  static CRect InParent(CWnd& window) {
    CRect rect;
    UWindowsUtils::GetInParentRect(&window, &rect);
    return rect;
  }
  static std::string Caption(CExpandPanel& section) {
    char text[128] = "";
    ::GetDlgItemText(section.GetSafeHwnd(), 10027, text, sizeof text);
    return text;
  }
  // The click is sent, not posted, so the section has changed and the manager has arranged the
  // stack by the time this returns.
  static void ClickExpander(CExpandPanel& section) {
    SendMessage(::GetDlgItem(section.GetSafeHwnd(), 10077), BM_CLICK, 0, 0);
  }
  int ClientHeight() {
    CRect client;
    mHost.GetClientRect(&client);
    return client.Height();
  }

  CHost mHost;
};

TEST_F(PanelsTest, APanelIsMadeHiddenInItsHostAndFillsIt) {
  CPanel panel(IDD_WIDE);
  EXPECT_FALSE(panel.CreateInWindow(static_cast<CWnd*>(nullptr)));
  // No template is registered under 7299, so creation must fail even though the host is good.
  CPanel missing(7299);
  EXPECT_FALSE(missing.CreateInWindow(&mHost));
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  EXPECT_EQ(::GetParent(panel.GetSafeHwnd()), mHost.GetSafeHwnd());
  EXPECT_FALSE(panel.IsWindowVisible());
  // The native rectangle keeps the template's size although the panel itself has been stretched to
  // the host.
  EXPECT_EQ(panel.GetNativeRect(), CRect(0, 0, 150, 49)) << "the template's size";
  EXPECT_EQ(InParent(panel), CRect(0, 0, 700, 500)) << "the host's client area";

  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(10, 10, 310, 210), &mHost, 300));
  // The tab is added before the page is made, because the row of tabs takes its height from the
  // display area the page has to fill.
  tabs.InsertItem(0, "Video");
  CPanel page(IDD_TALL);
  ASSERT_TRUE(page.CreateInWindow(&tabs));
  CRect area;
  tabs.GetClientRect(&area);
  tabs.AdjustRect(FALSE, &area);
  EXPECT_EQ(InParent(page), area) << "the tab control's display area";
}

TEST_F(PanelsTest, EnterEscapeAndCloseLeaveAPanelAndItsCommandsStayWithIt) {
  CPanel panel(IDD_WIDE);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.ShowWindow(SW_SHOW);
  // An ordinary dialog ends on IDOK, IDCANCEL and WM_CLOSE, which would hide the panel inside its
  // host. The panel has to ignore them and stay visible.
  for (UINT message : {WM_COMMAND, WM_COMMAND, WM_CLOSE})
    panel.SendMessage(message, message == WM_COMMAND ? IDOK : 0);
  panel.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_TRUE(panel.IsWindowVisible());
  panel.SendMessage(WM_COMMAND, 5000);
  EXPECT_EQ(mHost.commands, 0) << "not passed on to the host";
  // The same command sent straight to the host is counted, which shows that its handler works and
  // that the 0 above means the panel kept the command.
  mHost.SendMessage(WM_COMMAND, 5000);
  EXPECT_EQ(mHost.commands, 1);
}

TEST_F(PanelsTest, EnableIsBroadcastOnlyOnAChange) {
  CPanel panel(IDD_WIDE);
  SHeard heard;
  panel.AddListener(&heard);
  // A panel starts enabled, so this is no change and must stay silent. Of the two calls with false
  // below, only the first is one.
  panel.SetEnable(true);
  EXPECT_TRUE(heard.messages.empty());
  panel.SetEnable(false);
  panel.SetEnable(false);
  EXPECT_EQ(heard.messages, std::vector<LONG>{kPanelEnableMessage});
  EXPECT_FALSE(panel.IsEnabled());
  // The flag starts as false to show that the plain panel sets it to true itself, along with an
  // empty text.
  bool ok = false;
  EXPECT_EQ(std::string(panel.GetDetailedText(ok)), "");
  EXPECT_TRUE(ok);
}

// Two sections: Video with the wide and the tall child, Audio with the long one.
class PanelManagerTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    mVideo.SetText("Video");
    mAudio.SetText("Audio");
    mManager.SetParent(&mHost);
    mManager.SetTopLine(0);
    mManager.AddPanel(&mVideo, &mWide);
    mManager.AttachChildPanel(&mVideo, &mTall);
    mManager.AddPanel(&mAudio, &mLong);
    // Arrange comes last, when the parent, the top line and the children of both sections are
    // known.
    mManager.Arrange();
  }
  void TearDown() override {
    // The manager lets go of the sections before the base fixture destroys the host window that
    // holds them.
    mManager.Reset();
    PanelsTest::TearDown();
  }

  CExpandPanel mVideo;
  CExpandPanel mAudio;
  CSummaryPanel mWide{IDD_WIDE, "720 x 480"};
  CSummaryPanel mTall{IDD_TALL, "29.97 fps"};
  CSummaryPanel mLong{IDD_LONG, "MPEG Layer-3"};
  // Declared after the sections and children it refers to, so it is destroyed before them.
  CPanelManager mManager;
};

TEST_F(PanelManagerTest, SectionsStackTwoPixelsApartWithTheirChildrenThreeApartBelowTheCaption) {
  // The caption's line ends where the template's details line begins: 11 units, 18 pixels.
  const struct {
    const char* what;
    CExpandPanel* expand;  // null: all collapsed
    CRect video, audio;
    int hostHeight;
  } cases[] = {
      {"all collapsed", nullptr, {0, 0, 700, 18}, {0, 20, 700, 38}, 38},
      // Children at (4, 18) and (4, 18 + 49 + 3); the section ends 4 below the lower one.
      {"video expanded", &mVideo, {0, 0, 700, 107}, {0, 109, 700, 127}, 127},
      // The long child is wider than the section: its expanded rectangle grows to 600 + 2 x 4.
      {"audio expanded", &mAudio, {0, 0, 700, 18}, {0, 20, 700, 58}, 58},
  };
  // The cases run in order, each starting from what the one before left. Audio is clicked while
  // Video is open, and Video is then expected collapsed: opening one section closes the other.
  for (const auto& c : cases) {
    if (c.expand)
      ClickExpander(*c.expand);
    else
      for (CExpandPanel* section : {&mVideo, &mAudio})
        if (section->IsExpanded()) ClickExpander(*section);
    EXPECT_EQ(InParent(mVideo), c.video) << c.what;
    EXPECT_EQ(InParent(mAudio), c.audio) << c.what;
    EXPECT_EQ(ClientHeight(), c.hostHeight) << c.what << ": the host ends with the last section";
    EXPECT_EQ(mVideo.IsExpanded(), c.expand == &mVideo) << c.what;
    EXPECT_EQ(mAudio.IsExpanded(), c.expand == &mAudio) << c.what;
  }
  // The height is the 18 pixel caption line, the child's 16 and the 4 below it, 38 in all.
  EXPECT_EQ(mAudio.GetExpanderRect(true), CRect(0, 0, 608, 38));
  // The widest child needs only 180 + 2 x 4 = 188 pixels, so the width does not shrink to the
  // children. Video is collapsed at this point: the rectangle of either state can be asked for at
  // any time.
  EXPECT_EQ(mVideo.GetExpanderRect(true), CRect(0, 0, 453, 107)) << "the template's width is kept";
  EXPECT_EQ(mVideo.GetExpanderRect(false), CRect(0, 0, 453, 18));
  ClickExpander(mVideo);
  EXPECT_EQ(InParent(mWide), CRect(4, 18, 154, 67));
  // The second child starts at 18 + 49 + 3 = 70 and ends at 70 + 33 = 103; four more pixels give
  // the section its height of 107.
  EXPECT_EQ(InParent(mTall), CRect(4, 70, 184, 103));
  EXPECT_TRUE(mWide.IsWindowVisible());
  ClickExpander(mVideo);
  EXPECT_FALSE(mVideo.IsExpanded()) << "collapsing the expanded one leaves all collapsed";
  EXPECT_EQ(InParent(mVideo).Height(), 18) << "the children lie below the caption's line, out of sight";
}

TEST_F(PanelManagerTest, ASectionWithoutAChildInUseIsHiddenAndComesBackInPlace) {
  ClickExpander(mVideo);
  // There is no call to Arrange in this test after set-up: the child's enable broadcast is what
  // makes the manager lay the stack out again.
  mWide.SetEnable(false);
  EXPECT_EQ(InParent(mTall), CRect(4, 18, 184, 51)) << "the tall child moves up";
  EXPECT_EQ(InParent(mVideo), CRect(0, 0, 700, 55));
  mLong.SetEnable(false);
  EXPECT_FALSE(mAudio.IsWindowVisible());
  // The hidden section takes no room, not even the gap of two pixels, so the host ends with Video
  // at 18 + 33 + 4 = 55. Once back, Audio starts at 55 + 2 = 57.
  EXPECT_EQ(ClientHeight(), 55);
  mLong.SetEnable(true);
  EXPECT_TRUE(mAudio.IsWindowVisible());
  EXPECT_EQ(InParent(mAudio), CRect(0, 57, 700, 75));
}

TEST_F(PanelManagerTest, ACollapsedCaptionSumsUpTheChildrenInUseAndTurnsRedWhenOneIsNotSound) {
  EXPECT_EQ(Caption(mVideo), "Video 720 x 480, 29.97 fps");
  mTall.sound = false;
  mManager.UpdateText();
  // FromHandlePermanent finds the object attached to the window. The cast is unchecked and holds
  // only as long as control 10027 is created as a CColorStatic.
  CColorStatic* caption = static_cast<CColorStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(mVideo.GetSafeHwnd(), 10027)));
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->GetTextColor(), RGB(255, 0, 0));
  mTall.sound = true;
  mManager.UpdateText();
  EXPECT_EQ(caption->GetTextColor(), RGB(0, 0, 0));
  ClickExpander(mVideo);
  EXPECT_EQ(Caption(mVideo), "Video") << "expanded: the text alone";
  ClickExpander(mVideo);
  mWide.SetEnable(false);
  mTall.SetEnable(false);
  EXPECT_FALSE(mVideo.IsWindowVisible());
  // With no child in use the summary is empty, but the space that separates it from the text
  // remains.
  EXPECT_EQ(Caption(mVideo), "Video ");
}

// A summary given two lines: collapsed, the caption spans the section (to the indent before its
// right edge) in two lines, the section is a line taller and its child out of sight below it;
// expanded, the caption is one line again and the child right below it.
TEST_F(PanelsTest, ASummaryOfTwoLinesSpansTheSectionAndMakesItALineTaller) {
  CExpandPanel section;
  section.SetText("Video:");
  section.SetSummaryLines(2);
  CSummaryPanel child(IDD_WIDE, "Microsoft MPEG-4 Video Codec V3 720 x 576");
  CPanelManager manager;
  manager.SetParent(&mHost);
  manager.SetTopLine(0);
  manager.AddPanel(&section, &child);
  manager.Arrange();
  CWnd& caption = *section.GetDlgItem(10027);
  const CRect collapsed = InParent(caption);
  ClickExpander(section);
  const CRect expanded = InParent(caption);
  // Taken while the section is expanded, the child's top marks where the caption line ends, and
  // the collapsed height is checked against it below.
  const int header = InParent(child).top;
  EXPECT_EQ(expanded.Height() * 2, collapsed.Height()) << "two lines, collapsed";
  EXPECT_EQ(collapsed.left, expanded.left);
  EXPECT_EQ(collapsed.right, 700 - 4) << "across the section";
  ClickExpander(section);
  // Collapsed, the section has to hold the header plus the second line of the summary, whose
  // height is that of the caption when expanded.
  EXPECT_EQ(InParent(section), CRect(0, 0, 700, header + expanded.Height())) << "a line taller than the header";
  EXPECT_GE(InParent(child).top, InParent(section).bottom) << "the child out of sight";
  EXPECT_EQ(Caption(section), "Video: Microsoft MPEG-4 Video Codec V3 720 x 576");
  manager.Reset();
}

TEST_F(PanelManagerTest, ASectionThatGoesIsForgotten) {
  {
    // Both go out of scope while the manager still lists them, with no call to remove them. The
    // Arrange after the block would reach dead objects if their going did not strike them from its
    // list.
    CExpandPanel extra;
    CSummaryPanel child(IDD_WIDE, "extra");
    mManager.AddPanel(&extra, &child);
    mManager.Arrange();
  }
  mManager.Arrange();  // nothing left of the gone section to touch
  EXPECT_EQ(InParent(mAudio), CRect(0, 20, 700, 38));
}

// The panel edits a pair saved whole in the binary form.
class CPairPanel : public CTopPanel {
 public:
  CPairPanel() : CTopPanel(IDD_WIDE) {}
  // The top panel's file commands save, load and clean the object returned here, so the pair's
  // number shows what each command did.
  CPersistObject* GetObject() override { return &pair; }
  void Refresh() override { ++refreshes; }
  CSamplePair pair{7, "abc"};
  int refreshes = 0;
};

TEST_F(PanelsTest, TheTopPanelsFileCommandsGoThroughTheFilePrompts) {
  TempFolder folder;
  // The queue of answers and the list of requests are shared beyond this test, so they are emptied
  // before it and again at its end.
  ClearDialogAnswers();
  CPairPanel panel;
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  SHeard heard;
  panel.AddListener(&heard);
  const auto command = [&](UINT id) { panel.SendMessage(WM_COMMAND, id); };

  command(ID_FILE_SAVE);  // no path yet: Save As, cancelled
  EXPECT_EQ(std::string(panel.GetFilePath()), "");
  EXPECT_TRUE(heard.messages.empty());
  // The answer accepts the dialog with a path that has no extension; the one filter, *.tst,
  // supplies it, so pair becomes pair.tst.
  QueueFileDialogAnswer({true, {folder.File("pair")}, 1});
  command(ID_FILE_SAVE);
  EXPECT_EQ(std::string(panel.GetFilePath()), folder.File("pair.tst"));
  EXPECT_EQ(heard.messages, std::vector<LONG>{kTopPanelChangedMessage});
  std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  // Both prompts are here, the cancelled one and the accepted one. Taking the requests also
  // empties the list, so the next check sees only later prompts.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].filters, (std::vector<std::pair<std::string, std::string>>{{"Test (*.tst)", "*.tst"}}));

  panel.pair.mNumber = 8;
  command(ID_FILE_SAVE);
  EXPECT_TRUE(TakeFileDialogRequests().empty()) << "a path: saved without asking";
  // A second object reads the file back, so the 8 must have come from disk and not from the
  // panel's own pair.
  CSamplePair saved;
  ASSERT_TRUE(UPersistUtils::Load(folder.File("pair.tst").c_str(), saved));
  EXPECT_EQ(saved.mNumber, 8);

  command(ID_FILE_NEW);
  EXPECT_EQ(std::string(panel.GetFilePath()), "");
  EXPECT_EQ(panel.pair.mNumber, 0) << "cleaned";
  // New cleans the object without calling Refresh; only the Open below does that, once.
  EXPECT_EQ(panel.refreshes, 0);
  QueueFileDialogAnswer({true, {folder.File("pair.tst")}, 1});
  command(ID_FILE_OPEN);
  // New had set the number to 0, so an 8 here can only have been loaded from the file.
  EXPECT_EQ(panel.pair.mNumber, 8);
  EXPECT_EQ(panel.refreshes, 1);
  // Two more messages since the first save, although Save, New and Open have all run.
  EXPECT_EQ(heard.messages.size(), 3u);
  ClearDialogAnswers();
}

}  // namespace
