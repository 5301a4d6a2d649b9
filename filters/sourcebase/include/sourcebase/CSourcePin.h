#pragma once
// An output pin for sources whose frames a bitmap feeder draws (a screen capture, still
// pictures). It takes uncompressed RGB video in VIDEOINFOHEADER types only, sets the feeder up
// from the connection's type, asks for one buffer of the type's sample size and ignores quality
// messages. The concrete pin offers its type (GetMediaType) and fills each sample from the
// feeder's buffer on the worker (FillBuffer).
//
// The overrides here run on the thread that connects the graph, never on the worker.
#include "dshowbase/CSource.h"
#include "winkit/CBitmapFeeder.h"

class CSourcePin : public CSourceStream {
 public:
  CSourcePin(LPCSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName);

  // Hook, required: the feeder whose buffer holds the frame to deliver.
  virtual CBitmapFeeder* GetFeeder() = 0;

  // S_OK for FORMAT_VideoInfo with a format block in RGB555, RGB565, RGB24, RGBA32 or RGB32;
  // E_FAIL for anything else (VIDEOINFOHEADER2, YUV, 8 bits).
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The base's; once that succeeds, the feeder takes the type's colour, width, height (its
  // absolute value) and row order (top-down for a negative height).
  HRESULT SetMediaType(const CMediaType* type) override;
  // One buffer of the sample size of the pin's first type; E_FAIL without that type, or when
  // the allocator refuses or grants less.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Quality messages are taken and ignored.
  HRESULT Notify(IBaseFilter* sender, Quality quality) override { return S_OK; }

 protected:
  // The feeder takes the colour, width, height and row order of a VIDEOINFOHEADER type (a
  // connection's, or one a sample brings); any other type leaves it as it was (false).
  bool SetupFeeder(const AM_MEDIA_TYPE* type);
};
