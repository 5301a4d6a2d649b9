// The order in which the bridge sets an administrator up, overload by overload: each larger
// overload is its smaller ones in a fixed order, and a list item's output path comes last, after
// the list's own. Administrators that record every setting they are given stand in for the
// runtime's; the model's side of a probe is heard through its notifications.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mediadata/CAudioBatch.h"
#include "mediadata/CAudioCaptureSetting2.h"
#include "mediadata/CAudioCdBatch.h"
#include "mediadata/CAudioCdReader.h"
#include "mediadata/CConvertVideo.h"
#include "mediadata/CDuration.h"
#include "mediadata/CScreenRecorderSetting.h"
#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CAudioCdConverterAdministrator.h"
#include "mediaruntime/CAudioCdPlaybackAdministrator.h"
#include "mediaruntime/CAudioConverterAdministrator.h"
#include "mediaruntime/CAudioRecordingAdministrator.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CScreenCaptureAdministrator.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "mediaui/UDirectShowBridge.h"
#include "FixtureCatalogue.h"

namespace {

using Calls = std::vector<std::string>;

// Plain strings are recorded as they are. Being an exact non-template match, this overload is
// preferred to the template below.
std::string Text(const char* value) { return value; }
// The unary plus turns bool, unsigned char and plain enums into int, so a volume of 30 is recorded
// as "30" and not as a character, and true as "1". Doubles come out with six decimals, 12.5 as
// "12.500000", which the expected texts below rely on.
template <typename T>
std::string Text(T value) {
  return std::to_string(+value);
}

// One setting recorded as "Name value", then passed on to the administrator.
#define LX_RECORD(Base, Name, Type)                 \
  void Name(Type value) override {                  \
    calls.push_back(#Name " " + Text(value));       \
    Base::Name(value);                              \
  }

// The writer's settings, common to every writing administrator.
#define LX_RECORD_WRITER(Base)                                  \
  LX_RECORD(Base, SetSplitterType, ESplitterType)               \
  LX_RECORD(Base, SetAudioCodecDisplayName, const char*)        \
  LX_RECORD(Base, SetFilePath, const char*)                     \
  LX_RECORD(Base, SetUseOriginal, bool)                         \
  LX_RECORD(Base, SetSampleRate, ULONG)                         \
  LX_RECORD(Base, SetBitsPerSample, USHORT)                     \
  LX_RECORD(Base, SetChannelCount, USHORT)                      \
  LX_RECORD(Base, SetAudioBitrate, ULONG)                       \
  LX_RECORD(Base, SetProfile, const char*)                      \
  void Trim(double start, double stop) override {               \
    calls.push_back("Trim " + Text(start) + " " + Text(stop));  \
    Base::Trim(start, stop);                                    \
  }

// Each setter is logged before the base class runs, so the log has the order of the calls even if
// a base setter calls another one. The macros declare overrides, so a setter whose signature
// changes stops compiling instead of silently dropping out of the log.
class CRecordingVideoConverter final : public CVideoConverterAdministrator {
 public:
  // The generated bodies use the calls member declared at the end of the class. That works because
  // member functions are compiled as if the whole class were already known.
  LX_RECORD_WRITER(CVideoConverterAdministrator)
  LX_RECORD(CVideoConverterAdministrator, SetVideoCodecDisplayName, const char*)
  LX_RECORD(CVideoConverterAdministrator, SetUseInputSize, bool)
  LX_RECORD(CVideoConverterAdministrator, SetWidth, USHORT)
  LX_RECORD(CVideoConverterAdministrator, SetHeight, USHORT)
  LX_RECORD(CVideoConverterAdministrator, SetUseInputFrameRate, bool)
  LX_RECORD(CVideoConverterAdministrator, SetFrameRate, double)
  LX_RECORD(CVideoConverterAdministrator, SetInputAspectRatio, double)
  LX_RECORD(CVideoConverterAdministrator, SetOutputAspectRatio, double)
  LX_RECORD(CVideoConverterAdministrator, SetScaling, TVideoScaling)
  LX_RECORD(CVideoConverterAdministrator, SetQuality, unsigned char)
  LX_RECORD(CVideoConverterAdministrator, SetInputFile, const char*)
  LX_RECORD(CVideoConverterAdministrator, SetInputSplitterType, ESplitterType)
  LX_RECORD(CVideoConverterAdministrator, SetInputVideoType, EVideoType)
  LX_RECORD(CVideoConverterAdministrator, SetInputAudioType, EAudioType)
  LX_RECORD(CVideoConverterAdministrator, SetInputDuration, double)
  LX_RECORD(CVideoConverterAdministrator, SetRegulateTimecode, bool)
  LX_RECORD(CVideoConverterAdministrator, SetInputWidth, USHORT)
  LX_RECORD(CVideoConverterAdministrator, SetInputHeight, USHORT)
  LX_RECORD(CVideoConverterAdministrator, SetInputFrameRate, double)
  Calls calls;
};

// Records no video settings, so the lists expected of it hold only container, audio, profile, file
// and input calls.
class CRecordingAudioConverter final : public CAudioConverterAdministrator {
 public:
  LX_RECORD_WRITER(CAudioConverterAdministrator)
  LX_RECORD(CAudioConverterAdministrator, SetInputFile, const char*)
  LX_RECORD(CAudioConverterAdministrator, SetInputSplitterType, ESplitterType)
  LX_RECORD(CAudioConverterAdministrator, SetInputAudioType, EAudioType)
  LX_RECORD(CAudioConverterAdministrator, SetInputDuration, double)
  Calls calls;
};

// The source is a drive address and a track number instead of an input file, and only the length
// describes the input.
class CRecordingCdConverter final : public CAudioCdConverterAdministrator {
 public:
  LX_RECORD_WRITER(CAudioCdConverterAdministrator)
  LX_RECORD(CAudioCdConverterAdministrator, SetAdapterId, unsigned char)
  LX_RECORD(CAudioCdConverterAdministrator, SetScsiId, unsigned char)
  LX_RECORD(CAudioCdConverterAdministrator, SetTrackNumber, unsigned char)
  LX_RECORD(CAudioCdConverterAdministrator, SetInputDuration, double)
  Calls calls;
};

class CRecordingRecorder final : public CAudioRecordingAdministrator {
 public:
  LX_RECORD_WRITER(CAudioRecordingAdministrator)
  LX_RECORD(CAudioRecordingAdministrator, SetAudioSource, const char*)
  LX_RECORD(CAudioRecordingAdministrator, SetAudioConnector, const char*)
  void SetVolume(bool automatic, unsigned char volume) override {
    // Written out because the macro takes setters with one value only. Both values go into one
    // entry, such as "SetVolume 0 30", so a change to either shows up in the comparison.
    calls.push_back("SetVolume " + Text(automatic) + " " + Text(volume));
    CAudioRecordingAdministrator::SetVolume(automatic, volume);
  }
  Calls calls;
};

class CRecordingScreenRecorder final : public CScreenCaptureAdministrator {
 public:
  LX_RECORD_WRITER(CScreenCaptureAdministrator)
  LX_RECORD(CScreenCaptureAdministrator, SetVideoCodecDisplayName, const char*)
  LX_RECORD(CScreenCaptureAdministrator, SetUseInputSize, bool)
  LX_RECORD(CScreenCaptureAdministrator, SetWidth, USHORT)
  LX_RECORD(CScreenCaptureAdministrator, SetHeight, USHORT)
  LX_RECORD(CScreenCaptureAdministrator, SetUseInputFrameRate, bool)
  LX_RECORD(CScreenCaptureAdministrator, SetFrameRate, double)
  LX_RECORD(CScreenCaptureAdministrator, SetOutputAspectRatio, double)
  LX_RECORD(CScreenCaptureAdministrator, SetScaling, TVideoScaling)
  LX_RECORD(CScreenCaptureAdministrator, SetQuality, unsigned char)
  LX_RECORD(CScreenCaptureAdministrator, SetCapture, EScreenCapture)
  LX_RECORD(CScreenCaptureAdministrator, SetCaptureX, unsigned short)
  LX_RECORD(CScreenCaptureAdministrator, SetCaptureY, unsigned short)
  LX_RECORD(CScreenCaptureAdministrator, SetCaptureWidth, unsigned short)
  LX_RECORD(CScreenCaptureAdministrator, SetCaptureHeight, unsigned short)
  LX_RECORD(CScreenCaptureAdministrator, SetCaptureCursor, bool)
  LX_RECORD(CScreenCaptureAdministrator, SetCaptureAudio, bool)
  LX_RECORD(CScreenCaptureAdministrator, SetBlockSize, unsigned short)
  LX_RECORD(CScreenCaptureAdministrator, SetAudioSource, const char*)
  LX_RECORD(CScreenCaptureAdministrator, SetAudioConnector, const char*)
  void SetWindow(HWND window) override {
    // A handle differs from run to run, so only its presence is recorded.
    calls.push_back(window ? "SetWindow a window" : "SetWindow none");
    CScreenCaptureAdministrator::SetWindow(window);
  }
  void SetVolume(bool automatic, unsigned char volume) override {
    calls.push_back("SetVolume " + Text(automatic) + " " + Text(volume));
    CScreenCaptureAdministrator::SetVolume(automatic, volume);
  }
  Calls calls;
};

// Only the track number is recorded; other settings made on the player would not show up in the
// log.
class CRecordingCdPlayer final : public CAudioCdPlaybackAdministrator {
 public:
  LX_RECORD(CAudioCdPlaybackAdministrator, SetTrackNumber, unsigned char)
  Calls calls;
};

class CRecordingPlayer final : public CFilePlaybackAdministrator {
 public:
  LX_RECORD(CFilePlaybackAdministrator, SetFilePath, const char*)
  LX_RECORD(CFilePlaybackAdministrator, SetSplitterType, ESplitterType)
  LX_RECORD(CFilePlaybackAdministrator, SetVideoType, EVideoType)
  LX_RECORD(CFilePlaybackAdministrator, SetAudioType, EAudioType)
  Calls calls;
};

// The settings of a list (or job), each field distinct.
void Settle(CAudioWriter& list) {
  // Audio lists are filled through the video type as well. The audio overloads then read the same
  // container, codec and profile, which is why the video and audio lists below can share one
  // expected audio part.
  CVideoType& type = list.GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  CAudioCodec& audio = type.GetAudioCodec();
  audio.SetDisplayName("MPEG Layer-3");
  // Keeping the source's format reaches the administrator as "SetUseOriginal 1". The rate,
  // channels and bits are still passed on, so the administrator has both.
  audio.SetKeepInfo(true);
  audio.SetSampleRate(48000);
  audio.SetChannelCount(1);
  audio.SetBitsPerSample(8);
  audio.SetBitrate(192000);
  type.GetWmCodec().SetProfile("Profile");
  type.GetVideoCodec().SetDisplayName("MJPEG Compressor");
  type.GetVideoCodec().SetQuality(80);
  CVideoOutput& output = type.GetVideoOutput();
  // Keeping the input size is not set here. The expected "SetUseInputSize 0" rests on the default
  // of the lists, and the screen recorder case has to switch it off itself.
  output.SetWidth(352);
  output.SetHeight(288);
  output.SetKeepFrameRate(true);
  output.SetFrameRate(12.5);
  output.SetAspectRatio(2);
  output.SetScaling(kPanScan);
  output.SetRegulateTimecode(false);
  list.GetOutputFile().SetFilePath("/out/");
}

// Fills in what a probe would find out about an input. The container differs from the one in
// Settle, 2 against 1 in the log, so input and output settings cannot be mixed up unnoticed.
void Describe(CVideoInput& input) {
  input.SetSplitterType(kSplitterMpeg1);
  input.SetDuration(42);
  input.GetAudioInfo().SetAudioType(kAudioMp3);
  CVideoInfo& video = input.GetVideoInfo();
  video.SetVideoType(kVideoMpeg1);
  video.SetWidth(640);
  video.SetHeight(480);
  video.SetFrameRate(25);
  video.SetAspectRatio(1.5);
}

// Returns a new item that the caller must own: the list cases pass it to AddFile, and the playback
// test holds it in a unique_ptr. The input path is the same for all; only the output name varies.
CAudioReader* Item(const char* outputName) {
  auto* item = new CAudioReader;
  item->GetInputFile().SetFilePath("/in/a.mpg");
  item->GetOutputFile().SetFilePath(outputName);
  Describe(item->GetVideoInput());
  return item;
}

// The calls of the smaller overloads, as the larger ones repeat them.
const Calls kAudioCodec = {"SetAudioCodecDisplayName MPEG Layer-3", "SetUseOriginal 1", "SetSampleRate 48000",
                           "SetChannelCount 1", "SetBitsPerSample 8", "SetAudioBitrate 192000"};
// Kept apart from the codec because the audio type sends it last, after all the codec calls.
const Calls kWmCodec = {"SetProfile Profile"};
const Calls kVideoCodec = {"SetVideoCodecDisplayName MJPEG Compressor", "SetQuality 80"};
// Both "use the input's" switches come before the values they govern, and the values are sent even
// when the switch is on: the frame rate 12.5 follows "SetUseInputFrameRate 1".
const Calls kVideoOutput = {"SetUseInputSize 0",     "SetWidth 352",  "SetHeight 288",
                            "SetUseInputFrameRate 1", "SetFrameRate 12.500000", "SetOutputAspectRatio 2.000000",
                            "SetScaling 1"};
// The aspect ratio comes before width, height and frame rate. The types are spelled through Text,
// so renumbering those enums would not break the list, while the container's 2 is literal.
const Calls kVideoInput = {"SetInputSplitterType 2",      "SetInputVideoType " + Text(kVideoMpeg1),
                           "SetInputAudioType " + Text(kAudioMp3), "SetInputDuration 42.000000",
                           "SetInputAspectRatio 1.500000", "SetInputWidth 640",
                           "SetInputHeight 480",           "SetInputFrameRate 25.000000"};
// The video part is left out altogether, not sent as "none": an audio converter gets the
// container, the audio type and the length.
const Calls kAudioInput = {"SetInputSplitterType 2", "SetInputAudioType " + Text(kAudioMp3), "SetInputDuration 42.000000"};

// Puts the parts end to end without sorting or dropping repeats, because a setter called twice,
// such as SetFilePath, has to be expected twice.
Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// These constants are built at start-up in the order they are written, so each has to stay below
// the ones it joins. Moved above kAudioCodec, it would read a vector that is not yet built.
const Calls kAudioType = Join({{"SetSplitterType 1"}, kAudioCodec, kWmCodec});
const Calls kVideoType = Join({kAudioType, kVideoCodec, kVideoOutput});
// For a video list the output path follows the whole video type and the timecode switch closes the
// sequence. An item's own calls are added after that.
const Calls kVideoBatch = Join({kVideoType, {"SetFilePath /out/", "SetRegulateTimecode 0"}});

// One row of the table: a name that labels a failure, a function that runs the bridge and returns
// the log, and the calls it should hold.
struct SOrderCase {
  const char* overload;
  std::function<Calls()> apply;
  Calls expected;
};

// Callers have to name both types, since the compiler cannot deduce them from lambdas passed as
// std::function.
template <class Admin, class Model>
std::function<Calls()> Applied(std::function<void(Model&)> settle,
                               std::function<void(const Model&, Admin&)> apply) {
  // Nothing runs here; the work is deferred until the returned function is called. It holds copies
  // of both steps, so it stays usable after the arguments are gone.
  return [settle, apply] {
    // Model and administrator are made anew on each call, so no setting or log entry carries over
    // from one case to another. The log is copied out before the administrator goes.
    Model model;
    settle(model);
    Admin admin;
    apply(model, admin);
    return admin.calls;
  };
}

std::function<void(CVideoBatch&)> SettledVideoList = [](CVideoBatch& list) { Settle(list); };

TEST(BridgeOrderTest, EachOverloadSetsItsFieldsInItsOrder) {
  // The table is built before the catalogue exists. That does no harm, because each row only
  // stores what to do and runs at the end of the test.
  const SOrderCase cases[] = {
      {"file", Applied<CRecordingAudioConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingAudioConverter& a) { UDirectShowBridge::Apply(l.GetOutputFile(), a); }),
       {"SetFilePath /out/"}},
      {"audio codec", Applied<CRecordingAudioConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingAudioConverter& a) { UDirectShowBridge::Apply(l.GetVideoType().GetAudioCodec(), a); }),
       kAudioCodec},
      {"video output", Applied<CRecordingVideoConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingVideoConverter& a) { UDirectShowBridge::Apply(l.GetVideoType().GetVideoOutput(), a); }),
       kVideoOutput},
      {"audio type", Applied<CRecordingAudioConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingAudioConverter& a) { UDirectShowBridge::Apply(l.GetAudioType(), a); }),
       kAudioType},
      {"video type", Applied<CRecordingVideoConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingVideoConverter& a) { UDirectShowBridge::Apply(l.GetVideoType(), a); }),
       kVideoType},
      {"writer to an audio writer", Applied<CRecordingAudioConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingAudioConverter& a) {
             // The casts pick the overload for the two base classes. Without them the arguments
             // would keep their derived types and a larger overload could be chosen. The expected
             // list ends with the path and has no timecode call.
             UDirectShowBridge::Apply(static_cast<const CAudioWriter&>(l), static_cast<CAudioWriterAdministrator&>(a));
           }),
       Join({kAudioType, {"SetFilePath /out/"}})},
      {"video list", Applied<CRecordingVideoConverter, CVideoBatch>(SettledVideoList,
           [](const CVideoBatch& l, CRecordingVideoConverter& a) { UDirectShowBridge::Apply(l, a); }),
       kVideoBatch},
      {"video list and item", Applied<CRecordingVideoConverter, CVideoBatch>(
           [](CVideoBatch& l) { Settle(l); l.AddFile(Item("a.avi")); },
           [](const CVideoBatch& l, CRecordingVideoConverter& a) { UDirectShowBridge::Apply(l, *l.GetFile(0), a); }),
       Join({kVideoBatch, {"SetInputFile /in/a.mpg"}, kVideoInput, {"SetFilePath /out/a.avi"}})},
      {"audio list and item", Applied<CRecordingAudioConverter, CAudioBatch>(
           [](CAudioBatch& l) { Settle(l); l.AddFile(Item("a.wav")); },
           [](const CAudioBatch& l, CRecordingAudioConverter& a) { UDirectShowBridge::Apply(l, *l.GetFile(0), a); }),
       Join({kAudioType, {"SetFilePath /out/", "SetInputFile /in/a.mpg"}, kAudioInput, {"SetFilePath /out/a.wav"}})},
      {"job with a range", Applied<CRecordingVideoConverter, CConvertVideo>(
           [](CConvertVideo& j) { Settle(j); j.GetInputFile().SetFilePath("/in/a.mpg"); Describe(j.GetVideoInput()); },
           [](const CConvertVideo& j, CRecordingVideoConverter& a) {
             // The limit goes in first, then the end, then the start, so that each value lies
             // within those already set: 20 within 60, and 10 before 20. The range is sent last,
             // as one Trim call with both ends.
             CDuration range;
             range.SetMax(60);
             range.SetEnd(20);
             range.SetStart(10);
             UDirectShowBridge::Apply(j, range, a);
           }),
       Join({kVideoBatch, {"SetInputFile /in/a.mpg"}, kVideoInput, {"Trim 10.000000 20.000000"}})},
      {"CD list and track", Applied<CRecordingCdConverter, CAudioCdBatch>(
           [](CAudioCdBatch& l) {
             Settle(l);
             auto* track = new CAudioCdReader;
             // Tracks count from zero, so number 3 belongs with Track04.wav. The administrator
             // gets the 3 unchanged.
             track->GetAudioCdTrack().SetTrackNumber(3);
             track->GetAudioCdTrack().SetDuration(7);
             track->GetOutputFile().SetFilePath("Track04.wav");
             l.AddTrack(track);
           },
           [](const CAudioCdBatch& l, CRecordingCdConverter& a) {
             // The drive's address is not part of the list. It has an overload of its own, called
             // before the list, and the expected log therefore opens with the adapter and the SCSI
             // id.
             UDirectShowBridge::Apply(4, 5, a);
             UDirectShowBridge::Apply(l, *l.GetTrack(0), a);
           }),
       Join({{"SetAdapterId 4", "SetScsiId 5"}, kAudioType,
             {"SetFilePath /out/", "SetTrackNumber 3", "SetInputDuration 7.000000", "SetFilePath /out/Track04.wav"}})},
      {"sound recording", Applied<CRecordingRecorder, CAudioCaptureSetting2>(
           [](CAudioCaptureSetting2& s) {
             Settle(s);
             s.GetAudioSource().SetDevice("hw:1");
             s.GetAudioSource().SetConnector("Line-in");
             // With automatic volume off, the level still travels in the same call as the switch,
             // giving "SetVolume 0 30".
             s.GetAudioSource().SetAutoVolume(false);
             s.GetAudioSource().SetVolume(30);
           },
           [](const CAudioCaptureSetting2& s, CRecordingRecorder& a) { UDirectShowBridge::Apply(s, a); }),
       Join({kAudioType, {"SetFilePath /out/", "SetAudioSource hw:1", "SetAudioConnector Line-in", "SetVolume 0 30"}})},
      {"screen recording", Applied<CRecordingScreenRecorder, CScreenRecorderSetting>(
           [](CScreenRecorderSetting& s) {
             Settle(s);
             s.GetVideoType().GetVideoOutput().SetKeepSize(false);  // a recorder's default keeps it
             // For a recording the source comes first: screen area, window, cursor, sound device
             // and volume are all sent before the output type. No window is set here, so the log
             // says "SetWindow none". The block size and a second SetUseInputFrameRate close the
             // sequence after the output path.
             CScreenInput& screen = s.GetScreenInput();
             screen.SetCapture(kCaptureRect);
             screen.SetX(10);
             screen.SetY(20);
             screen.SetWidth(300);
             screen.SetHeight(200);
             screen.SetCaptureCursor(false);
             screen.SetCaptureAudio(true);
             s.GetAudioSource().SetDevice("hw:2");
             s.GetAudioSource().SetConnector("Mic");
             s.GetAudioSource().SetAutoVolume(true);
             s.GetAudioSource().SetVolume(70);
           },
           [](const CScreenRecorderSetting& s, CRecordingScreenRecorder& a) { UDirectShowBridge::Apply(s, a); }),
       Join({{"SetCapture " + Text(kCaptureRect), "SetCaptureX 10", "SetCaptureY 20", "SetCaptureWidth 300",
              "SetCaptureHeight 200", "SetWindow none", "SetCaptureCursor 0", "SetCaptureAudio 1",
              "SetAudioSource hw:2", "SetAudioConnector Mic", "SetVolume 1 70"},
             kVideoType, {"SetFilePath /out/", "SetBlockSize 16", "SetUseInputFrameRate 1"}})},
  };
  // The block size is the chosen video encoder's, as the catalogue lists it.
  CFixtureCatalogue catalogue;
  // Two encoders with different block sizes are listed, and the chosen one is second. A bridge
  // that took the first entry would send 4 instead of 16. The bridge is not passed the catalogue,
  // so it must exist before the cases run.
  catalogue.AddVideo("Xvid MPEG-4 Codec", 4);
  catalogue.AddVideo("MJPEG Compressor", 16);
  // This is where each bridge call happens, after the encoders are listed. The checks are
  // non-fatal, so one wrong overload does not hide the others, and its name is printed.
  for (const SOrderCase& c : cases) EXPECT_EQ(c.apply(), c.expected) << c.overload;
}

