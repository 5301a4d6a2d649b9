#pragma once
// The output of a multiplexer filter: the file's bytes as samples whose times are byte offsets,
// which the File Writer or the file sink puts at those offsets. Its seeking passes to every input's
// upstream, except the current position, which is the media time the filter has written.
#include <functional>
#include <memory>

#include "dshowbase/CBaseOutputPin.h"
#include "dshowbase/CMultiPinPosPassThru.h"

// Seeking over the filter's inputs that answers the written time for the current position.
class CWrittenTimeSeeking final : public CMultiPinPosPassThru {
 public:
  using WrittenTime = std::function<REFERENCE_TIME()>;
  CWrittenTimeSeeking(WrittenTime writtenTime, LPUNKNOWN outer, HRESULT* phr);
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;

 private:
  const WrittenTime mWrittenTime;
};

class CByteStreamOutputPin final : public CBaseOutputPin {
 public:
  // A byte stream (MEDIATYPE_Stream) of `subtype`; GUID_NULL leaves the subtype open.
  CByteStreamOutputPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name, const GUID& subtype,
                       CWrittenTimeSeeking::WrittenTime writtenTime);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Bytes of the file at `offset`, in as many samples as the buffers need. Streaming thread.
  HRESULT DeliverBytes(LONGLONG offset, const BYTE* data, LONG size);
  // The inputs whose upstream the seeking passes to.
  void SetInputs(const std::vector<IPin*>& inputs) { mSeeking->SetPins(inputs); }

 private:
  const GUID mSubtype;
  std::unique_ptr<CWrittenTimeSeeking> mSeeking;
};
