/*
 * Checks the two limits of the snapshot cache, the number of files it holds and the number of path
 * spellings that lead to them, by storing values under a path and a file key and then looking them
 * up by path.
 */
#include "../src/TSnapshotCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TSnapshotCache, KeepsOnlyTheFilesUsedLast) {
  TSnapshotCache<int> cache(3);
  for (int i = 0; i < 3; ++i) cache.Remember("p" + std::to_string(i), "/f" + std::to_string(i), i);
  ASSERT_NE(cache.Find("p0"), nullptr);  // p0 used again: p1 is now the oldest
  cache.Remember("p3", "/f3", 3);
  EXPECT_EQ(cache.GetFileCount(), 3u);
  EXPECT_EQ(cache.Find("p1"), nullptr);
  for (const char* kept : {"p0", "p2", "p3"}) {
    ASSERT_NE(cache.Find(kept), nullptr) << kept;
    EXPECT_EQ(*cache.Find(kept), kept[1] - '0') << kept;
  }
  EXPECT_EQ(cache.GetPathCount(), 3u) << "the evicted file's path went with it";

  // Each round brings a new file and a new path, so either table would show growth if eviction
  // missed it.
  for (int i = 0; i < 1000; ++i) cache.Remember("n" + std::to_string(i), "/n" + std::to_string(i), i);
  EXPECT_EQ(cache.GetFileCount(), 3u);
  EXPECT_LE(cache.GetPathCount(), 3u);
}

TEST(TSnapshotCache, ManyPathsToOneFileShareItsEntryAndStayBounded) {
  TSnapshotCache<int> cache(2);
  cache.Remember("a", "/file", 1);
  cache.Remember("./a", "/file", 2);
  EXPECT_EQ(cache.GetFileCount(), 1u);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 2) << "a new read through any path replaces what the file held";

  // Every round spells the path with one more dot but names the same file, so only the table of
  // paths could grow here.
  for (int i = 0; i < 100; ++i) cache.Remember(std::string(i, '.') + "/a", "/file", i);
  EXPECT_LE(cache.GetPathCount(), TSnapshotCache<int>::kPathsPerFile * 2);
  EXPECT_EQ(*cache.Find(std::string(99, '.') + "/a"), 99);
  EXPECT_EQ(cache.GetFileCount(), 1u);
}

}  // namespace
