/*
 * Builds real folder trees and compares their listings as text. Describe turns a listing into one
 * line, recursing into folders, so order, nesting and names are checked by a single comparison.
 * The cases cover filtering by extension, links, ownership of a released path and listings made
 * from a drop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testsupport/TestFolders.h"
#include "uikit/CDirectoryPath.h"
#include "uikit/CDropFileList.h"
#include "uikit/CFilePath.h"

namespace {

// A listing as text: "name" for a file, "name/(...)" for a folder with its entries.
template <typename List>
std::string Describe(const List& list, const std::string& folder) {
  std::string text;
  for (int i = 0; i < list.GetPathCount(); ++i) {
    const CPath* path = list.GetPath(i);
    // The prefix is cut by length, so folder has to end with a slash for bare names. A subfolder's
    // own path is the next prefix, which turns "x.avi/inner.mpg" into "inner.mpg".
    std::string name = std::string(path->GetFilePath()).substr(folder.size());
    if (!text.empty()) text += " ";
    if (path->IsDir()) {
      // The cast rests on IsDir being true just for CDirectoryPath entries; a CFilePath answers
      // false even for a folder's path.
      const auto* inner = static_cast<const CDirectoryPath*>(path);
      text += name + "(" + Describe(*inner, inner->GetFilePath().operator LPCSTR()) + ")";
    } else {
      text += name;
    }
  }
  return text;
}

class CDirectoryPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The upper-case extension and the folder named "x.avi" show that the filter ignores case and
    // applies to folders too.
    for (const char* name :
         {"a.avi", "CLIP.AVI", "b.mpg", "x.avi/inner.mpg", "x.avi/sub/deep.txt", "other/c.avi"})
      Make(name);
  }

  void Make(const std::string& file) const {
    const std::size_t slash = file.rfind('/');
    if (slash != std::string::npos) CreateFolders(file.substr(0, slash));
    mFolder.Write(file, "x");
  }
  void CreateFolders(const std::string& folders) const {
    // Makes each level in turn: "x.avi/sub" gives "x.avi", then the whole path. A level that
    // exists already makes mkdir fail, which is ignored.
    for (std::size_t end = folders.find('/');; end = folders.find('/', end + 1)) {
      mkdir(mFolder.File(folders.substr(0, end)).c_str(), 0700);
      if (end == std::string::npos) break;
    }
  }

  TempFolder mFolder;
};

TEST_F(CDirectoryPathTest, AnExtensionChoosesTopLevelEntriesButSubfoldersListEverything) {
  CDirectoryPath folder(mFolder.Path().c_str());
  folder.Populate("avi");
  EXPECT_EQ(Describe(folder, mFolder.Path()), "CLIP.AVI a.avi x.avi/(inner.mpg sub/(deep.txt))");

  CDirectoryPath all(mFolder.Path().c_str());
  all.Populate();
  EXPECT_EQ(Describe(all, mFolder.Path()),
            "CLIP.AVI a.avi b.mpg other/(c.avi) x.avi/(inner.mpg sub/(deep.txt))");
  EXPECT_TRUE(all.IsDir());
  // Five entries take indexes 0 to 4, so 5 and -1 are the nearest values outside.
  EXPECT_EQ(all.GetPath(5), nullptr);
  EXPECT_EQ(all.GetPath(-1), nullptr);
}

TEST_F(CDirectoryPathTest, LinksToFoldersAreNotFollowedSoALoopEnds) {
  symlink("..",
          mFolder.File("other/up").c_str());  // one loop, so a walk that follows it fails fast
  symlink("a.avi", mFolder.File("link.avi").c_str());
  symlink("missing", mFolder.File("dangling.avi").c_str());
  CDirectoryPath folder(mFolder.Path().c_str());
  folder.Populate();
  // Links to files and the dangling one are listed as plain entries; "up" alone is left out.
  EXPECT_EQ(
      Describe(folder, mFolder.Path()),
      "CLIP.AVI a.avi b.mpg dangling.avi link.avi other/(c.avi) x.avi/(inner.mpg sub/(deep.txt))");
}

TEST_F(CDirectoryPathTest, ALetLoosePathBelongsToTheCaller) {
  auto folder = std::make_unique<CDirectoryPath>(mFolder.Path().c_str());
  folder->Populate("mpg");
  ASSERT_EQ(folder->GetPathCount(), 1);
  CPath* kept = folder->GetPath(0);
  folder->LetLoose(kept);
  EXPECT_EQ(folder->GetPathCount(), 0);
  // The folder is destroyed before kept is read, so the path has to outlive its former owner.
  folder.reset();
  EXPECT_EQ(std::string(kept->GetFilePath()), mFolder.File("b.mpg"));
  delete kept;
}

TEST(CPath, FoldersAreExistingDirectoriesOrLinksToThem) {
  const TempFolder folder;
  folder.Write("file", "x");
  symlink(folder.Path().c_str(), folder.File("link").c_str());
  EXPECT_TRUE(CPath::IsDir(folder.Path().c_str()));
  EXPECT_TRUE(CPath::IsDir(folder.File("link").c_str()));
  EXPECT_FALSE(CPath::IsDir(folder.File("file").c_str()));
  EXPECT_FALSE(CPath::IsDir(folder.File("missing").c_str()));
  EXPECT_FALSE(CFilePath(folder.Path().c_str()).IsDir());
}

TEST_F(CDirectoryPathTest, ADropListsFilesAndExpandsFolders) {
  symlink(mFolder.File("x.avi").c_str(), mFolder.File("linked").c_str());
  HDROP drop =
      CreateDropFiles({mFolder.File("b.mpg"), mFolder.File("x.avi"), "", mFolder.File("linked")});
  {
    CDropFileList list(drop);
    EXPECT_EQ(Describe(list, mFolder.Path()),
              "b.mpg x.avi/(inner.mpg sub/(deep.txt)) linked/(inner.mpg sub/(deep.txt))")
        << "an unreadable name is skipped; a dropped link to a folder is followed";
    list.Populate(drop);
    // Populating again adds to the list: the three readable entries come twice.
    EXPECT_EQ(list.GetPathCount(), 6);
  }
  // Index 0xFFFFFFFF asks for the number of names, which includes the empty one.
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 4u) << "the drop stays the caller's";
  DragFinish(drop);
}

}  // namespace
