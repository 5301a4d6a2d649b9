// The class library's file dialog over the common dialogs, headless with queued answers: what it
// asks (filters, title, flags, name, default extension, owner), the chosen file with its name and
// extension, a multiple selection through a caller's larger buffer, and a cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CFileDialog.h"
#include "mfc/CWnd.h"

namespace {

// Each label is followed by its pattern, parted by single bars, and a double bar ends the list.
// This one therefore gives two pairs, and since filter indexes count from 1, index 2 is "All
// Files".
constexpr char kFilter[] = "Videos (*.avi)|*.avi|All Files (*.*)|*.*||";

class CFileDialogTest : public ::testing::Test {
 protected:
  // The queued answers live outside the fixture, so they are cleared on both sides of each test. A
  // leftover answer would be taken by the next DoModal, and the cancel test relies on an empty
  // queue.
  void SetUp() override { ClearDialogAnswers(); }
  void TearDown() override { ClearDialogAnswers(); }
};

TEST_F(CFileDialogTest, AnOpenDialogAsksWithItsFiltersAndGivesTheChosenFile) {
  // The answer has to be queued before DoModal, which takes it instead of waiting for a user.
  QueueFileDialogAnswer({true, {"/clips/take.one.avi"}, 2});
  CFileDialog dialog(TRUE, "avi", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
  dialog.m_ofn.lpstrTitle = "Open File";
  dialog.m_ofn.nFilterIndex = 2;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), "/clips/take.one.avi");
  EXPECT_EQ(std::string(dialog.GetFileName()), "take.one.avi");
  // Only the part after the last dot counts: "take.one.avi" gives "avi", not "one.avi".
  EXPECT_EQ(std::string(dialog.GetFileExt()), "avi");
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);

  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].save);
  EXPECT_EQ(asked[0].title, "Open File");
  EXPECT_EQ(asked[0].filters, (std::vector<std::pair<std::string, std::string>>{{"Videos (*.avi)", "*.avi"},
                                                                                {"All Files (*.*)", "*.*"}}));
  EXPECT_EQ(asked[0].filterIndex, 2);
  EXPECT_EQ(asked[0].defaultExtension, "avi");
  // The mask picks out the two flags the caller passed, so other bits in the request do not matter
  // here.
  EXPECT_EQ(asked[0].flags & (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
}

TEST_F(CFileDialogTest, ASaveDialogStartsFromTheNameAndTheParentOwnsIt) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = "Owner";
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, "Owner", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  CWnd parent;
  ASSERT_TRUE(parent.Attach(window));
  QueueFileDialogAnswer({true, {"/films/holiday"}, 1});  // typed without an extension
  CFileDialog dialog(FALSE, "wmv", "holiday", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Windows Media|*.wmv||", &parent);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The answer had no extension, so the dialog's default is added: "/films/holiday" and "wmv" give
  // "/films/holiday.wmv".
  EXPECT_EQ(std::string(dialog.GetPathName()), "/films/holiday.wmv");
  EXPECT_EQ(std::string(dialog.GetFileExt()), "wmv");
  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].save);
  EXPECT_EQ(asked[0].fileName, "holiday");
  EXPECT_EQ(asked[0].owner, window);
  // The window was made by CreateWindowEx, so the wrapper gives up the handle before the window is
  // destroyed directly. The class is unregistered last, because that fails while a window of it
  // exists.
  parent.Detach();
  ::DestroyWindow(window);
  UnregisterClass("Owner", nullptr);
}

TEST_F(CFileDialogTest, AMultipleSelectionGivesEachPathInOrderThroughTheCallersBuffer) {
  QueueFileDialogAnswer({true, {"/clips/a.avi", "/clips/b.mpg", "/clips/c d.wmv"}, 1});
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, kFilter);
  // The dialog gets only a pointer to this storage, so the vector must keep its size and outlive
  // both DoModal calls and the walks over the paths.
  std::vector<char> names(66560, '\0');
  dialog.m_ofn.lpstrFile = names.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(names.size());
  ASSERT_EQ(dialog.DoModal(), IDOK);
  std::vector<std::string> paths;
  // GetNextPathName moves the position on by reference, and a null position after the last path
  // ends the loop.
  for (POSITION at = dialog.GetStartPosition(); at;) paths.emplace_back(dialog.GetNextPathName(at));
  EXPECT_EQ(paths, (std::vector<std::string>{"/clips/a.avi", "/clips/b.mpg", "/clips/c d.wmv"}));
  EXPECT_EQ(std::string(dialog.GetPathName()), "/clips/a.avi");
  EXPECT_EQ(std::string(dialog.GetFileName()), "a.avi");

  // One file of a multiple-selection dialog comes back as its path.
  QueueFileDialogAnswer({true, {"/clips/only.avi"}, 1});
  // The second run uses the same dialog and buffer, which held three paths before. The null
  // position after one path shows that none of them is still listed.
  ASSERT_EQ(dialog.DoModal(), IDOK);
  POSITION at = dialog.GetStartPosition();
  EXPECT_EQ(std::string(dialog.GetNextPathName(at)), "/clips/only.avi");
  EXPECT_EQ(at, nullptr);
}

TEST_F(CFileDialogTest, ACancelIsNoChoiceAndNoFailure) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // nothing queued: the user cancelled
  // A zero error code tells a cancel from a dialog that failed, as DoModal gives IDCANCEL for
  // both.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(dialog.GetStartPosition(), nullptr);
  EXPECT_EQ(std::string(dialog.GetPathName()), "");
}

}  // namespace
