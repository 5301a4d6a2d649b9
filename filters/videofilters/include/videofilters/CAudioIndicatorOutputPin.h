#pragma once
// The audio indicator's output: RGB level frames of the indicator's colour, bar width x 256.
#include "dshowbase/CSource.h"

class CAudioIndicatorFilter;

class CAudioIndicatorOutputPin : public CSourceStream {
 public:
  CAudioIndicatorOutputPin(CAudioIndicatorFilter* filter, HRESULT* phr);

  // The screen-capture list at bar width x 256 (RGB32 then RGB24, each bottom-up then top-down,
  // VIDEOINFOHEADER), 0.5 s a frame; E_INVALIDARG below 0, VFW_S_NO_MORE_ITEMS past the list.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // A video block of the indicator's colour, 256 lines either way; E_FAIL otherwise.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The indicator takes the frame (bar width, row order, colour), then the base's.
  HRESULT SetMediaType(const CMediaType* type) override;
  // One buffer of a frame; E_FAIL when the allocator grants less.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Quality messages are taken and ignored.
  HRESULT Notify(IBaseFilter* sender, Quality quality) override { return S_OK; }
  // A stop wakes the waiting worker before the base ends it.
  HRESULT Inactive() override;

 protected:
  HRESULT OnThreadCreate() override;
  // The next level's frame with its times; S_FALSE at the end of the stream or a stop.
  HRESULT FillBuffer(IMediaSample* sample) override;

 private:
  CAudioIndicatorFilter* const mFilter;
};
