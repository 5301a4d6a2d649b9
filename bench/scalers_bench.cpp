// Frame conversion by the engine's converter against libswscale's nearest-neighbour scaler
// (SWS_POINT, the same kernel) on the same frames, one thread each. Both set up before the timing:
// the converter builds its scalers and blacks its borders on the first Convert, swscale gets its
// context up front and writes into the picture rectangle of a frame that already holds the bars.
//
// Before timing, every case compares the two outputs: byte for byte where both are exact by design,
// within the rounding difference of the two colour conversions where only that differs, and not at
// all where the two sample at different positions (reductions: swscale samples pixel centres).
// The program ends with one line per case and the smallest speed-up over all cases.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "enginebase/CAutoVideoConverter.h"
#include "enginebase/UColorSpace.h"

namespace {

struct SFormat {
  EColorFormat color;
  USHORT width, height;
  bool bottomUp;
};

constexpr int kNotCompared = -1;

struct SCase {
  const char* name;
  SFormat input;
  SFormat output;
  double inputRatio, outputRatio;  // equal ratios scale to fit
  int tolerance;                   // largest difference of a byte allowed; kNotCompared
};

constexpr double k43 = 4.0 / 3, k169 = 16.0 / 9;

// Largest differences seen between the two colour conversions: the formulas' rounding differs by
// one either way, and swscale's YUV to RGB reaches full white where the engine's gives 254.
constexpr int kRgbToYuv = 1;
constexpr int kYuvToRgb = 3;

const std::vector<SCase> kCases = {
    {"yuy2 720x480 -> rgb24 bottom-up 720x480", {kYuy2, 720, 480, false}, {kRgb24, 720, 480, true}, k43, k43,
     kYuvToRgb},
    {"yv12 720x480 -> rgb24 bottom-up 720x480", {kYv12, 720, 480, false}, {kRgb24, 720, 480, true}, k43, k43,
     kYuvToRgb},
    {"yuy2 1280x720 -> rgb24 bottom-up 720x480", {kYuy2, 1280, 720, false}, {kRgb24, 720, 480, true}, k43, k43,
     kNotCompared},
    {"yv12 1280x720 -> rgb24 bottom-up 720x480", {kYv12, 1280, 720, false}, {kRgb24, 720, 480, true}, k43, k43,
     kNotCompared},
    {"rgb24 bottom-up 720x480 -> yv12 720x480", {kRgb24, 720, 480, true}, {kYv12, 720, 480, false}, k43, k43,
     kRgbToYuv},
    {"rgb24 bottom-up 720x480 -> yuy2 720x480", {kRgb24, 720, 480, true}, {kYuy2, 720, 480, false}, k43, k43,
     kRgbToYuv},
    {"yuy2 176x144 -> rgb24 bottom-up 352x288", {kYuy2, 176, 144, false}, {kRgb24, 352, 288, true}, k43, k43,
     kYuvToRgb},
    {"letterbox 16:9 yv12 720x480 -> 4:3 rgb24 bottom-up 720x480", {kYv12, 720, 480, false},
     {kRgb24, 720, 480, true}, k169, k43, kNotCompared},
    {"rgb32 720x480 -> rgb24 720x480", {kRgb32, 720, 480, false}, {kRgb24, 720, 480, false}, k43, k43, 0},
    // The pair a conversion of HD video to DVD-size MPEG-4 uses: 4:2:0 planes both sides.
    {"letterbox 16:9 yv12 1280x720 -> 4:3 yv12 720x480", {kYv12, 1280, 720, false}, {kYv12, 720, 480, false}, k169,
     k43, kNotCompared},
};

AVPixelFormat PixelFormat(EColorFormat color) {
  switch (color) {
    case kRgb24: return AV_PIX_FMT_BGR24;
    case kRgb32: return AV_PIX_FMT_BGR0;
    case kYuy2: return AV_PIX_FMT_YUYV422;
    case kYv12: return AV_PIX_FMT_YUV420P;  // with its chroma planes the other way round
    default: std::fprintf(stderr, "no swscale format for %d\n", static_cast<int>(color)); std::exit(1);
  }
}

struct SRect {
  int x, y, width, height;
};

// Pointers and strides of the rectangle (picture coordinates) of a frame in the engine's layout.
struct SPlanes {
  uint8_t* data[4] = {};
  int stride[4] = {};
};

SPlanes Planes(const SFormat& f, unsigned char* base, const SRect& r) {
  SPlanes p;
  switch (f.color) {
    case kRgb24: {
      const int line = (3 * f.width + 3) & ~3;
      const int row = f.bottomUp ? f.height - 1 - r.y : r.y;  // bottom-up: the rectangle's top line is
      p.data[0] = base + std::ptrdiff_t{line} * row + 3 * r.x;  // stored last, so read it backwards
      p.stride[0] = f.bottomUp ? -line : line;
      break;
    }
    case kRgb32:
      p.data[0] = base + std::ptrdiff_t{4} * f.width * r.y + 4 * r.x;
      p.stride[0] = 4 * f.width;
      break;
    case kYuy2:
      p.data[0] = base + std::ptrdiff_t{2} * f.width * r.y + 2 * r.x;
      p.stride[0] = 2 * f.width;
      break;
    case kYv12: {
      const std::ptrdiff_t luma = std::ptrdiff_t{f.width} * f.height;
      const std::ptrdiff_t chroma = std::ptrdiff_t{f.width / 2} * (r.y / 2) + r.x / 2;
      p.data[0] = base + std::ptrdiff_t{f.width} * r.y + r.x;
      p.data[1] = base + luma * 5 / 4 + chroma;  // U follows V
      p.data[2] = base + luma + chroma;
      p.stride[0] = f.width;
      p.stride[1] = p.stride[2] = f.width / 2;
      break;
    }
    default: break;
  }
  return p;
}

BYTE Clamp(int v, int low, int high) { return static_cast<BYTE>(std::clamp(v, low, high)); }

// A picture of random colours, one per 2 x 2 block, with the luma varying per pixel in YUV frames: where
// swscale would average chroma (pairs of pixels, pairs of lines) the samples it averages are equal.
std::vector<unsigned char> MakeFrame(const SFormat& f, unsigned seed) {
  std::vector<unsigned char> frame(CVideoConverter::GetBufferSize(f.color, f.width, f.height));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255), jitter(-6, 6);
  const SPlanes p = Planes(f, frame.data(), {0, 0, f.width, f.height});
  for (int by = 0; by < f.height; by += 2) {
    for (int bx = 0; bx < f.width; bx += 2) {
      const BYTE r = static_cast<BYTE>(byte(random)), g = static_cast<BYTE>(byte(random)),
                 b = static_cast<BYTE>(byte(random));
      const BYTE y = UColorSpace::RGBtoY(r, g, b), u = UColorSpace::RGBtoCb(r, g, b), v = UColorSpace::RGBtoCr(r, g, b);
      for (int y2 = by; y2 < by + 2; ++y2) {
        for (int x2 = bx; x2 < bx + 2; ++x2) {
          const BYTE luma = Clamp(y + jitter(random), 16, 235);
          if (f.color == kRgb24 || f.color == kRgb32) {
            const int bytes = f.color == kRgb24 ? 3 : 4;
            uint8_t* px = p.data[0] + std::ptrdiff_t{p.stride[0]} * y2 + bytes * x2;
            px[0] = b, px[1] = g, px[2] = r;
          } else if (f.color == kYuy2) {
            uint8_t* pair = p.data[0] + std::ptrdiff_t{p.stride[0]} * y2 + 4 * (x2 / 2);
            pair[2 * (x2 % 2)] = luma, pair[1] = u, pair[3] = v;
          } else {
            p.data[0][std::ptrdiff_t{p.stride[0]} * y2 + x2] = luma;
            p.data[1][std::ptrdiff_t{p.stride[1]} * (y2 / 2) + x2 / 2] = u;
            p.data[2][std::ptrdiff_t{p.stride[2]} * (y2 / 2) + x2 / 2] = v;
          }
        }
      }
    }
  }
  return frame;
}

