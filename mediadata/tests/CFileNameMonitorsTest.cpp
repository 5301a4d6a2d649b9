/*
 * Tests the monitors that keep output names in step with the chosen container. A monitor is bound
 * to a batch, or to a media type and a single file, and listens to what it is bound to; it renames
 * when an item arrives or the container changes, but not on binding. For lists the name comes from
 * the input's stem or the track number, while a single file just gets a new extension. The last
 * tests cover lifetimes: observed objects that go before their monitor, and monitor copies that
 * listen independently.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "mediadata/CAudioBatch.h"
#include "mediadata/CAudioBatchFileNameMonitor.h"
#include "mediadata/CAudioCdBatchFileNameMonitor.h"
#include "mediadata/CAudioFileNameMonitor.h"
#include "mediadata/CVideoBatch.h"
#include "mediadata/CVideoBatchFileNameMonitor.h"
#include "mediadata/CVideoFileNameMonitor.h"

namespace {

// The output name is left empty, so any name found there later was put there by a monitor.
CAudioReader* MakeItem(const char* input) {
  auto* item = new CAudioReader;
  item->GetInputFile().SetFilePath(input);
  return item;
}

std::vector<std::string> OutputNames(const CMediaBatch& batch) {
  std::vector<std::string> names;
  for (int i = 0; i < batch.GetFileCount(); ++i)
    names.emplace_back(batch.GetFile(i)->GetOutputFile().GetFilePath());
  return names;
}

// The extensions expected from the video and the audio monitors for one container. "err" is the
// answer when the container has no extension for that kind of monitor.
struct SExtensionCase {
  ESplitterType container;
  const char* video;
  const char* audio;
};

TEST(CFileNameMonitorsTest, ExtensionsFollowTheContainer) {
  // MPEG-1 shows the difference between the kinds: mpg for video, mp3 for audio. The last row
  // casts -1 to get a value outside the named containers, which must end in "err" as well.
  const SExtensionCase cases[] = {
      {kSplitterAvi, "avi", "avi"},
      {kSplitterMpeg1, "mpg", "mp3"},
      {kSplitterMpeg2, "mpg", "err"},
      {kSplitterWindowsMedia, "wmv", "wma"},
      {kSplitterWav, "err", "wav"},
      {kSplitterOgg, "err", "ogg"},
      {kSplitterAuto, "err", "err"},
      {kSplitterQuickTime, "err", "err"},
      {static_cast<ESplitterType>(-1), "err", "err"},
  };
  for (const SExtensionCase& c : cases) {
    CVideoBatch batch;
    CAudioCdBatch disc;
    batch.GetVideoType().SetSplitterType(c.container);
    disc.GetVideoType().SetSplitterType(c.container);
    CVideoFileNameMonitor video;
    CAudioFileNameMonitor audio;
    CMediaFileNameMonitor plain;
    video.SetMediaInfo(&batch.GetVideoType());
    audio.SetMediaInfo(&batch.GetVideoType());
    plain.SetMediaInfo(&batch.GetVideoType());
    CVideoBatchFileNameMonitor videoList;
    CAudioBatchFileNameMonitor audioList;
    CBatchFileNameMonitor plainList;
    CAudioCdBatchFileNameMonitor discList;
    videoList.SetBatch(&batch);
    audioList.SetBatch(&batch);
    plainList.SetBatch(&batch);
    discList.SetBatch(&disc);
    EXPECT_EQ(video.GetExtension(), c.video) << c.container;
    EXPECT_EQ(videoList.GetExtension(), c.video) << c.container;
    EXPECT_EQ(audio.GetExtension(), c.audio) << c.container;
    EXPECT_EQ(audioList.GetExtension(), c.audio) << c.container;
    EXPECT_EQ(discList.GetExtension(), c.audio) << c.container;
    // The two base monitors know no extensions at all, so they answer "err" even for containers
    // the derived ones can name.
    EXPECT_EQ(plain.GetExtension(), "err") << c.container;
    EXPECT_EQ(plainList.GetExtension(), "err") << c.container;
  }
  // A monitor that was never bound has no container to ask and must still answer.
  EXPECT_EQ(CVideoFileNameMonitor().GetExtension(), "err");
  EXPECT_EQ(CAudioBatchFileNameMonitor().GetExtension(), "err");
  EXPECT_EQ(CAudioCdBatchFileNameMonitor().GetExtension(), "err");
}

struct SListNamesCase {
  ESplitterType container;
  std::vector<std::string> names;
};

TEST(CFileNameMonitorsTest, ListItemsAreNamedAfterTheirInputsInTheContainersExtension) {
  CVideoBatch batch;
  CVideoBatchFileNameMonitor monitor;
  // Bound before the items are added, because they get their names on arrival.
  monitor.SetBatch(&batch);
  batch.AddFile(MakeItem("/media/a/clip.mov"));
  batch.AddFile(MakeItem("/media/b/clip"));
  batch.AddFile(MakeItem("/media/c/film.old.MPG"));
  // A path that ends in a slash has no file name, so the output stays empty instead of becoming
  // ".avi".
  batch.AddFile(MakeItem("/media/d/"));
  // Two inputs with the same stem in different folders both become clip.avi: names are not made
  // unique. From film.old.MPG only the last extension goes.
  EXPECT_EQ(OutputNames(batch),
            (std::vector<std::string>{"clip.avi", "clip.avi", "film.old.avi", ""}));

  const SListNamesCase cases[] = {
      {kSplitterWindowsMedia, {"clip.wmv", "clip.wmv", "film.old.wmv", ""}},
      {kSplitterMpeg2, {"clip.mpg", "clip.mpg", "film.old.mpg", ""}},
      {kSplitterWav, {"clip.err", "clip.err", "film.old.err", ""}},
      {kSplitterAvi, {"clip.avi", "clip.avi", "film.old.avi", ""}},
  };
  // Each row starts from the names the row before it left, so the .err names of the WAV row have
  // to turn back into .avi.
  for (const SListNamesCase& c : cases) {
    batch.GetVideoType().SetSplitterType(c.container);
    EXPECT_EQ(OutputNames(batch), c.names) << c.container;
  }

  // An audio batch starts with the WAV container, hence song.wav without any further setting.
  CAudioBatch songs;
  CAudioBatchFileNameMonitor songMonitor;
  songMonitor.SetBatch(&songs);
  songs.AddFile(MakeItem("/music/song.flac"));
  EXPECT_EQ(OutputNames(songs), (std::vector<std::string>{"song.wav"}));
}

TEST(CFileNameMonitorsTest, LoadedItemsAreNamedAsTheyArrive) {
  CVideoBatch saved;
  CAudioReader* item = MakeItem("/media/clip.mov");
  // This name is stored with the item. Loading announces each item as added, so the monitor
  // replaces old.mpg with a name made from the input.
  item->GetOutputFile().SetFilePath("old.mpg");
  saved.AddFile(item);

  CVideoBatch loaded;
  CVideoBatchFileNameMonitor monitor;
  monitor.SetBatch(&loaded);
  CopyThroughStream(saved, loaded);
  EXPECT_EQ(OutputNames(loaded), (std::vector<std::string>{"clip.avi"}));
}

TEST(CFileNameMonitorsTest, BindingNamesNothingListensOnceAndNullStops) {
  CVideoBatch batch;
  batch.AddFile(MakeItem("/media/clip.mov"));
  CVideoBatchFileNameMonitor monitor;
  monitor.SetBatch(&batch);
  // Binding the same batch twice must not register twice, or every change would be handled double.
  // The monitor hears two broadcasters per batch, the file list and the video type.
  monitor.SetBatch(&batch);
  // The item was in the batch before the binding, so it has no name until the container changes.
  EXPECT_EQ(OutputNames(batch), (std::vector<std::string>{""}));
  EXPECT_EQ(batch.GetFiles()->GetListenerCount(), 1);
  EXPECT_EQ(batch.GetVideoType().GetListenerCount(), 1);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 2);

  batch.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(OutputNames(batch), (std::vector<std::string>{"clip.wmv"}));

  CVideoBatch other;
  // Moving to another batch lets go of the first one, whose later change to AVI therefore leaves
  // clip.wmv alone.
  monitor.SetBatch(&other);
  batch.GetVideoType().SetSplitterType(kSplitterAvi);
  EXPECT_EQ(OutputNames(batch), (std::vector<std::string>{"clip.wmv"}));
  monitor.SetBatch(nullptr);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  EXPECT_EQ(other.GetFiles()->GetListenerCount(), 0);
  EXPECT_EQ(other.GetVideoType().GetListenerCount(), 0);
}

TEST(CFileNameMonitorsTest, OnlyItemsOfTheListsClassAreNamed) {
  CVideoBatch batch;
  CVideoBatchFileNameMonitor monitor;
  monitor.SetBatch(&batch);
  // A plain file is not the reader class the batch works with. Adding it to the list directly gets
  // it past AddFile, and the monitor must skip it both on arrival and on a container change.
  auto* stranger = new CPersistFile;
  stranger->SetFilePath("/media/clip.mov");
  batch.GetFiles()->Add(stranger);  // the list owns it
  batch.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(stranger->GetFilePath(), "/media/clip.mov");
}

TEST(CFileNameMonitorsTest, SingleFileKeepsItsFolderAndNameAndTakesTheExtension) {
  CAudioType type;
  CPersistFile file;
  file.SetFilePath("/out/song.wav");
  CAudioFileNameMonitor monitor;
  monitor.SetMediaInfo(&type);
  monitor.SetFile(&file);
  EXPECT_EQ(file.GetFilePath(), "/out/song.wav");  // binding renames nothing
  type.SetSplitterType(kSplitterOgg);
  EXPECT_EQ(file.GetFilePath(), "/out/song.ogg");

  CVideoType videoType;
  CPersistFile movie;
  // The dot in the folder a.b must not be taken for the start of an extension: .wmv is appended to
  // movie.
  movie.SetFilePath("/out/a.b/movie");
  CVideoFileNameMonitor videoMonitor;
  videoMonitor.SetMediaInfo(&videoType);
  videoMonitor.SetFile(&movie);
  videoType.SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(movie.GetFilePath(), "/out/a.b/movie.wmv");

  // Neither path has a file name, so there is nothing to put an extension on.
  for (const char* unnamed : {"", "/out/"}) {
    file.SetFilePath(unnamed);
    CNoticeRecorder recorder(file);
    // Both calls really change the container in each pass, so the monitor is notified and still
    // has to leave the file untouched.
    type.SetSplitterType(kSplitterMpeg1);
    type.SetSplitterType(kSplitterWav);
    EXPECT_EQ(file.GetFilePath(), unnamed);
    EXPECT_TRUE(recorder.heard.empty()) << unnamed;
  }
  CAudioFileNameMonitor withoutFile;
  withoutFile.SetMediaInfo(&type);
  type.SetSplitterType(kSplitterOgg);  // nothing to rename, nothing happens
}

// Track numbers count from 0 and names from 1, padded to two digits: 0 gives Track01, 9 would give
// Track10 and 99 gives Track100. For 255 the sum must be formed in a type wider than the stored
// unsigned char, where it would wrap to 0 instead of reaching 256.
TEST(CFileNameMonitorsTest, DiscTracksAreNamedByTheirNumberFromOne) {
  CAudioCdBatch disc;
  CAudioCdBatchFileNameMonitor monitor;
  monitor.SetBatch(&disc);
  for (int number : {0, 1, 8, 9, 11, 98, 99, 255}) {
    auto* track = new CAudioCdReader;
    track->GetAudioCdTrack().SetTrackNumber(static_cast<unsigned char>(number));
    disc.AddTrack(track);
  }
  // Holds the disc by reference, so every call reads the names as they are at that moment.
  const auto names = [&disc] {
    std::vector<std::string> result;
    for (int i = 0; i < disc.GetTrackCount(); ++i)
      result.emplace_back(disc.GetTrack(i)->GetOutputFile().GetFilePath());
    return result;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Track01.wav", "Track02.wav", "Track09.wav",
                                               "Track10.wav", "Track12.wav", "Track99.wav",
                                               "Track100.wav", "Track256.wav"}));
  disc.GetVideoType().SetSplitterType(kSplitterOgg);
  EXPECT_EQ(names().front(), "Track01.ogg");
  EXPECT_EQ(names().back(), "Track256.ogg");
}

TEST(CFileNameMonitorsTest, MonitorsForgetObjectsThatGo) {
  CVideoBatchFileNameMonitor monitor;
  {
    // The batch ends before its monitor. Its two broadcasters must drop out of the monitor's list,
    // which is then free to be bound again.
    CVideoBatch gone;
    monitor.SetBatch(&gone);
  }
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  CVideoBatch next;
  monitor.SetBatch(&next);
  next.AddFile(MakeItem("/media/clip.mov"));
  EXPECT_EQ(OutputNames(next), (std::vector<std::string>{"clip.avi"}));

  CAudioType type;
  CAudioFileNameMonitor single;
  single.SetMediaInfo(&type);
  {
    CPersistFile file;
    single.SetFile(&file);
  }
  type.SetSplitterType(kSplitterOgg);  // the file that went is not reached
  {
    CAudioType goneType;
    single.SetMediaInfo(&goneType);
  }
  // With its media type gone, the monitor is back in the unbound state and answers "err".
  EXPECT_EQ(single.GetExtension(), "err");
  single.SetMediaInfo(&type);
  EXPECT_EQ(single.GetExtension(), "ogg");
}

TEST(CFileNameMonitorsTest, CopiesListenToTheSameObjects) {
  CVideoBatch batch;
  batch.AddFile(MakeItem("/media/clip.mov"));
  CVideoBatchFileNameMonitor original;
  original.SetBatch(&batch);
  CVideoBatchFileNameMonitor copy(original);
  // The copy registered itself with the batch, so releasing its source does not silence it.
  original.SetBatch(nullptr);
  batch.GetVideoType().SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(OutputNames(batch), (std::vector<std::string>{"clip.wmv"}));

  CVideoBatchFileNameMonitor assigned;
  assigned = copy;
  // The two listeners are copy and assigned; original has already let go.
  EXPECT_EQ(batch.GetFiles()->GetListenerCount(), 2);

  CAudioType type;
  CPersistFile file;
  file.SetFilePath("/out/a.wav");
  CAudioFileNameMonitor single;
  single.SetMediaInfo(&type);
  single.SetFile(&file);
  const CAudioFileNameMonitor singleCopy(single);
  // From here on only singleCopy hears the type, so the new name a.mp3 is its work.
  single.SetMediaInfo(nullptr);
  type.SetSplitterType(kSplitterMpeg1);
  EXPECT_EQ(file.GetFilePath(), "/out/a.mp3");
}

}  // namespace
