// A library the benchmarks load into a process (LD_PRELOAD for a program, linked for their own
// process) that counts what the process does with codecs and threads: codec opens, encoder opens,
// threads created, and the moment the first video frame enters an encoder. Each call is passed on
// to the real function. A program it was preloaded into writes its counts at exit into the file
// that LX_BENCH_COUNTS names (see CodecCounts.h); the benchmark's own process reads them through
// BenchCounts().
#include "CodecCounts.h"

#include <dlfcn.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

std::atomic<long> gOpens{0};
std::atomic<long> gEncoderOpens{0};
std::atomic<long> gThreads{0};
std::atomic<long long> gFirstVideoFrame{0};

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

long long Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

__attribute__((destructor)) void WriteCounts() {
  const char* path = getenv(kCountsVariable);
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "%ld %ld %ld %lld\n", gOpens.load(), gEncoderOpens.load(), gThreads.load(),
                 gFirstVideoFrame.load());
    std::fclose(file);
  }
}

}  // namespace

SCodecCounts BenchCounts() {
  return {gOpens.load(), gEncoderOpens.load(), gThreads.load(), gFirstVideoFrame.load()};
}

void ResetBenchCounts() {
  gOpens = 0;
  gEncoderOpens = 0;
  gThreads = 0;
  gFirstVideoFrame = 0;
}

extern "C" {

int avcodec_open2(AVCodecContext* context, const AVCodec* codec, AVDictionary** options) {
  static const auto next = Next<int (*)(AVCodecContext*, const AVCodec*, AVDictionary**)>("avcodec_open2");
  ++gOpens;
  const AVCodec* opened = codec ? codec : context ? context->codec : nullptr;
  if (opened && av_codec_is_encoder(opened)) ++gEncoderOpens;
  return next(context, codec, options);
}

int avcodec_send_frame(AVCodecContext* context, const AVFrame* frame) {
  static const auto next = Next<int (*)(AVCodecContext*, const AVFrame*)>("avcodec_send_frame");
  long long none = 0;
  if (frame && context && context->codec_type == AVMEDIA_TYPE_VIDEO && gFirstVideoFrame.load() == 0)
    gFirstVideoFrame.compare_exchange_strong(none, Now());
  return next(context, frame);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) {
  static const auto next =
      Next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
  ++gThreads;
  return next(thread, attributes, start, argument);
}

}  // extern "C"