// One case: its input frame, the two converters and an output frame for each.
class CCaseRun {
 public:
  explicit CCaseRun(const SCase& c) : mCase(c), mInput(MakeFrame(c.input, 1234)) {
    mConverter.SetInputFormat(c.input.color, c.input.width, c.input.height);
    mConverter.SetInputTopDown(!c.input.bottomUp);
    mConverter.SetOutputFormat(c.output.color, c.output.width, c.output.height);
    mConverter.SetOutputTopDown(!c.output.bottomUp);
    mConverter.SetInputAspectRatio(c.inputRatio);
    mConverter.SetOutputAspectRatio(c.outputRatio);
    mOurs.assign(mConverter.GetOutputBufferSize(), 0);
    ConvertOurs();  // builds the scalers and blacks the bars
    mTheirs = mOurs;
    const SRect picture{mConverter.GetOutputX(), mConverter.GetOutputY(), mConverter.GetOutputWidth(),
                        mConverter.GetOutputHeight()};
    mSource = Planes(c.input, mInput.data(), {0, 0, c.input.width, c.input.height});
    mTarget = Planes(c.output, mTheirs.data(), picture);
    mContext = sws_getContext(c.input.width, c.input.height, PixelFormat(c.input.color), picture.width,
                              picture.height, PixelFormat(c.output.color), SWS_POINT, nullptr, nullptr, nullptr);
    if (!mContext) {
      std::fprintf(stderr, "%s: swscale has no context for this case\n", c.name);
      std::exit(1);
    }
    ConvertTheirs();
  }
  ~CCaseRun() { sws_freeContext(mContext); }
  CCaseRun(const CCaseRun&) = delete;
  CCaseRun& operator=(const CCaseRun&) = delete;

