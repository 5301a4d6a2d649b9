/*
 * Tests the settings for screen, camera and sound capture and the parts they are built from: hot
 * keys, screen input, sound and video sources. The checks cover presets, notices, limits on input,
 * the stored record and copies. Records are compared as masked text, one entry per value with
 * object ids hidden, so a part's record can be placed inside the expected record of its owner.
 * Loading and copying differ: a window handle survives assignment and cloning but is not in the
 * record, so it is gone after a load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ModelFixtures.h"
#include "mediadata/CAudioCaptureDetection.h"
#include "mediadata/CAudioCaptureSetting2.h"
#include "mediadata/CScreenRecorderSetting.h"
#include "mediadata/CVideoRecorder.h"

namespace {

// A made-up handle that the tests store and compare; no window stands behind it, so it must not
// reach a window call.
HWND SomeWindow() { return reinterpret_cast<HWND>(0x1234); }

// The flags are given in the order ctl, alt, shift; a swapped pair would still compile, as all
// three are bool.
void ExpectHotKey(const CHotKey& key, bool ctl, bool alt, bool shift, unsigned char code) {
  EXPECT_EQ(key.GetCtl(), ctl);
  EXPECT_EQ(key.GetAlt(), alt);
  EXPECT_EQ(key.GetShift(), shift);
  EXPECT_EQ(key.GetKeyCode(), code);
}

TEST(CCaptureSettingsTest, ScreenRecorderStartsWithItsPresets) {
  const CScreenRecorderSetting setting;
  EXPECT_EQ(setting.GetVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(setting.GetAudioType().GetAudioCodec().GetAudioType(), kAudioPcm);
  const CVideoOutput& output = setting.GetVideoType().GetVideoOutput();
  EXPECT_EQ(output.GetFrameRate(), 5.0);
  EXPECT_TRUE(output.GetKeepSize());
  EXPECT_FALSE(output.GetKeepFrameRate());
  EXPECT_TRUE(setting.GetMinimizeWhenCapture());
  // The three keys differ in code alone; each starts with ctl and without alt or shift, unlike a
  // plain CHotKey, which starts with ctl and alt.
  ExpectHotKey(setting.GetHotKey(0), true, false, false, 13);
  ExpectHotKey(setting.GetHotKey(1), true, false, false, 35);
  ExpectHotKey(setting.GetHotKey(2), true, false, false, 32);

  const CScreenInput& screen = setting.GetScreenInput();
  EXPECT_EQ(screen.GetCapture(), kCaptureScreen);
  EXPECT_EQ(screen.GetX(), 0);
  EXPECT_EQ(screen.GetY(), 0);
  EXPECT_EQ(screen.GetWidth(), 320);
  EXPECT_EQ(screen.GetHeight(), 240);
  EXPECT_TRUE(screen.GetCaptureCursor());
  EXPECT_FALSE(screen.GetCaptureAudio());
  EXPECT_EQ(screen.GetWindow(), nullptr);
  EXPECT_TRUE(setting.GetAudioSource().GetAutoVolume());
  EXPECT_EQ(setting.GetAudioSource().GetVolume(), 50);
  EXPECT_EQ(setting.GetAudioSource().GetDevice(), "");
}

TEST(CCaptureSettingsTest, OtherSettingsStartWithTheirPresets) {
  EXPECT_EQ(CVideoRecorder().GetVideoType().GetSplitterType(), kSplitterWindowsMedia);
  const CAudioCaptureSetting2 sound;
  EXPECT_EQ(sound.GetVideoType().GetSplitterType(), kSplitterWav);
  EXPECT_EQ(sound.GetAudioType().GetAudioCodec().GetAudioType(), kAudioPcm);
  ExpectHotKey(CHotKey(), true, true, false, 27);
  EXPECT_TRUE(CVideoSource().GetCaptureAudio());
  const CAudioCaptureDetection detection;
  EXPECT_EQ(detection.GetTestStatus(), ETestStatus{});
  EXPECT_EQ(detection.GetAudioVolume(), 0);
  EXPECT_EQ(detection.GetVolume(), 50);
}

TEST(CCaptureSettingsTest, EverySetterAnnouncesItsOwnCodeOnlyOnAChange) {
  using Source = CAudioSource;
  // Every lambda must set something other than the starting value, or the setter sees no change
  // and announces nothing. Auto volume starts on, so it is switched off here; shift starts off, so
  // it is switched on.
  ExpectAnnouncedOnce<Source>("device", MakeFourCharCode("asrd"),
                              [](Source& s) { return s.SetDevice("hw:1"); });
  ExpectAnnouncedOnce<Source>("connector", MakeFourCharCode("asre"),
                              [](Source& s) { return s.SetConnector("Line In"); });
  ExpectAnnouncedOnce<Source>("auto volume", MakeFourCharCode("asrf"),
                              [](Source& s) { return s.SetAutoVolume(false); });
  ExpectAnnouncedOnce<Source>("volume", MakeFourCharCode("asrg"),
                              [](Source& s) { return s.SetVolume(70); });
  using Detection = CAudioCaptureDetection;
  // A CD track uses this same code for its track number, so a listener has to look at the sender
  // as well as the code.
  ExpectAnnouncedOnce<Detection>("test status", MakeFourCharCode("acdu"), [](Detection& d) {
    return d.SetTestStatus(static_cast<ETestStatus>(-7));
  });
  ExpectAnnouncedOnce<Detection>("audio volume", MakeFourCharCode("acdv"),
                                 [](Detection& d) { return d.SetAudioVolume(200); });
  using Video = CVideoSource;
  ExpectAnnouncedOnce<Video>("video device", MakeFourCharCode("vsrd"),
                             [](Video& v) { return v.SetDevice("/dev/video0"); });
  ExpectAnnouncedOnce<Video>("video sound", MakeFourCharCode("vsre"),
                             [](Video& v) { return v.SetCaptureAudio(false); });
  using Screen = CScreenInput;
  ExpectAnnouncedOnce<Screen>("capture", MakeFourCharCode("sccq"),
                              [](Screen& s) { return s.SetCapture(kCaptureCursor); });
  ExpectAnnouncedOnce<Screen>("x", MakeFourCharCode("sccr"), [](Screen& s) { return s.SetX(5); });
  ExpectAnnouncedOnce<Screen>("y", MakeFourCharCode("sccs"), [](Screen& s) { return s.SetY(6); });
  ExpectAnnouncedOnce<Screen>("width", MakeFourCharCode("scct"),
                              [](Screen& s) { return s.SetWidth(640); });
  ExpectAnnouncedOnce<Screen>("height", MakeFourCharCode("sccu"),
                              [](Screen& s) { return s.SetHeight(480); });
  ExpectAnnouncedOnce<Screen>("cursor", MakeFourCharCode("sccv"),
                              [](Screen& s) { return s.SetCaptureCursor(false); });
  ExpectAnnouncedOnce<Screen>("screen sound", MakeFourCharCode("sccw"),
                              [](Screen& s) { return s.SetCaptureAudio(true); });
  ExpectAnnouncedOnce<Screen>("window", MakeFourCharCode("sccx"),
                              [](Screen& s) { return s.SetWindow(SomeWindow()); });
  ExpectAnnouncedOnce<CHotKey>("ctl", MakeFourCharCode("hotl"),
                               [](CHotKey& k) { return k.SetCtl(false); });
  ExpectAnnouncedOnce<CHotKey>("alt", MakeFourCharCode("hotm"),
                               [](CHotKey& k) { return k.SetAlt(false); });
  ExpectAnnouncedOnce<CHotKey>("shift", MakeFourCharCode("hotn"),
                               [](CHotKey& k) { return k.SetShift(true); });
  ExpectAnnouncedOnce<CHotKey>("key", MakeFourCharCode("hoto"),
                               [](CHotKey& k) { return k.SetKeyCode(112); });
  using Recorder = CScreenRecorderSetting;
  ExpectAnnouncedOnce<Recorder>("minimize", MakeFourCharCode("srcr"),
                                [](Recorder& r) { return r.SetMinimizeWhenCapture(false); });
}

struct SVolumeCase {
  unsigned char given;
  unsigned char stored;
};

TEST(CCaptureSettingsTest, VolumeAbove100Becomes100) {
  // 250 and 101 lie above the limit and become 100; 100, 99 and 0 pass unchanged.
  const SVolumeCase cases[] = {{250, 100}, {101, 100}, {100, 100}, {99, 99}, {0, 0}};
  for (const SVolumeCase& c : cases) {
    CAudioSource source;
    source.SetVolume(c.given);
    EXPECT_EQ(source.GetVolume(), c.stored) << int{c.given};
  }
  CAudioSource full;
  full.SetVolume(100);
  CNoticeRecorder recorder(full);
  // 150 is limited to 100 before the comparison and then equals the present volume, so the setter
  // returns false and sends no notice.
  EXPECT_FALSE(full.SetVolume(150));
  EXPECT_TRUE(recorder.heard.empty());
}

TEST(CCaptureSettingsTest, NamesWithLineBreaksAreRefused) {
  CAudioSource source;
  source.SetDevice("hw:0");
  EXPECT_FALSE(source.SetDevice("hw:0\nx"));
  // The name is refused as a whole, not cut at the break: the connector stays empty instead of
  // becoming Mic.
  EXPECT_FALSE(source.SetConnector("Mic\r"));
  CVideoSource video;
  EXPECT_FALSE(video.SetDevice("cam\n"));
  EXPECT_EQ(source.GetDevice(), "hw:0");
  EXPECT_EQ(source.GetConnector(), "");
  EXPECT_EQ(video.GetDevice(), "");
}

TEST(CCaptureSettingsTest, ScreenInputRecordHoldsEverythingButTheWindow) {
  CScreenInput screen;
  screen.SetCapture(kCaptureWindow);
  screen.SetX(10);
  screen.SetY(20);
  screen.SetWidth(800);
  screen.SetHeight(600);
  screen.SetCaptureCursor(false);
  screen.SetCaptureAudio(true);
  screen.SetWindow(SomeWindow());
  // After the header come the capture kind as a 32-bit value, 101, then x 10, y 20, width 800 and
  // height 600 as W entries, cursor 0 and sound 1. No entry stands for the window.
  EXPECT_EQ(MaskedText(screen), "U:0 U:<id> U:2000 L:101 W:10 W:20 W:800 W:600 B:0 B:1");

  CScreenInput loaded;
  CopyThroughStream(screen, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(screen));
  EXPECT_FALSE(loaded.GetCaptureCursor());
  EXPECT_TRUE(loaded.GetCaptureAudio());
  // The loaded input has no window, so code that loads a window capture has to set one again.
  EXPECT_EQ(loaded.GetWindow(), nullptr);

  CScreenInput assigned;
  // Assignment copies in memory and so takes the handle along.
  assigned = screen;
  EXPECT_EQ(assigned.GetWindow(), SomeWindow());
}

// The setting's record, built from the records of its parts in their order.
std::vector<std::string> PartsRecord(const CAudioWriter& writer,
                                     const std::vector<const CPersistObject*>& members) {
  // A plain object's record supplies the header, three values with the id masked, that opens the
  // setting's own record.
  std::vector<std::string> record = MaskedRecord(CPersistObject());
  // The casts give both entries one pointer type, without which the braced list could not be
  // deduced.
  for (const CPersistObject* part : {static_cast<const CPersistObject*>(&writer.GetVideoType()),
                                     static_cast<const CPersistObject*>(&writer.GetOutputFile())})
    for (const std::string& value : MaskedRecord(*part)) record.push_back(value);
  for (const CPersistObject* member : members)
    for (const std::string& value : MaskedRecord(*member)) record.push_back(value);
  return record;
}

TEST(CCaptureSettingsTest, ScreenRecorderRecordIsTheWriterTheMembersAndThenTheFlag) {
  CScreenRecorderSetting setting;
  // Changed values spread over the parts make a swap or a missed load visible; hot keys 1 and 2
  // change in different fields.
  setting.GetOutputFile().SetFilePath("/rec/screen.avi");
  setting.GetVideoType().GetVideoOutput().SetFrameRate(12);
  setting.GetScreenInput().SetCapture(kCaptureRect);
  setting.GetScreenInput().SetWidth(1024);
  setting.GetAudioSource().SetDevice("hw:2");
  setting.GetAudioSource().SetAutoVolume(false);
  setting.GetHotKey(1).SetShift(true);
  setting.GetHotKey(2).SetKeyCode(120);
  setting.SetMinimizeWhenCapture(false);

  std::vector<std::string> expected =
      PartsRecord(setting, {&setting.GetScreenInput(), &setting.GetAudioSource(),
                            &setting.GetHotKey(0), &setting.GetHotKey(1), &setting.GetHotKey(2)});
  // The minimize flag is the setting's own value and comes last, after the five member records.
  expected.push_back("B:0");
  EXPECT_EQ(MaskedRecord(setting), expected);

  const std::unique_ptr<CScreenRecorderSetting> loaded = LoadedCopy(setting);
  EXPECT_EQ(MaskedRecord(*loaded), expected);
  EXPECT_FALSE(loaded->GetMinimizeWhenCapture());
  ExpectHotKey(loaded->GetHotKey(1), true, false, true, 35);
  EXPECT_EQ(loaded->GetHotKey(2).GetKeyCode(), 120);
}

TEST(CCaptureSettingsTest, RecorderRecordsLoadBackWhatWasSaved) {
  CVideoRecorder video;
  video.GetOutputFile().SetFilePath("/rec/cam.wmv");
  video.GetVideoType().GetWmCodec().SetProfile("Video for broadband");
  video.GetVideoSource().SetDevice("/dev/video1");
  video.GetVideoSource().SetCaptureAudio(false);
  video.GetAudioSource().SetDevice("hw:1");
  video.GetAudioSource().SetConnector("Mic");
  video.GetAudioSource().SetVolume(80);
  EXPECT_EQ(MaskedRecord(video),
            PartsRecord(video, {&video.GetVideoSource(), &video.GetAudioSource()}));
  const std::unique_ptr<CVideoRecorder> loadedVideo = LoadedCopy(video);
  EXPECT_EQ(MaskedRecord(*loadedVideo), MaskedRecord(video));
  EXPECT_EQ(loadedVideo->GetAudioSource().GetConnector(), "Mic");
  EXPECT_EQ(loadedVideo->GetVideoSource().GetDevice(), "/dev/video1");

  CAudioCaptureSetting2 sound;
  sound.GetOutputFile().SetFilePath("/rec/voice.wav");
  sound.GetAudioSource().SetConnector("Line");
  EXPECT_EQ(MaskedRecord(sound), PartsRecord(sound, {&sound.GetAudioSource()}));
  EXPECT_EQ(MaskedRecord(*LoadedCopy(sound)), MaskedRecord(sound));

  CAudioCaptureDetection detection;
  detection.SetDevice("hw:3");
  detection.SetTestStatus(static_cast<ETestStatus>(3));
  detection.SetAudioVolume(77);
  // The sound source's four values come first: device, empty connector, auto volume 1 and volume
  // 50. The detection's own status 3 and audio volume 77 follow them.
  EXPECT_EQ(MaskedText(detection), "U:0 U:<id> U:2000 T:hw:3 T: B:1 C:50 L:3 C:77");
  EXPECT_EQ(MaskedRecord(*LoadedCopy(detection)), MaskedRecord(detection));
}

TEST(CCaptureSettingsTest, OldSoundSourceRecordEndsAfterTheConnector) {
  // One stream holds two old records back to back. If the first load read past its connector, it
  // would eat into the second record's header and the checks on the detection would fail.
  CPersistStorage stream;
  SaveHeader(stream, 1001);
  stream.Save("hw:0");
  stream.Save("Line In");
  SaveHeader(stream, 1001);  // a test's source, old as well
  stream.Save("hw:1");
  stream.Save("Mic");
  // Status and audio volume belong to the detection, so they follow straight after the old source
  // part; auto volume and volume are absent.
  stream.Save(LONG{2});
  stream.Save(static_cast<unsigned char>(90));

  CAudioSource source;
  // Both are moved away from their starting values, so that finding true and 50 afterwards proves
  // a reset, not a leftover.
  source.SetAutoVolume(false);
  source.SetVolume(20);
  source.Load(stream);
  EXPECT_EQ(source.GetDevice(), "hw:0");
  EXPECT_EQ(source.GetConnector(), "Line In");
  EXPECT_TRUE(source.GetAutoVolume());  // as cleaned for the load
  EXPECT_EQ(source.GetVolume(), 50);
  // The object has the current version after the load, although the record said 1001.
  EXPECT_EQ(source.GetVersion(), CPersistObject::kVersion);

  CAudioCaptureDetection detection;
  detection.SetVolume(10);
  detection.Load(stream);
  EXPECT_EQ(detection.GetConnector(), "Mic");
  EXPECT_EQ(detection.GetVolume(), 50);
  EXPECT_EQ(detection.GetTestStatus(), static_cast<ETestStatus>(2));
  EXPECT_EQ(detection.GetAudioVolume(), 90);
  EXPECT_FALSE(stream.HasFailed());
}

TEST(CCaptureSettingsTest, CopiesTakeEveryValueAndKeepTheirIdentity) {
  CScreenRecorderSetting original;
  original.GetScreenInput().SetWindow(SomeWindow());
  original.GetScreenInput().SetCapture(kCaptureWindow);
  original.GetHotKey(0).SetKeyCode(65);
  original.GetAudioSource().SetVolume(10);
  original.SetMinimizeWhenCapture(false);

  std::unique_ptr<CPersistObject> clone(original.Clone());
  // The type is asserted first because the static_cast below does no check of its own.
  ASSERT_EQ(clone->GetObjectType(), CScreenRecorderSetting::kType);
  auto& copy = static_cast<CScreenRecorderSetting&>(*clone);
  // Ids are masked in both records, so equal text does not mean equal ids; the clone's hot key has
  // one of its own, as checked below.
  EXPECT_EQ(MaskedRecord(copy), MaskedRecord(original));
  EXPECT_EQ(copy.GetScreenInput().GetWindow(), SomeWindow());
  EXPECT_NE(copy.GetHotKey(0).GetObjectId(), original.GetHotKey(0).GetObjectId());

  CScreenRecorderSetting target;
  const ULONG hotKeyId = target.GetHotKey(0).GetObjectId();
  CNoticeRecorder recorder(target, target.GetHotKey(0), target.GetScreenInput());
  target = original;
  EXPECT_EQ(MaskedRecord(target), MaskedRecord(original));
  EXPECT_EQ(target.GetHotKey(0).GetKeyCode(), 65);
  EXPECT_EQ(target.GetHotKey(0).GetObjectId(), hotKeyId);
  EXPECT_EQ(target.GetScreenInput().GetWindow(), SomeWindow());
  // Assignment is silent: listeners hear nothing although values changed, so code that shows them
  // must refresh after it.
  EXPECT_TRUE(recorder.heard.empty());
}

TEST(CCaptureSettingsTest, HotKeysAreOnlyTheThree) {
  CScreenRecorderSetting setting;
  // An index outside 0 to 2 throws, whereas a batch answers a bad track index with null.
  EXPECT_THROW(setting.GetHotKey(3), std::out_of_range);
  EXPECT_THROW(setting.GetHotKey(-1), std::out_of_range);
}

}  // namespace
