// The picture list of a slide show without a display, on pictures that ffmpeg writes: pictures
// chosen in the open prompt or dropped (folders with their subfolders) become slides with their
// sizes, the files that are no picture are named in one message; the rows' cells and icons; the
// selected rows moved up and down as one block in their order, removed and cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codecstestsupport/MediaFixtures.h"
#include "mediadata/CSlideShow.h"
#include "mediaui/CBitmapFileListControl.h"
#include "testsupport/TestFolders.h"
#include "win32/CommonDialogs.h"
#include "win32/Shell.h"

namespace {

// Binds a picture list to one slide show and checks after each action that rows and slides agree.
// The adding tests use real pictures written to a temporary folder, while the tests of cells,
// moving and removing use slides whose paths lead to no picture. Prompts are answered from a queue
// filled before Add, and message boxes are read back from recorded requests. The list is bound
// once its window exists and unbound again before the windows and the show go away.
class PictureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearDialogAnswers();
    ASSERT_TRUE(mParent.CreateEx(0, nullptr, "Pictures", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, nullptr, nullptr));
    ASSERT_TRUE(mList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, RECT{0, 0, 640, 400}, &mParent, 1000));
    mList.SetObject(&mShow);
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so mShow goes before mList. Without this unbinding
    // the list would still refer to a show that is gone.
    mList.SetObject(nullptr);
    mParent.DestroyWindow();
    ClearDialogAnswers();
  }
  // A picture of the format of the name's extension, in the folder (made as needed).
  std::string Picture(const std::string& name, const std::string& size) {
    const std::string path = mPictures.File(name);
    // Names such as "holiday/beach/c.gif" lie in folders that nothing else creates, and ffmpeg
    // does not make them itself.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // One frame of plain colour in the given size. An expectation is used because a fatal
    // assertion cannot stand in a function that returns a value.
    EXPECT_EQ(UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                   "color=c=teal:s=" + size, "-frames:v", "1", path}),
              0)
        << name;
    return path;
  }
  std::string Cell(int row, int column) { return static_cast<const char*>(mList.GetItemText(row, column)); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int row = 0; row < mList.GetItemCount(); ++row) names.push_back(Cell(row, 0));
    return names;
  }
  // Taking the requests uses them up, so a second call returns only the messages shown since the
  // first.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }
  // Slides of the names without pictures behind them, each with its own duration.
  void Slides(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      auto* slide = new CSlideInfo;
      slide->GetImageFile().SetFilePath(("/pictures/" + std::string(name)).c_str());
      // A value that differs from the 3 of a new slide and from the 4 the moving test gives the
      // show, so a duration tells where it came from.
      slide->SetDuration(1.5);
      mShow.AddSlide(slide);
    }
  }
  void Select(const std::vector<int>& rows) {
    // Index -1 addresses all rows. Clearing them first makes the selection exactly the given rows
    // and not an addition to the previous one.
    mList.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows) mList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (int row = 0; row < mList.GetItemCount(); ++row)
      if (mList.GetItemState(row, LVIS_SELECTED)) rows.push_back(row);
    return rows;
  }

  TestEnvironment mEnvironment;
  TempFolder mPictures;
  CWnd mParent;
  CBitmapFileListControl mList;
  CSlideShow mShow;
};