TEST(BridgeOrderTest, ACdTrackToPlayIsChosenByItsNumber) {
  CAudioCdReader reader;
  reader.GetAudioCdTrack().SetTrackNumber(6);
  CRecordingCdPlayer player;
  // For playback the player is the first argument and the track the second, the other way round
  // from the converting overloads.
  UDirectShowBridge::Apply(player, reader);
  EXPECT_EQ(player.calls, Calls{"SetTrackNumber 6"});
}

TEST(BridgeOrderTest, AnItemToPlayIsOpenedByItsContainerAndTypesWithoutVideoWhenAudioOnly) {
  // No list takes this item over, so the test has to free it.
  std::unique_ptr<CAudioReader> item(Item("a.avi"));
  for (const bool audioOnly : {false, true}) {
    // A new player for each pass, since the log would otherwise hold the calls of both. With audio
    // only, the video type is still set, but to none; skipping the call could leave an earlier
    // type in force on a reused player.
    CRecordingPlayer player;
    UDirectShowBridge::Apply(*item, player, audioOnly);
    EXPECT_EQ(player.calls, (Calls{"SetFilePath /in/a.mpg", "SetSplitterType 2",
                                   "SetVideoType " + Text(audioOnly ? kVideoNone : kVideoMpeg1),
                                   "SetAudioType " + Text(kAudioMp3)}))
        << audioOnly;
  }
}

