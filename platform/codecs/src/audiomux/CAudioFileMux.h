#pragma once
// The audio file multiplexers: the "Wav Mux" writes its one audio input (PCM or any format with a
// wave format) as a WAV file, the "Mp3 Mux" writes MPEG audio frames as they come, an MP3 file.
// Both deliver the file through their output as byte samples whose times are offsets, for the
// file writers; the WAV header goes first with empty sizes and again with the real ones at the
// end of the stream.
//
// Locks: those of the transform base; the offset and the header live on the streaming thread
// (receive lock) and are reset by StartStreaming.
#include <vector>

#include "dshowbase/CTransformFilter.h"

class CAudioFileMux final : public CTransformFilter {
 public:
  enum class EFormat { kWav, kMp3 };

  static CUnknown* CreateWav(LPUNKNOWN outer, HRESULT* phr);
  static CUnknown* CreateMp3(LPUNKNOWN outer, HRESULT* phr);

  CBasePin* GetPin(int n) override;
  // WAV: audio with a wave format; MP3: MPEG audio (layers 1 to 3).
  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // A byte stream of the file's kind.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT StartStreaming() override;
  // The sample's bytes at the next offset, after the header for the first, in as many output
  // samples as the buffers need.
  HRESULT Receive(IMediaSample* sample) override;
  // WAV: the header again with the sizes, then the end downstream.
  HRESULT EndOfStream() override;

 private:
  CAudioFileMux(LPUNKNOWN outer, EFormat format);
  // The WAV header for `dataBytes` of data; empty for MP3.
  std::vector<BYTE> Header(ULONGLONG dataBytes) const;
  // Bytes of the file at `offset`; a failure downstream ends the stream as the base does.
  HRESULT DeliverBytes(LONGLONG offset, const BYTE* data, LONG size);

  const EFormat mFormat;
  LONGLONG mOffset = 0;  // receive lock
  ULONGLONG mDataBytes = 0;
};