TEST_F(PictureListTest, ChosenPicturesBecomeSlidesOfTheirSizeAndTheFilesThatAreNoPictureAreNamedOnce) {
  const std::string wide = Picture("wide.jpg", "320x180"), tall = Picture("tall.png", "90x160");
  const std::string square = Picture("square.bmp", "64x64"), small = Picture("small.gif", "40x30");
  // The first 200 bytes of a real JPEG: the name and the beginning are right but the picture is
  // not complete, so a check of the extension alone would let it through.
  mPictures.Write("damaged.jpg", mPictures.Read("wide.jpg").substr(0, 200));
  mPictures.Write("notes.txt", "not a picture");
  // The two bad files stand between good ones, so the rows must keep the chosen order and close
  // the gaps. The filter index 3 is looked for again in the next prompt.
  QueueFileDialogAnswer({true, {wide, mPictures.File("damaged.jpg"), tall, square, mPictures.File("notes.txt"), small}, 3});
  mList.Add();

  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].flags & OFN_ALLOWMULTISELECT);
  ASSERT_GE(asked[0].filters.size(), 3u);
  EXPECT_EQ(asked[0].filters[0], std::make_pair(std::string("Windows Bitmap (*.bmp)"), std::string("*.bmp")));
  EXPECT_EQ(asked[0].filters[1].second, "*.jpg;*.jpeg;*.jfif");
  EXPECT_EQ(asked[0].filters[2].second, "*.gif");

  EXPECT_EQ(Names(), (std::vector<std::string>{"wide.jpg", "tall.png", "square.bmp", "small.gif"}));
  // The folder's own path ends in a slash and the cell does not, so one is added to compare them.
  EXPECT_EQ(Cell(1, 1) + "/", mPictures.Path()) << "the folder";
  const struct {
    int width, height;
    double ratio;
  } sizes[] = {{320, 180, 16.0 / 9}, {90, 160, 90.0 / 160}, {64, 64, 1}, {40, 30, 4.0 / 3}};
  ASSERT_EQ(mShow.GetSlideCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CSlideInfo* slide = mShow.GetSlide(i);
    EXPECT_EQ(slide->GetWidth(), sizes[i].width);
    // A bitmap can store a negative height when its rows run from the top, so the sign is checked
    // as well as the size.
    EXPECT_EQ(slide->GetHeight(), sizes[i].height) << "a positive height";
    EXPECT_DOUBLE_EQ(slide->GetAspectRatio(), sizes[i].ratio);
    EXPECT_EQ(slide->GetDuration(), 3) << "an added slide keeps its own duration";
  }
  // The files are named without their folders, in the order they were chosen, each on a line of
  // its own after a tab.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The following files are not recognizable images:\n\tdamaged.jpg\n\tnotes.txt\n"}));

  QueueFileDialogAnswer({false, {}, 1});
  mList.Add();
  EXPECT_EQ(mShow.GetSlideCount(), 4) << "a cancelled prompt adds nothing";
  const std::vector<SFileDialogRequest> again = TakeFileDialogRequests();
  ASSERT_EQ(again.size(), 1u);
  // The request tells what the prompt opened with, so it holds the 3 of the accepted prompt and
  // not the 1 of this cancelled answer.
  EXPECT_EQ(again[0].filterIndex, 3) << "the filter chosen last, kept in the registry";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureListTest, ADroppedFolderAddsThePicturesInItAndItsSubfolders) {
  Picture("holiday/b.jpg", "64x48");
  Picture("holiday/a.png", "64x48");
  Picture("holiday/beach/c.gif", "48x64");
  mPictures.Write("holiday/beach/readme.txt", "words");
  const std::string single = Picture("single.bmp", "32x32");
  // The file comes first because it was dropped first. In the folder, b.jpg was written before
  // a.png but is listed after it, so the order goes by name, and the folder's own files come
  // before those of its subfolder.
  mList.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDropFiles({single, mPictures.File("holiday")})));
  EXPECT_EQ(Names(), (std::vector<std::string>{"single.bmp", "a.png", "b.jpg", "c.gif"}));
  EXPECT_EQ(Cell(3, 1), mPictures.File("holiday/beach"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The following files are not recognizable images:\n\treadme.txt\n"}));
}

TEST_F(PictureListTest, RowsShowTheFileItsFolderAndTheIconOfItsType) {
  Slides({"a.gif", "b.GIF", "c.jpg", "d.JPG", "e.jpeg", "f.JFIF", "g.png", "h.bmp", "noextension"});
  // Icon 1 is for gif and 2 for jpg, jpeg and jfif, whatever their case. All the others here get
  // 0, the name without an extension included.
  const int icons[] = {1, 1, 2, 2, 2, 2, 0, 0, 0};
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(mList.GetObjectImage(mList.GetRowObject(row)), icons[row]);
    EXPECT_EQ(Cell(row, 1), "/pictures");
    // The list has only columns 0 and 1, and asking for the text of another one yields this word.
    EXPECT_EQ(std::string(mList.GetObjectText(mList.GetRowObject(row), 2, false)), "Error");
  }
  EXPECT_EQ(Cell(3, 0), "d.JPG");
  const struct {
    const char* heading;
    int width;
  } columns[] = {{"File", 160}, {"Path", 360}};
  for (int i = 0; i < 2; ++i) {
    char heading[16] = "";
    LVCOLUMN column{};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(mList.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(heading, columns[i].heading);
    EXPECT_EQ(mList.GetColumnWidth(i), columns[i].width);
  }
}

TEST_F(PictureListTest, TheSelectedSlidesMoveAsOneBlockInTheirOrder) {
  // The block lands one row beyond its leading end and closes its gaps. Rows 1 and 3 moved up
  // start at row 0, giving 2 4 1 3 5; moved down they end at row 4, giving 1 3 5 2 4. If the
  // leading row is already at the edge nothing moves, and in "the first up" the gap between rows 0
  // and 2 stays open.
  const struct {
    const char* what;
    std::vector<int> selected;  // rows
    bool up;
    std::vector<std::string> order;
    std::vector<int> selectedAfter;
  } cases[] = {
      {"two up", {1, 2}, true, {"2", "3", "1", "4", "5"}, {0, 1}},
      {"two down", {1, 2}, false, {"1", "4", "2", "3", "5"}, {2, 3}},
      {"a gap up", {1, 3}, true, {"2", "4", "1", "3", "5"}, {0, 1}},
      {"a gap down", {1, 3}, false, {"1", "3", "5", "2", "4"}, {3, 4}},
      {"three down", {0, 1, 2}, false, {"4", "1", "2", "3", "5"}, {1, 2, 3}},
      {"the last one up", {4}, true, {"1", "2", "3", "5", "4"}, {3}},
      {"the first up", {0, 2}, true, {"1", "2", "3", "4", "5"}, {0, 2}},
      {"the last down", {3, 4}, false, {"1", "2", "3", "4", "5"}, {3, 4}},
      {"nothing selected", {}, false, {"1", "2", "3", "4", "5"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mList.Clear();
    Slides({"1", "2", "3", "4", "5"});
    mShow.SetSlideDuration(4);
    // Set after the show's duration, so that each slide starts from 1.5 whatever the call above
    // does to them, and a 4 found later comes from the move.
    for (int i = 0; i < 5; ++i) mShow.GetSlide(i)->SetDuration(1.5);
    Select(c.selected);
    if (c.up)
      mList.MoveUp();
    else
      mList.MoveDown();
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(SelectedRows(), c.selectedAfter);
    for (int i = 0; i < mShow.GetSlideCount(); ++i) {
      // The selected rows count as moved only if the order changed. A move stopped at the edge
      // must leave all durations at 1.5, and so must the rows that the block passes.
      const bool moved = c.order != std::vector<std::string>{"1", "2", "3", "4", "5"} &&
                         std::find(c.selectedAfter.begin(), c.selectedAfter.end(), i) != c.selectedAfter.end();
      EXPECT_EQ(mShow.GetSlide(i)->GetDuration(), moved ? 4 : 1.5) << "a moved slide takes the show's duration";
    }
  }
}

TEST_F(PictureListTest, RemoveTakesTheSelectedSlidesAndClearTakesThemAll) {
  Slides({"1", "2", "3", "4"});
  // Two rows that are not neighbours: once row 0 is gone, the old row 2 is row 1. Removing by the
  // old numbers from the top would take "4" in place of "3".
  Select({0, 2});
  mList.Remove();
  EXPECT_EQ(Names(), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(mShow.GetSlideCount(), 2);
  // One of the two rows is selected, to show that Clear does not look at the selection.
  Select({1});
  mList.Clear();
  EXPECT_EQ(mList.GetItemCount(), 0);
  EXPECT_EQ(mShow.GetSlideCount(), 0);
  // On an empty list, with nothing selected, both calls must simply return.
  mList.Remove();
  mList.MoveUp();
  EXPECT_EQ(mShow.GetSlideCount(), 0);
}

}  // namespace
