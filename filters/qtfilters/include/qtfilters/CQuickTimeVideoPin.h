#pragma once
// "Video Pin": the frames of a video track in a top-down RGB layout the downstream pin takes
// (ARGB32, RGB32, RGB24, RGB555, RGB565), or only in the colour forced through
// IOutputColorFormat.
#include <atomic>

#include "filters/VideoFilters.h"
#include "qtfilters/CQuickTimeOutputPin.h"
#include "qtfilters/CQuickTimeVideoTrack.h"

class CQuickTimeVideoPin : public CQuickTimeOutputPin, public IOutputColorFormat {
 public:
  CQuickTimeVideoPin(CQuickTimeSource* filter, HRESULT* phr, CQuickTimeVideoTrack* track);

  DECLARE_IUNKNOWN
  // IOutputColorFormat, then the pin's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // 0 lets the downstream choose; the list offered stays the same.
  HRESULT SetOutputColor(EColorFormat color) override;
  HRESULT GetOutputColor(EColorFormat* color) override;

  // The layouts above at the movie box's size, with the track's frame time and bit rate;
  // E_INVALIDARG below 0, VFW_S_NO_MORE_ITEMS past the list.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // A top-down video block of the movie box's width and its image size, in the forced colour
  // (or, with none, any known colour); E_FAIL otherwise.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The track draws in the colour of the type.
  HRESULT SetMediaType(const CMediaType* type) override;

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;

 private:
  CQuickTimeVideoTrack* const mVideo;
  std::atomic<EColorFormat> mForcedColor{};
};
