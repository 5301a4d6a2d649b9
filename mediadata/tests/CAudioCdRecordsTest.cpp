/*
 * Tests CD tracks, the readers that pair a track with an output file, and the batch that holds
 * readers. Values go in through setters, and the tests then compare getters, recorded notices or
 * the masked text of a saved record, in which object ids are hidden so that two objects can be
 * compared. Setting the block count derives the duration, while loading does not derive it again.
 * A batch owns its readers but leaves them out of its record.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ModelFixtures.h"
#include "enginebase/CMetaClass.h"
#include "enginebase/CMetaClassController.h"
#include "mediadata/CAudioCaptureDetection.h"
#include "mediadata/CAudioCdBatch.h"
#include "mediadata/CVideoInput.h"

namespace {

// Returns a new reader that the caller owns until a batch takes it through AddTrack. Marking the
// track as audio also checks it, and the block count sets the duration, so 100 blocks give 100 /
// 75 seconds.
CAudioCdReader* MakeTrack(unsigned char number, ULONG blocks, const char* output) {
  auto* reader = new CAudioCdReader;
  CAudioCdTrack& track = reader->GetAudioCdTrack();
  track.SetTrackNumber(number);
  track.SetIsAudioTrack(true);
  track.SetBlockCount(blocks);
  reader->GetOutputFile().SetFilePath(output);
  return reader;
}

TEST(CAudioCdRecordsTest, NewTrackHasTheDiscFormat) {
  const CAudioCdTrack track;
  const CAudioInfo& format = track.GetAudioInfo();
  EXPECT_EQ(format.GetAudioType(), kAudioPcm);
  EXPECT_EQ(format.GetSampleRate(), 44100u);
  EXPECT_EQ(format.GetChannelCount(), 2);
  EXPECT_EQ(format.GetBitsPerSample(), 16);
  EXPECT_EQ(track.GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(track.GetDuration(), 0);
  EXPECT_EQ(track.GetTrackNumber(), 0);
  EXPECT_FALSE(track.GetIsAudioTrack());
  EXPECT_FALSE(track.GetChecked());
  EXPECT_EQ(track.GetStartAddress(), 0u);
  EXPECT_EQ(track.GetBlockCount(), 0u);
}

TEST(CAudioCdRecordsTest, SettersAnnounceTheTracksOwnCodes) {
  using Track = CAudioCdTrack;
  ExpectAnnouncedOnce<Track>("number", MakeFourCharCode("acdu"),
                             [](Track& t) { return t.SetTrackNumber(11); });
  ExpectAnnouncedOnce<Track>("start", MakeFourCharCode("acdw"),
                             [](Track& t) { return t.SetStartAddress(182736); });
  // The address lies above 2147483647, so it needs the full unsigned 32-bit range.
  CAudioCdTrack track;
  track.SetStartAddress(4000000000u);
  EXPECT_EQ(track.GetStartAddress(), 4000000000u);
}

TEST(CAudioCdRecordsTest, OnlyAnAudioTrackIsChecked) {
  CAudioCdTrack track;
  CNoticeRecorder recorder(track);
  // A new track is not an audio track, so the request is refused with no change and no notice.
  EXPECT_FALSE(track.SetChecked(true));
  EXPECT_FALSE(track.GetChecked());
  EXPECT_TRUE(recorder.heard.empty());

  // Turning the audio flag on checks the track as well; the flag's notice comes first, then the
  // one for the check.
  EXPECT_TRUE(track.SetIsAudioTrack(true));
  EXPECT_TRUE(track.GetChecked());
  EXPECT_EQ(recorder.heard, (std::vector<SNotice>{{kAudioCdTrackIsAudioTrackCode, &track},
                                                  {kAudioCdTrackCheckedCode, &track}}));
  EXPECT_TRUE(track.SetChecked(false));
  EXPECT_TRUE(track.SetChecked(true));

  // The track was checked again above, so clearing the flag has a check to remove and both notices
  // appear.
  recorder.heard.clear();
  EXPECT_TRUE(track.SetIsAudioTrack(false));
  EXPECT_FALSE(track.GetChecked());
  EXPECT_EQ(recorder.Codes(),
            (std::vector<LONG>{kAudioCdTrackIsAudioTrackCode, kAudioCdTrackCheckedCode}));
}

struct SBlockCase {
  ULONG blocks;
  double seconds;
};

TEST(CAudioCdRecordsTest, BlockCountGivesTheDurationAfterItIsAnnounced) {
  // 75 blocks make one second: 15000 / 75 = 200. The largest count shows that the full unsigned
  // range is turned into seconds without overflow.
  const SBlockCase cases[] = {{15000, 200}, {1, 1 / 75.0}, {0xFFFFFFFFu, 0xFFFFFFFFu / 75.0}};
  for (const SBlockCase& c : cases) {
    CAudioCdTrack track;
    CNoticeRecorder recorder(track);
    EXPECT_TRUE(track.SetBlockCount(c.blocks));
    EXPECT_EQ(track.GetDuration(), c.seconds) << c.blocks;
    EXPECT_EQ(recorder.Codes(),
              (std::vector<LONG>{kAudioCdTrackBlockCountCode, kAudioInputDurationCode}));
  }
}

TEST(CAudioCdRecordsTest, TrackRecordIsItsFiveValuesAlone) {
  CAudioCdTrack track;
  track.SetTrackNumber(4);
  track.SetIsAudioTrack(true);
  track.SetStartAddress(1000);
  track.SetBlockCount(15000);
  // After the three header values come number 4, audio flag 1, start 1000, block count 15000 and
  // the check, which is 1 because the audio flag set it.
  EXPECT_EQ(MaskedText(track), "U:0 U:<id> U:2000 C:4 B:1 U:1000 U:15000 B:1");

  CAudioCdTrack loaded;
  // These three differ from a new track's values, so the checks below can tell that the load left
  // them alone.
  loaded.SetDuration(33);
  loaded.SetSplitterType(kSplitterWav);
  loaded.GetAudioInfo().SetSampleRate(48000);
  CopyThroughStream(track, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(track));
  EXPECT_EQ(loaded.GetDuration(), 33);  // not derived again from the blocks
  EXPECT_EQ(loaded.GetSplitterType(), kSplitterWav);
  EXPECT_EQ(loaded.GetAudioInfo().GetSampleRate(), 48000u);
  EXPECT_TRUE(loaded.GetChecked());

  CAudioCdReader reader;
  reader.GetAudioCdTrack().SetTrackNumber(2);
  reader.GetOutputFile().SetFilePath("Track03.wav");
  // A reader's record is its own header followed by the full records of track and output file,
  // headers included.
  EXPECT_EQ(MaskedText(reader), "U:0 U:<id> U:2000 " + MaskedText(reader.GetAudioCdTrack()) + " " +
                                    MaskedText(reader.GetOutputFile()));
  const std::unique_ptr<CAudioCdReader> loadedReader = LoadedCopy(reader);
  EXPECT_EQ(MaskedRecord(*loadedReader), MaskedRecord(reader));
}

TEST(CAudioCdRecordsTest, LoadedOutputNameStaysInsideTheOutputFolder) {
  CAudioCdReader reader;
  reader.GetOutputFile().SetFilePath("../../Track01.wav");
  EXPECT_EQ(LoadedCopy(reader)->GetOutputFile().GetFilePath(), "Track01.wav");
}

TEST(CAudioCdRecordsTest, TrackCodeCreatesTheCaptureDetectionWhichRegistersFirst) {
  // Creating by code picks the first class registered for it, which is why the result is an audio
  // source and not an audio input. The track's own metaclass still creates a track.
  std::unique_ptr<CPersistObject> created(CMetaClassController::CreateOne(CAudioCdTrack::kType));
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsInstanceOf(CAudioSource::kType));
  EXPECT_FALSE(created->IsInstanceOf(CAudioInput::kType));
  EXPECT_NE(dynamic_cast<CAudioCaptureDetection*>(created.get()), nullptr);

  std::unique_ptr<CPersistObject> track(CAudioCdTrack::sMetaClass.CreateOne());
  ASSERT_NE(dynamic_cast<CAudioCdTrack*>(track.get()), nullptr);
  for (LONG code : {CAudioCdTrack::kType, CAudioInput::kType, CMediaInfo::kType})
    EXPECT_TRUE(track->IsInstanceOf(code)) << code;
  for (LONG code : {CAudioSource::kType, CVideoInput::kType, CAudioCdReader::kType})
    EXPECT_FALSE(track->IsInstanceOf(code)) << code;
}

TEST(CAudioCdRecordsTest, BatchHoldsTheTracksItIsGiven) {
  CAudioCdBatch batch;
  EXPECT_EQ(batch.GetVideoType().GetSplitterType(), kSplitterWav);
  EXPECT_EQ(batch.GetAudioType().GetAudioCodec().GetAudioType(), kAudioPcm);

  // Listens to the list, not the batch, since adding and removing are announced there.
  CNoticeRecorder recorder(*batch.GetTracks());
  CAudioCdReader* first = MakeTrack(0, 100, "Track01.wav");
  CAudioCdReader* second = MakeTrack(1, 200, "Track02.wav");
  batch.AddTrack(first);
  batch.AddTrack(second);
  // Null is ignored: the count stays 2 and the list records just two additions.
  batch.AddTrack(nullptr);
  EXPECT_EQ(batch.GetTrackCount(), 2);
  EXPECT_EQ(batch.GetTrack(1), second);
  EXPECT_EQ(batch.GetTrack(2), nullptr);
  EXPECT_EQ(batch.GetTrack(-1), nullptr);
  EXPECT_EQ(batch.GetTrackIndex(first), 0);
  batch.RemoveTrack(first);
  std::unique_ptr<CAudioCdReader> owned(first);  // removed, so ours again
  EXPECT_EQ(batch.GetTrackIndex(first), -1);
  EXPECT_EQ(recorder.Codes(),
            (std::vector<LONG>{kListItemAddedCode, kListItemAddedCode, kListItemRemovedCode}));
}

TEST(CAudioCdRecordsTest, BatchRecordIsTheWriterPartAndALoadKeepsTheTracks) {
  CAudioCdBatch saved;
  saved.GetOutputFile().SetFilePath("/music/rip/");
  saved.GetVideoType().SetSplitterType(kSplitterOgg);
  saved.GetAudioType().GetAudioCodec().SetBitrate(160000);
  saved.AddTrack(MakeTrack(0, 100, "Track01.ogg"));
  // Assigning the batch to a plain writer copies the writer part alone, and equal records show
  // that the batch stores nothing more.
  CAudioWriter writer;
  writer = saved;
  EXPECT_EQ(MaskedRecord(saved), MaskedRecord(writer));

  CAudioCdBatch loaded;
  // The track is in place before the load, which must neither remove it nor add the saved batch's
  // track.
  CAudioCdReader* kept = MakeTrack(5, 300, "Track06.wav");
  loaded.AddTrack(kept);
  const std::unique_ptr<CAudioCdBatch> reloaded = LoadedCopy(saved);
  CopyThroughStream(saved, loaded);
  EXPECT_EQ(loaded.GetOutputFile().GetFilePath(), "/music/rip/");
  EXPECT_EQ(loaded.GetVideoType().GetSplitterType(), kSplitterOgg);
  EXPECT_EQ(loaded.GetAudioType().GetAudioCodec().GetBitrate(), 160000u);
  ASSERT_EQ(loaded.GetTrackCount(), 1);
  EXPECT_EQ(loaded.GetTrack(0), kept);
  EXPECT_EQ(reloaded->GetTrackCount(), 0);
}

TEST(CAudioCdRecordsTest, CopiesOfABatchTakeClonesOfItsTracks) {
  CAudioCdBatch original;
  original.GetOutputFile().SetFilePath("/music/rip/");
  original.AddTrack(MakeTrack(0, 100, "Track01.wav"));
  original.AddTrack(MakeTrack(1, 200, "Track02.wav"));

  CAudioCdBatch target;
  // This track must give way: the target ends with the original's 2 tracks, not 3.
  target.AddTrack(MakeTrack(7, 700, "Track08.wav"));
  const ULONG targetId = target.GetObjectId();
  target = original;
  EXPECT_EQ(target.GetObjectId(), targetId);
  EXPECT_EQ(target.GetOutputFile().GetFilePath(), "/music/rip/");
  ASSERT_EQ(target.GetTrackCount(), 2);
  // Different pointers but equal records: the target got clones, so the two batches do not share a
  // reader.
  EXPECT_NE(target.GetTrack(1), original.GetTrack(1));
  EXPECT_EQ(MaskedRecord(*target.GetTrack(1)), MaskedRecord(*original.GetTrack(1)));

  std::unique_ptr<CPersistObject> clone(original.Clone());
  auto& copy = static_cast<CAudioCdBatch&>(*clone);
  ASSERT_EQ(copy.GetTrackCount(), 2);
  EXPECT_EQ(copy.GetTrack(0)->GetAudioCdTrack().GetDuration(), 100 / 75.0);
  EXPECT_NE(copy.GetTrack(0), original.GetTrack(0));
}

}  // namespace
