#pragma once
// The base of the converter filters: uncompressed video in, each frame converted by an engine
// video converter into the output's colour, size and placement. The filter negotiates the
// types, keeps the converter told about both frame layouts and hands it every frame.
//
// Threads and locks: types are negotiated under the filter lock; Transform runs on the upstream
// thread under the receive lock (m_csReceive), which the settings calls of the derived filters
// take too, so the converter is used by one thread at a time.
#include <memory>

#include "dshowbase/CTransformFilter.h"
#include "enginebase/CVideoConverter.h"
#include "filters/VideoFilters.h"

class CVideoConverterFilter : public CTransformFilter, public IOutputColorFormat {
 public:
  CVideoConverterFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid);
  ~CVideoConverterFilter() override;

  DECLARE_IUNKNOWN
  // IOutputColorFormat, then the filter's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // Both pins on the first call; the output delivers through a queue, so the next frame is
  // converted while the filters downstream (an encoder) work on this one.
  CBasePin* GetPin(int n) override;

  HRESULT SetOutputColor(EColorFormat color) override;
  HRESULT GetOutputColor(EColorFormat* color) override;

  // Converts one frame; the output's data length becomes its image size. E_UNEXPECTED when a
  // buffer is too small for its frame (nothing is written then).
  HRESULT Transform(IMediaSample* in, IMediaSample* out) override;
  // VIDEOINFO or VIDEOINFOHEADER2 with a block, of a known colour other than RGB8, whose lines
  // the converter can step through.
  HRESULT CheckInputType(const CMediaType* type) override;
  // The input check, a video output of a size CheckOutputSize takes, and the forced colour (or,
  // automatic, any known one).
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  // One buffer of the output frame at the output colour's line size (4 bytes a pixel when
  // automatic, which fits every format). E_UNEXPECTED while the input is free; E_FAIL when the
  // frame is beyond what a buffer can hold or the allocator grants less.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // The input type rewritten into the position-th colour choice at the converter's target size.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // Input: ReadInputType, then the converter's input side; output: its output side.
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;

  // Makes and keeps the filter's converter; false when it cannot.
  virtual bool CreateConverter() { return false; }
  // Whether an output of this frame size is acceptable for the input.
  virtual bool CheckOutputSize(const CMediaType* in, const CMediaType* out) { return true; }
  // Final touches to a proposed output type.
  virtual void AdjustOutputType(CMediaType* type) {}
  // Settings taken from a newly set input type.
  virtual void ReadInputType(const CMediaType* type) {}

 protected:
  // Tells the converter the frame layout of one side.
  void ApplyType(PIN_DIRECTION direction, const CMediaType& type);

  std::unique_ptr<CVideoConverter> mConverter;
  EColorFormat mOutputColor{};  // 0: automatic
};

// Makes a converter filter with its converter; null with E_OUTOFMEMORY when either cannot be had.
template <typename Filter>
CUnknown* CreateConverterFilter(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) Filter(outer, phr);
  if (filter && filter->CreateConverter()) return filter;
  delete filter;
  *phr = E_OUTOFMEMORY;
  return nullptr;
}