TEST(BridgeOrderTest, AnItemIsWrittenIntoTheListsFolderWhateverItsNameSays) {
  // Only the last part of the item's name counts: "../../etc/a.avi" and "sub/a.avi" both shrink to
  // "a.avi" before the folder is put in front. The name ".." leaves nothing, so the result is the
  // bare folder. An empty folder gets no separator, which keeps "a.avi" relative instead of moving
  // it to the root.
  const struct {
    const char* folder;
    const char* name;
    const char* written;
  } cases[] = {
      {"/out/", "a.avi", "/out/a.avi"},
      {"/out/", "../../etc/a.avi", "/out/a.avi"},
      {"/out/", "/tmp/a.avi", "/out/a.avi"},
      {"/out/", "sub/a.avi", "/out/a.avi"},
      {"/out/", "..", "/out/"},
      // A folder without its final separator is still the folder, not a prefix of the name.
      {"/out", "a.avi", "/out/a.avi"},
      {"/", "a.avi", "/a.avi"},
      {"", "a.avi", "a.avi"},
  };
  for (const auto& c : cases) {
    CVideoBatch list;
    Settle(list);
    // Replaces the folder that Settle has just set, so it has to come after that call.
    list.GetOutputFile().SetFilePath(c.folder);
    CPersistFile name;
    name.SetFilePath(c.name);
    // Compared as a std::string, so the text is checked and not a pointer.
    EXPECT_EQ(std::string(UDirectShowBridge::GetOutputPath(list, name)), c.written) << c.folder << " " << c.name;
  }
}

}  // namespace
