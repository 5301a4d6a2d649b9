/*
 * One stateless deleter serves every TAvPtr: the pointer's type selects the overload, and a type
 * with none here does not compile.
 */
#pragma once
// Owning pointers for FFmpeg's objects, each freed by FFmpeg's own call.
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

struct SAvDeleter {
  // FFmpeg nulls the pointer whose address it gets, here only the parameter's copy.
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
  void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
  void operator()(SwsContext* context) const { sws_freeContext(context); }
  void operator()(SwrContext* context) const { swr_free(&context); }
  // Frames may outlive the pool: its memory goes once the last buffer is returned.
  void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
};

template <typename T>
using TAvPtr = std::unique_ptr<T, SAvDeleter>;
