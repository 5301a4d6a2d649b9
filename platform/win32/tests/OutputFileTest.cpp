// The file a conversion writes: every kind of thing a path can name keeps its kind, and only a
// regular file of ours is ever removed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "testsupport/TestFolders.h"
#include "win32/OutputFile.h"

namespace {

// Uses lstat so that a link is reported as a link and not as its target. The result 0, which is no
// file kind, means that nothing could be found at the path.
mode_t KindOf(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// What a path names in each case, made in a temporary folder; a device node needs root.
struct SKind {
  const char* name;
  mode_t kind;
  // Makes the thing under the given name in the folder; false means the system refused to create
  // it.
  std::function<bool(const TempFolder&, const std::string&)> make;
};

const SKind kKinds[] = {
    {"regular file", S_IFREG, [](const TempFolder& f, const std::string& p) { f.Write(p, "old"); return true; }},
    {"link to a regular file", S_IFLNK,
     [](const TempFolder& f, const std::string& p) {
       // The link gets the target's full path, so writes to "out" land in "target" and the test
       // can look at each by itself.
       f.Write("target", "old");
       return symlink(f.File("target").c_str(), f.File(p).c_str()) == 0;
     }},
    {"FIFO", S_IFIFO, [](const TempFolder& f, const std::string& p) { return mkfifo(f.File(p).c_str(), 0600) == 0; }},
    {"character device", S_IFCHR,
     [](const TempFolder& f, const std::string& p) {
       return mknod(f.File(p).c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // as /dev/null
     }},
};

TEST(OutputFile, EveryKindKeepsItsKindThroughRemovalOpenWriteAndDiscard) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const TempFolder folder;
    const std::string path = folder.File("out");
    if (!kind.make(folder, "out")) {
      // Only mknod is expected to fail, and only for an ordinary user. Run as root, a failed make
      // fails the test instead of skipping the kind.
      ASSERT_NE(geteuid(), 0u) << "only a device node may need root";
      continue;
    }
    // A FIFO is opened for writing only while someone reads it.
    const int reader = kind.kind == S_IFIFO ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    // For a regular file the path is empty afterwards and Open has to create it; the link, FIFO
    // and device are still there and get opened as they are.
    COutputFile::RemoveOld(path.c_str());
    EXPECT_EQ(KindOf(path), kind.kind == S_IFREG ? 0 : kind.kind) << "only a regular file is removed";
    COutputFile file;
    ASSERT_EQ(file.Open(path), 0);
    EXPECT_EQ(write(file.Descriptor(), "bytes", 5), 5);
    EXPECT_EQ(file.CheckLinked(), 0);
    // Discarding removes the regular file. For the link, it is the target that goes while the link
    // itself stays, now leading nowhere.
    file.Discard();
    EXPECT_EQ(KindOf(path), kind.kind == S_IFREG ? 0 : kind.kind);
    if (kind.kind == S_IFLNK) {
      EXPECT_FALSE(folder.Exists("target")) << "what was written through the link goes";
    }
    if (reader >= 0) close(reader);

    // An unfinished run's output, by its path alone.
    if (kind.kind == S_IFREG) folder.Write("out", "half");
    // Written by the target's own name because Discard removed it. The link then leads to a file
    // again, as it would after a run that stopped halfway.
    if (kind.kind == S_IFLNK) folder.Write("target", "half");
    COutputFile::RemoveUnfinished(path.c_str());
    EXPECT_EQ(KindOf(path), kind.kind == S_IFREG ? 0 : kind.kind);
    if (kind.kind == S_IFLNK) {
      EXPECT_FALSE(folder.Exists("target"));
    }
  }
}

TEST(OutputFile, AFifoThatNobodyReadsFailsAtOnce) {
  const TempFolder folder;
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  COutputFile file;
  // ENXIO is what a non-blocking open for writing gives on a FIFO without a reader. A blocking
  // open would wait here without end.
  EXPECT_EQ(file.Open(folder.File("fifo")), ENXIO);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(KindOf(folder.File("fifo")), static_cast<mode_t>(S_IFIFO));
}

TEST(OutputFile, AFileWhoseFolderWentHasNoNameLeftAndAFinishedOneStays) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  COutputFile gone;
  ASSERT_EQ(gone.Open(folder.File("sub/out")), 0);
  std::filesystem::remove_all(folder.File("sub"));
  // The descriptor outlives the deleted folder, so writing alone would not reveal that no path
  // leads to the file any more; CheckLinked has to.
  EXPECT_EQ(gone.CheckLinked(), ENOENT);

  COutputFile finished;
  ASSERT_EQ(finished.Open(folder.File("done")), 0);
  EXPECT_EQ(finished.Finish(), 0);
  // After Finish the output counts as complete, so a later Discard must leave it in place.
  finished.Discard();
  EXPECT_TRUE(folder.Exists("done"));
}

TEST(OutputFile, DiscardLeavesAFilePutAtThePathSince) {
  const TempFolder folder;
  COutputFile file;
  ASSERT_EQ(file.Open(folder.File("out")), 0);
  folder.Write("other", "someone else's");
  // The rename puts a different file at the path while the first is still open. Removing whatever
  // now bears the name would delete the wrong one.
  ASSERT_EQ(rename(folder.File("other").c_str(), folder.File("out").c_str()), 0);
  file.Discard();
  EXPECT_EQ(folder.Read("out"), "someone else's");
}

}  // namespace
