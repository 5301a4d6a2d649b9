/*
 * Checks the file, folder and message box calls without a user: a test queues an answer, makes the
 * call, and then takes the recorded request to see what was asked. A call with nothing queued
 * behaves as if the user had closed the dialog. The queues and records are shared by the whole
 * process, so the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32/CommonDialogs.h"

namespace {

class CommonDialogsTest : public ::testing::Test {
 protected:
  // Cleared both before and after, so answers left by a failed test cannot reach another one.
  void SetUp() override { ClearDialogAnswers(); }
  void TearDown() override { ClearDialogAnswers(); }

  // An open request with two filters, as the program's prompts make them.
  OPENFILENAMEA Request(DWORD flags) {
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    // The list ends with two NULs: the one written here and the literal's own.
    request.lpstrFilter = "Video (*.avi)\0*.avi\0All Files\0*.*\0";
    // Filters count from 1, so this preselects "All Files".
    request.nFilterIndex = 2;
    // Requests made by one test share this buffer, so a later call overwrites an earlier result.
    request.lpstrFile = mBuffer;
    request.nMaxFile = sizeof mBuffer;
    request.lpstrTitle = "Open File";
    request.lpstrDefExt = "avi";
    request.Flags = flags;
    return request;
  }
  // The names of a multiple selection: the folder first.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // The names are separated by NULs and end with an empty one. The step uses the name just
    // added, so it skips that name and its NUL.
    for (const char* at = mBuffer; *at; at += names.back().size() + 1) names.emplace_back(at);
    return names;
  }

  char mBuffer[256] = "";
};

TEST_F(CommonDialogsTest, AnOpenDialogTakesTheQueuedAnswerAndRecordsWhatItWasAsked) {
  QueueFileDialogAnswer({true, {"/media/clips/take.avi"}, 1});
  OPENFILENAMEA request = Request(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileNameA(&request));
  EXPECT_STREQ(mBuffer, "/media/clips/take.avi");
  // "/media/clips/" has 13 characters, and "take." brings the extension to 18.
  EXPECT_EQ(request.nFileOffset, 13);
  EXPECT_EQ(request.nFileExtension, 18);
  // The filter of the answer replaces the 2 that was passed in, while the record below keeps that
  // 2.
  EXPECT_EQ(request.nFilterIndex, 1u);

  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].save);
  EXPECT_EQ(asked[0].title, "Open File");
  EXPECT_EQ(asked[0].filters, (std::vector<std::pair<std::string, std::string>>{
                                  {"Video (*.avi)", "*.avi"}, {"All Files", "*.*"}}));
  EXPECT_EQ(asked[0].filterIndex, 2);
  EXPECT_EQ(asked[0].flags, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  // Taking the requests also empties the record.
  EXPECT_TRUE(TakeFileDialogRequests().empty());
}

TEST_F(CommonDialogsTest, MultipleSelectionsListTheFolderThenTheNames) {
  QueueFileDialogAnswer({true, {"/clips/a.avi", "/clips/b.mpg"}, 2});
  OPENFILENAMEA request = Request(OFN_ALLOWMULTISELECT | OFN_EXPLORER);
  ASSERT_TRUE(GetOpenFileNameA(&request));
  EXPECT_EQ(Names(), (std::vector<std::string>{"/clips", "a.avi", "b.mpg"}));
  // The first file name follows the 6 characters of "/clips" and their NUL.
  EXPECT_EQ(request.nFileOffset, 7);

  // Without the flag only the first file is given.
  QueueFileDialogAnswer({true, {"/clips/a.avi", "/clips/b.mpg"}, 2});
  request = Request(0);
  ASSERT_TRUE(GetOpenFileNameA(&request));
  EXPECT_EQ(Names(), (std::vector<std::string>{"/clips/a.avi"}));
}

TEST_F(CommonDialogsTest, SaveNamesGetTheDefaultExtension) {
  // Answers are used in the order they were queued. The first name lacks an extension and gains
  // one; the second has its own and keeps it.
  QueueFileDialogAnswer({true, {"/out/movie"}, 1});
  QueueFileDialogAnswer({true, {"/out.d/movie.mp4"}, 1});
  for (const char* expected : {"/out/movie.avi", "/out.d/movie.mp4"}) {
    OPENFILENAMEA request = Request(OFN_OVERWRITEPROMPT);
    ASSERT_TRUE(GetSaveFileNameA(&request));
    EXPECT_STREQ(mBuffer, expected);
  }
  EXPECT_TRUE(TakeFileDialogRequests().at(0).save);

  // The filter chosen gives its own extension; one without gives the default.
  QueueFileDialogAnswer({true, {"/out/movie"}, 1});
  // Filter 2 is "*.*", which names no extension, so this answer falls back to "avi".
  QueueFileDialogAnswer({true, {"/out/movie"}, 2});
  for (const char* expected : {"/out/movie.mpg", "/out/movie.avi"}) {
    OPENFILENAMEA request = Request(OFN_OVERWRITEPROMPT);
    request.lpstrFilter = "MPEG (*.mpg)\0*.mpg;*.mpeg\0All Files\0*.*\0";
    ASSERT_TRUE(GetSaveFileNameA(&request));
    EXPECT_STREQ(mBuffer, expected);
  }
  OPENFILENAMEA request = Request(OFN_OVERWRITEPROMPT);
  // Filter 1 is "*.avi", yet nothing is added: a null default turns the adding off altogether.
  request.lpstrDefExt = nullptr;
  QueueFileDialogAnswer({true, {"/out/movie"}, 1});
  ASSERT_TRUE(GetSaveFileNameA(&request));
  EXPECT_STREQ(mBuffer, "/out/movie") << "no default extension, none added";
  // Only the first pattern counts, and one with a wildcard in its name or extension gives nothing.
  EXPECT_EQ(GetFilterExtension("*.lxb;*.lxs"), "lxb");
  EXPECT_EQ(GetFilterExtension("*.*"), "");
  EXPECT_EQ(GetFilterExtension("*"), "");
  EXPECT_EQ(GetFilterExtension("clip?.avi"), "");
}

TEST_F(CommonDialogsTest, CancelsAndFailuresAreReported) {
  OPENFILENAMEA request = Request(0);
  EXPECT_FALSE(GetOpenFileNameA(&request)) << "nothing queued: cancelled";
  // A cancel and a failure both return FALSE; an error code of 0 is what marks the cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  QueueFileDialogAnswer({false, {}, 1});
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  // The path has 1 + 300 + 4 = 305 characters, more than the 256 byte buffer holds. The size
  // expected below is two more, 307.
  QueueFileDialogAnswer({true, {"/" + std::string(300, 'x') + ".avi"}, 1});
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  WORD needed = 0;
  // On this error the first two bytes of the file buffer hold the size needed, not text.
  std::memcpy(&needed, mBuffer, 2);
  EXPECT_EQ(needed, 307);

  request.lStructSize = 8;
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// Sets the start folder once the dialog exists. TRUE says that the data is a path string, not an
// item list; the data is the lParam of the BROWSEINFOA.
int SelectStart(HWND dialog, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) SendMessage(dialog, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

TEST_F(CommonDialogsTest, FolderBrowsingStartsWhereTheCallbackSaysAndGivesThePath) {
  QueueFolderDialogAnswer("/home/user/Videos");
  char name[MAX_PATH];
  BROWSEINFOA request{nullptr, nullptr, name, "Choose", BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE,
                      &SelectStart, reinterpret_cast<LPARAM>("/home/user"), 0};
  LPITEMIDLIST list = SHBrowseForFolderA(&request);
  ASSERT_TRUE(list);
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListA(list, path));
  EXPECT_STREQ(path, "/home/user/Videos");
  EXPECT_STREQ(name, "Videos");
  // The caller owns the returned list and has to free it.
  ILFree(list);
  const auto asked = TakeFolderDialogRequests();
  ASSERT_EQ(asked.size(), 1u);
  // This path was passed only through the callback, so finding it here shows that the callback ran
  // and its message was heard.
  EXPECT_EQ(asked[0].folder, "/home/user");
  EXPECT_EQ(asked[0].title, "Choose");

  EXPECT_EQ(SHBrowseForFolderA(&request), nullptr) << "nothing queued: cancelled";
  EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
}

TEST_F(CommonDialogsTest, MessageBoxesAnswerTheQueuedButtonOrTheirCloseButton) {
  QueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "Overwrite?", "Lustrex", MB_YESNO | MB_ICONQUESTION), IDYES);
  struct Case {
    UINT type;
    int closed;
  };
  // The queue is empty by now, so each box answers as if closed: Cancel where there is one,
  // otherwise No or OK.
  for (const Case& each : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}, Case{MB_YESNO, IDNO},
                           Case{MB_YESNOCANCEL, IDCANCEL}})
    EXPECT_EQ(MessageBoxA(nullptr, "text", nullptr, each.type), each.closed);
  const auto asked = TakeMessageBoxRequests();
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[0].text, "Overwrite?");
  EXPECT_EQ(asked[0].caption, "Lustrex");
  EXPECT_EQ(asked[0].type, MB_YESNO | MB_ICONQUESTION);
  // A null caption becomes "Error".
  EXPECT_EQ(asked[1].caption, "Error");
}

}  // namespace
