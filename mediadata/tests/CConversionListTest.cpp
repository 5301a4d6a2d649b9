/*
 * Exercises the batch lists of conversion items: how paths are stored and edited, which output
 * settings a batch starts with, and how items are added, removed, loaded and copied. Readers built
 * by MakeItem go into a batch through AddFile, and the tests then compare recorded notifications
 * or masked records, in which the object ids are blanked out. Recorders are attached after any
 * setup whose notices should not count. Copies must have an equal record but different item
 * pointers, so sharing the items would fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelFixtures.h"
#include "mediadata/CAudioBatch.h"
#include "mediadata/CVideoBatch.h"

namespace {

// The parameter type turns a derived pointer into its CPersistObject base before the cast, so
// expected entries hold the address of that base part whatever class the item has.
LONG_PTR Ptr(const CPersistObject* object) { return reinterpret_cast<LONG_PTR>(object); }

// Records the values of list notifications, which carry the item and its index.
class CListRecorder : public CListener {
 public:
  struct SEntry {
    LONG code;
    LONG_PTR item;
    LONG_PTR index;
    // Lets one EXPECT_EQ compare whole vectors, so codes, items, indexes and their order are
    // checked together.
    bool operator==(const SEntry&) const = default;
  };
  // The sender is not recorded, so one recorder on two lists could not tell their entries apart.
  bool Respond(LONG code, CBroadcaster*, LONG_PTR item, LONG_PTR index) override {
    heard.push_back({code, item, index});
    return true;
  }
  std::vector<SEntry> heard;
};

// The caller owns the reader until AddFile takes it over. One that never joins a batch needs an
// owner of its own, like stranger below.
CAudioReader* MakeItem(const char* input, const char* output, double duration) {
  auto* item = new CAudioReader;
  item->GetInputFile().SetFilePath(input);
  item->GetOutputFile().SetFilePath(output);
  item->GetVideoInput().SetDuration(duration);
  item->GetVideoInput().GetVideoInfo().SetWidth(640);
  item->GetVideoInput().GetVideoInfo().SetHeight(480);
  return item;
}

TEST(CConversionListTest, PathsAreStoredAsGivenWithoutLimit) {
  CPersistFile file;
  CNoticeRecorder recorder(file);
  EXPECT_TRUE(file.SetFilePath("/Video/Clip A.AVI"));
  // Setting the same path again is no change: it returns false and sends nothing, so three calls
  // leave two notices.
  EXPECT_FALSE(file.SetFilePath("/Video/Clip A.AVI"));
  EXPECT_TRUE(file.SetFilePath("C:\\video\\a.avi"));  // a backslash is part of a Linux name
  EXPECT_EQ(file.GetFilePath(), "C:\\video\\a.avi");
  EXPECT_EQ(recorder.Codes(),
            (std::vector<LONG>{kPersistFileFilePathCode, kPersistFileFilePathCode}));

  // 1 + 300 + 1 + 250 + 4 = 556 characters, far beyond the 260 of the Windows MAX_PATH.
  const std::string deep = "/" + std::string(300, 'd') + "/" + std::string(250, 'n') + ".avi";
  EXPECT_TRUE(file.SetFilePath(deep.c_str()));
  CPersistFile loaded;
  CopyThroughStream(file, loaded);
  EXPECT_EQ(loaded.GetFilePath(), deep.c_str());

  // A path with a line break is refused as a whole, and the earlier one stays.
  EXPECT_FALSE(file.SetFilePath("/video/a\nb.avi"));
  EXPECT_EQ(file.GetFilePath(), deep.c_str());
}

TEST(CConversionListTest, PathPiecesAndExtensionReplacement) {
  CPersistFile file;
  file.SetFilePath("/in/film.old.avi");
  EXPECT_EQ(file.GetFileNameOnly(), "film.old.avi");
  EXPECT_EQ(file.GetFileNameWithoutExtension(), "film.old");
  EXPECT_EQ(file.GetPathOnly(), "/in");
  // Only the text after the last dot is exchanged. An empty extension takes the dot away too,
  // which leaves film.old.
  file.ReplaceExtension("mpg");
  EXPECT_EQ(file.GetFilePath(), "/in/film.old.mpg");
  file.ReplaceExtension("");
  EXPECT_EQ(file.GetFilePath(), "/in/film.old");

  CPersistFile empty;
  CNoticeRecorder recorder(empty);
  // An empty path must not turn into a bare ".avi", and since nothing changes no notice goes out.
  empty.ReplaceExtension("avi");
  EXPECT_EQ(empty.GetFilePath(), "");
  EXPECT_TRUE(recorder.heard.empty());

  // Longer than the scratch texts that the path pieces are made in: kept rather than emptied.
  const std::string longPath = "/" + std::string(1100, 'p') + ".avi";
  CPersistFile longFile;
  longFile.SetFilePath(longPath.c_str());
  // At 1105 characters the path stays exactly as it was, its .avi included.
  longFile.ReplaceExtension("mpg");
  EXPECT_EQ(longFile.GetFilePath(), longPath.c_str());
}

TEST(CConversionListTest, ListsPresetTheirOutput) {
  const CVideoBatch video;
  EXPECT_EQ(video.GetVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(video.GetVideoType().GetVideoOutput().GetScaling(), kScaleToFit);
  EXPECT_EQ(video.GetAudioType().GetAudioCodec().GetAudioType(), kAudioPcm);
  // Both getters of a video batch lead to one object, so a change made through either shows in the
  // other.
  EXPECT_EQ(&video.GetAudioType(), &video.GetVideoType());

  const CAudioBatch audio;
  EXPECT_EQ(audio.GetVideoType().GetSplitterType(), kSplitterWav);
  EXPECT_EQ(audio.GetVideoType().GetVideoOutput().GetScaling(), kLetterBox);
  EXPECT_EQ(audio.GetAudioType().GetAudioCodec().GetAudioType(), kAudioPcm);

  // The base batch leaves the audio format on automatic, so PCM in the two batches above is their
  // own preset.
  const CMediaBatch plain;
  EXPECT_EQ(plain.GetVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(plain.GetAudioType().GetAudioCodec().GetAudioType(), kAudioAuto);
}

TEST(CConversionListTest, ItemsComeAndGoWithNotifications) {
  CVideoBatch batch;
  CListRecorder recorder;
  batch.GetFiles()->AddListener(&recorder);
  CAudioReader* first = MakeItem("/in/a.avi", "a.avi", 1);
  CAudioReader* second = MakeItem("/in/b.avi", "b.avi", 2);
  batch.AddFile(first);
  batch.AddFile(second);
  batch.RemoveFile(first);
  EXPECT_EQ(first->GetInputFile().GetFilePath(), "/in/a.avi");  // removed, not deleted
  batch.AddFile(first);
  // An addition at the end is announced with index -1, a removal with the index the item had, here
  // 0.
  EXPECT_EQ(recorder.heard,
            (std::vector<CListRecorder::SEntry>{{kListItemAddedCode, Ptr(first), -1},
                                                {kListItemAddedCode, Ptr(second), -1},
                                                {kListItemRemovedCode, Ptr(first), 0},
                                                {kListItemAddedCode, Ptr(first), -1}}));
  EXPECT_EQ(batch.GetFileCount(), 2);
  // Removing and adding again moves the first item behind the second.
  EXPECT_EQ(batch.GetFile(0), second);
  EXPECT_EQ(batch.GetFile(1), first);
  EXPECT_EQ(batch.GetFileIndex(first), 1);
  // With two items, index 2 is one past the end. It yields null just as -1 does.
  EXPECT_EQ(batch.GetFile(batch.GetFileCount()), nullptr);
  EXPECT_EQ(batch.GetFile(-1), nullptr);

  CVideoBatch other;
  std::unique_ptr<CAudioReader> stranger(MakeItem("/in/c.avi", "c.avi", 3));
  EXPECT_EQ(other.GetFileIndex(first), -1);
  EXPECT_EQ(batch.GetFileIndex(stranger.get()), -1);
}

TEST(CConversionListTest, LoadingReplacesTheItemsOneNotificationEach) {
  CVideoBatch saved;
  saved.GetOutputFile().SetFilePath("/out/");
  saved.AddFile(MakeItem("/in/a.avi", "a.avi", 1.5));
  saved.AddFile(MakeItem("/in/b.mpg", "b.avi", 2.5));

  CVideoBatch loaded;
  loaded.AddFile(MakeItem("/old/x.avi", "x.avi", 9));
  CListRecorder recorder;
  // Attached only now, so the arrival of the old item is not in the log.
  loaded.GetFiles()->AddListener(&recorder);
  CopyThroughStream(saved, loaded);
  ASSERT_EQ(loaded.GetFileCount(), 2);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(saved));
  EXPECT_EQ(loaded.GetFile(1)->GetVideoInput().GetDuration(), 2.5);
  // One removal for the old item, two additions and one closing change notice make four.
  ASSERT_EQ(recorder.heard.size(), 4u);
  EXPECT_EQ(recorder.heard[0].code, kListItemRemovedCode);
  EXPECT_EQ(recorder.heard[1],
            (CListRecorder::SEntry{kListItemAddedCode, Ptr(loaded.GetFile(0)), -1}));
  EXPECT_EQ(recorder.heard[2],
            (CListRecorder::SEntry{kListItemAddedCode, Ptr(loaded.GetFile(1)), -1}));
  EXPECT_EQ(recorder.heard[3].code, kObjectChangedCode);
}

struct SOutputNameCase {
  const char* saved;
  const char* loaded;
};

// Loading keeps only what follows the last slash of an item's output name, so "../../x.avi"
// becomes "x.avi". A remaining "." or ".." is emptied, while "..avi" is an ordinary name and
// stays. The input path keeps its folders.
TEST(CConversionListTest, LoadedOutputNamesStayInsideTheOutputFolder) {
  const SOutputNameCase cases[] = {
      {"clip.avi", "clip.avi"},
      {"../../x.avi", "x.avi"},
      {"/tmp/abs.avi", "abs.avi"},
      {"sub/dir/name.avi", "name.avi"},
      {"..", ""},
      {".", ""},
      {"folder/", ""},
      {"..avi", "..avi"},
      {"", ""},
  };
  for (const SOutputNameCase& c : cases) {
    CVideoBatch saved;
    saved.AddFile(MakeItem("/in/clip.avi", c.saved, 1));
    CVideoBatch loaded;
    CopyThroughStream(saved, loaded);
    ASSERT_EQ(loaded.GetFileCount(), 1) << c.saved;
    EXPECT_EQ(loaded.GetFile(0)->GetOutputFile().GetFilePath(), c.loaded) << c.saved;
    EXPECT_EQ(loaded.GetFile(0)->GetInputFile().GetFilePath(), "/in/clip.avi") << c.saved;
  }
}

TEST(CConversionListTest, CloneAndAssignmentCopyTheItems) {
  CVideoBatch original;
  original.GetOutputFile().SetFilePath("/out/");
  original.GetVideoType().GetVideoCodec().SetQuality(90);
  original.AddFile(MakeItem("/in/a.avi", "a.avi", 1));
  original.AddFile(MakeItem("/in/b.avi", "b.avi", 2));

  std::unique_ptr<CPersistObject> clone(original.Clone());
  // Clone returns a base pointer, so the type has to be confirmed before the static_cast.
  ASSERT_EQ(clone->GetObjectType(), CVideoBatch::kType);
  auto& copy = static_cast<CVideoBatch&>(*clone);
  ASSERT_EQ(copy.GetFileCount(), 2);
  EXPECT_NE(copy.GetFile(0), original.GetFile(0));
  EXPECT_EQ(MaskedRecord(copy), MaskedRecord(original));

  CVideoBatch target;
  target.AddFile(MakeItem("/old/x.avi", "x.avi", 9));
  // Assignment copies the contents but not the identity: the target keeps its own object id, which
  // the masked records would not reveal.
  const ULONG targetId = target.GetObjectId();
  CNoticeRecorder recorder(target);
  target = original;
  EXPECT_EQ(MaskedRecord(target), MaskedRecord(original));
  EXPECT_EQ(target.GetObjectId(), targetId);
  EXPECT_TRUE(recorder.heard.empty());  // the list announces its items, the batch nothing

  const CVideoBatch constructed(original);
  EXPECT_EQ(MaskedRecord(constructed), MaskedRecord(original));
  EXPECT_NE(constructed.GetFile(1), original.GetFile(1));
}

}  // namespace
