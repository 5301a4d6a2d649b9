// Conversion speed against the ffmpeg command: a 60 s 1280x720 MPEG-4 AVI at 25 frames a second
// with mono 44.1 kHz MP3 audio, converted to 720x480 (the picture letterboxed to 720x360 inside
// the 4:3 frame) at a constant 29.97 frames a second, MPEG-4 at quantiser 4 and 128 Kbps stereo
// MP3 in an AVI. Both sides do the same work: each decodes every frame, scales it, encodes the
// 1,799 frames of the 29.97 grid (a frame repeated where the 25 of the source leave a slot
// empty) and the audio as stereo.
// - Ours: this program's run loop with one video converter (the installed file source, AVI
//   splitter, decoders and compressors, the own scaler and pulse regulator, the AVI mux and the
//   File Writer), driven by the window core's message pump, in a process of its own. The
//   catalogue of a first start is made once before the runs, so "codecs.ini" holds what a
//   program that started before has found.
// - Theirs: the ffmpeg command with the same encoders and settings, the scale and pad filters,
//   "-fps_mode cfr" at 30000/1001 (repeated frames encoded, not left to the container) and
//   "-ac 2".
// Each side runs three times, taken in turn, with the counting library preloaded. The best wall
// time, CPU time and peak memory of each give "convert: wall R cpu R memory R against ffmpeg";
// the best time from the start of the process until the first video frame enters the encoder,
// and the most codec opens of a run, give "start: first frame R against ffmpeg; codec opens N
// against M" (ours divided by ffmpeg's; counts ours against theirs). Our output must read back
// (ffprobe) with the frame count and size of the command's, lasting its frames on the grid, or
// the benchmark fails.
//
// `convert_bench --convert <clip> <output>` is our side's process.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "BenchRuns.h"
#include "com/Runtime.h"
#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CDirectShowSystem.h"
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

// The first video stream as ffprobe reads it back: "width=..", "height=..", "duration=..",
// "nb_read_frames=..".
std::map<std::string, std::string> VideoFacts(const std::string& file) {
  std::string text;
  RunForOutput({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                "stream=nb_read_frames,width,height,duration", "-of", "default=noprint_wrappers=1", file},
               &text);
  std::map<std::string, std::string> facts;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (const auto equals = line.find('='); equals != std::string::npos)
      facts[line.substr(0, equals)] = line.substr(equals + 1);
  return facts;
}

// Our output has the command's frame count and size, and lasts its frames on the 29.97 grid.
bool SameVideo(const std::string& ours, const std::string& theirs) {
  auto our = VideoFacts(ours), their = VideoFacts(theirs);
  const double frames = std::atof(our["nb_read_frames"].c_str());
  const bool same = frames > 0 && our["nb_read_frames"] == their["nb_read_frames"] && our["width"] == their["width"] &&
                    our["height"] == their["height"] &&
                    std::fabs(std::atof(our["duration"].c_str()) - frames / kRate) < 0.001;
  if (!same)
    std::fprintf(stderr, "convert_bench: our output has %s frames of %sx%s for %s s, the command's %s of %sx%s\n",
                 our["nb_read_frames"].c_str(), our["width"].c_str(), our["height"].c_str(), our["duration"].c_str(),
                 their["nb_read_frames"].c_str(), their["width"].c_str(), their["height"].c_str());
  return same;
}

// A first start's catalogue: the probes run and "codecs.ini" is written.
bool MakeCatalogue() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return false;
  { CDirectShowSystem catalogue; }
  CoUninitialize();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--convert") == 0) return Convert(argv[2], argv[3]);
  const StBenchRegistry folder({LX_FILE_SOURCE, LX_CODECS, LX_VIDEO_FILTERS, LX_PULSE_FILTERS});
  const std::string clip = folder.File("clip.avi");
  if (!folder.Registered() || !WriteClip(clip, "1280x720") || !MakeCatalogue()) {
    std::fprintf(stderr, "convert_bench: cannot register the modules, write the clip or make the catalogue\n");
    return 1;
  }
  const std::string ours = folder.File("ours.avi"), theirs = folder.File("ffmpeg.avi");
  // The picture keeps its 16:9 inside the 4:3 frame: 720x360 with bars of 60 lines.
  const int compared = CompareCommands(
      "convert", {Self(), "--convert", clip, ours},
      {"ffmpeg", "-nostdin", "-y", "-v", "error", "-i", clip, "-vf", "scale=720:360,pad=720:480:0:60", "-r",
       "30000/1001", "-fps_mode", "cfr", "-c:v", "mpeg4", "-vtag", "XVID", "-q:v", std::to_string(kQuantiser), "-c:a",
       "libmp3lame", "-ac", "2", "-b:a", std::to_string(kAudioBitrate), theirs});
  if (compared != 0) return compared;
  return SameVideo(ours, theirs) ? 0 : 1;
}
