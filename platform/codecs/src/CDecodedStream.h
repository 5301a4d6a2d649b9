#pragma once
// The output side of a decoder filter: the uncompressed types it offers for what the decoder
// makes, and how a decoded frame becomes samples. Called under the filter's receive lock (or,
// for the type calls, its filter lock while connecting).
#include <optional>

#include "avlayer/TAvPtr.h"
#include "dshow/Samples.h"
#include "dshowbase/CBaseOutputPin.h"
#include "dshowbase/CMediaType.h"

class CDecodedStream {
 public:
  virtual ~CDecodedStream() = default;

  // The decoder opened for a new input type.
  virtual void SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE& input) = 0;
  // The output types, best first; VFW_S_NO_MORE_ITEMS past the last.
  virtual HRESULT GetMediaType(int position, CMediaType* type) const = 0;
  // S_OK for an output type the stream can fill.
  virtual HRESULT CheckOutput(const CMediaType& type) const = 0;
  virtual void SetOutput(const CMediaType& type) = 0;
  // The count and size of the output buffers.
  virtual void BufferNeeds(ALLOCATOR_PROPERTIES* properties) const = 0;
  // A packet about to go to the decoder, with its start (media time) when it has one: the pts
  // to give the decoder with it (which the frames it makes carry).
  virtual std::optional<int64_t> PacketIn(std::optional<REFERENCE_TIME> start, const BYTE* data, int size) = 0;
  // Delivers a decoded frame through `output`; S_OK also when the frame is dropped (preroll).
  // `discontinuity` marks the first sample delivered.
  virtual HRESULT Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) = 0;
  // A flush or new segment: times start again.
  virtual void Reset() = 0;
};
