// Conversion speed against the ffmpeg command: a 60 s 1280x720 MPEG-4 AVI with MP3 audio
// converted to 720x480, letterboxed, at a constant 29.97 frames a second, MPEG-4 (quantiser 4)
// and 128 Kbps MP3 in an AVI: once by this program's run loop with one video converter (the
// installed splitter, decoders and compressors, the own scaler and pulse regulator, the AVI mux
// and the File Writer, driven by the window core's message pump), once by the ffmpeg command with
// the same encoders and settings. Each side is a process of its own, run three times, taken in
// turn; the best wall time, CPU time and peak memory of each give the ratios, printed as
// "convert: wall R cpu R memory R against ffmpeg" (ours divided by ffmpeg's).
//
// `convert_bench --convert <clip> <output>` is our side's process.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "BenchRuns.h"
#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "win32/Message.h"
#include "win32/Time.h"

using namespace bench;

namespace {

constexpr int kQuantiser = 4;
// The quality whose quantiser is kQuantiser: 31 - round(0.29 q).
constexpr unsigned char kQuality = 93;
constexpr ULONG kAudioBitrate = 128000;
constexpr USHORT kWidth = 720, kHeight = 480;
constexpr double kRate = 30000.0 / 1001.0;
constexpr double kSeconds = 60;

// The run loop of one item: the clip to the output.
class CConvertLoop final : public CDirectShowLoop {
 public:
  CConvertLoop(const char* clip, const char* output) : mClip(clip), mOutput(output) {}
  CDirectShowAdministrator* CreateAdministrator() override { return new CVideoConverterAdministrator; }
  bool NextItem() override { return !mStarted; }
  bool ProcessItem() override {
    mStarted = true;
    auto& converter = *static_cast<CVideoConverterAdministrator*>(GetAdministrator());
    converter.SetInputFile(mClip);
    converter.SetInputSplitterType(kSplitterAvi);
    converter.SetInputDuration(kSeconds);
    converter.SetSplitterType(kSplitterAvi);
    converter.SetFilePath(mOutput);
    converter.SetVideoCodecDisplayName("Xvid MPEG-4 Codec");
    converter.SetQuality(kQuality);
    converter.SetAudioCodecDisplayName("MPEG Layer-3");
    converter.SetSampleRate(44100);
    converter.SetChannelCount(2);
    converter.SetBitsPerSample(16);
    converter.SetAudioBitrate(kAudioBitrate);
    converter.SetWidth(kWidth);
    converter.SetHeight(kHeight);
    converter.SetFrameRate(kRate);
    converter.SetInputAspectRatio(0);  // the stream's
    converter.SetOutputAspectRatio(4.0 / 3.0);
    converter.SetScaling(kLetterBox);
    return converter.Create() && converter.Play();
  }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kGraphCompleteMessage) mDone = true;
    return CDirectShowLoop::ListenToMessage(message, p1, p2);
  }
  void FinishLoop() override { mFinished = true; }
  bool Finished() const { return mFinished; }
  bool Done() const { return mDone; }

 private:
  const char* mClip;
  const char* mOutput;
  bool mStarted = false;
  bool mDone = false;
  bool mFinished = false;
};

// Our side: the loop driven by the message pump until it finishes. The exit status: 0 when the
// item was converted.
int Convert(const char* clip, const char* output) {
  CDirectShowWindow window;
  if (!window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr)) return 2;
  CConvertLoop loop(clip, output);
  loop.SetVideoWindow(&window);
  loop.Start();
  while (!loop.Finished()) {
    DispatchPendingMessages();
    Sleep(1);
  }
  return loop.Done() ? 0 : 1;
}

std::string Self() {
  char path[PATH_MAX] = "";
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--convert") == 0) return Convert(argv[2], argv[3]);
  const StBenchRegistry folder({LX_FILE_SOURCE, LX_CODECS, LX_VIDEO_FILTERS, LX_PULSE_FILTERS});
  const std::string clip = folder.File("clip.avi");
  if (!folder.Registered() || !WriteClip(clip, "1280x720")) {
    std::fprintf(stderr, "convert_bench: cannot register the modules or write the clip\n");
    return 1;
  }
  // The picture keeps its 16:9 inside the 4:3 frame: 720x360 with bars of 60 lines.
  return CompareCommands("convert", {Self(), "--convert", clip, folder.File("ours.avi")},
                         {"ffmpeg", "-nostdin", "-y", "-v", "error", "-i", clip, "-vf",
                          "scale=720:360,pad=720:480:0:60", "-r", "30000/1001", "-c:v", "mpeg4", "-vtag", "XVID",
                          "-q:v", std::to_string(kQuantiser), "-c:a", "libmp3lame", "-b:a",
                          std::to_string(kAudioBitrate), folder.File("ffmpeg.avi")});
}