  void ConvertOurs() { mConverter.Convert(mInput.data(), mOurs.data(), 0); }
  void ConvertTheirs() {
    sws_scale(mContext, mSource.data, mSource.stride, 0, mCase.input.height, mTarget.data, mTarget.stride);
  }

  // False, with a message, when the outputs differ by more than the case allows.
  bool Compare() const {
    if (mCase.tolerance == kNotCompared) return true;
    int largest = 0;
    for (std::size_t i = 0; i < mOurs.size(); ++i) largest = std::max(largest, std::abs(mOurs[i] - mTheirs[i]));
    if (largest <= mCase.tolerance) return true;
    std::fprintf(stderr, "%s: outputs differ by up to %d, more than %d\n", mCase.name, largest, mCase.tolerance);
    return false;
  }

 private:
  const SCase& mCase;
  std::vector<unsigned char> mInput;
  CAutoVideoConverter mConverter;
  std::vector<unsigned char> mOurs, mTheirs;
  SPlanes mSource, mTarget;
  SwsContext* mContext = nullptr;
};

// Keeps the median CPU time per frame of every benchmark while the console shows them as usual.
class CCollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: the lines also go to logs.
  CCollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        mNanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& GetNanoseconds() const { return mNanoseconds; }

 private:
  std::map<std::string, double> mNanoseconds;
};

void Register(const std::string& name, CCaseRun* run, void (CCaseRun::*convert)()) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [run, convert](benchmark::State& state) {
                                 for (auto _ : state) {
                                   (run->*convert)();
                                   benchmark::ClobberMemory();
                                 }
                               })
      ->Unit(benchmark::kNanosecond)
      ->MinTime(0.2)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<CCaseRun>> runs;
  bool same = true;
  for (const SCase& c : kCases) {
    runs.push_back(std::make_unique<CCaseRun>(c));
    same = runs.back()->Compare() && same;
    Register(std::string("ours/") + c.name, runs.back().get(), &CCaseRun::ConvertOurs);
    Register(std::string("swscale/") + c.name, runs.back().get(), &CCaseRun::ConvertTheirs);
  }
  if (!same) return 1;

  CCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const std::map<std::string, double>& ns = reporter.GetNanoseconds();
  double slowest = 0;
  bool any = false;
  for (const SCase& c : kCases) {
    const auto ours = ns.find(std::string("ours/") + c.name), theirs = ns.find(std::string("swscale/") + c.name);
    if (ours == ns.end() || theirs == ns.end()) continue;
    const double ratio = theirs->second / ours->second;
    std::printf("%s: ours %.0f ns/frame, swscale %.0f ns/frame, ratio %.2f\n", c.name, ours->second, theirs->second,
                ratio);
    slowest = any ? std::min(slowest, ratio) : ratio;
    any = true;
  }
  if (any) std::printf("scalers: min speed-up %.2f over libswscale\n", slowest);
  return 0;
}
