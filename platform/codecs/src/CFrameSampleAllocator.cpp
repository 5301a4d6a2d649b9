#include "CFrameSampleAllocator.h"

#include <new>

HRESULT CFrameSampleAllocator::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMemAllocator) return GetInterface(static_cast<IMemAllocator*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFrameSampleAllocator::Wrap(const AVFrame& frame, LONG size, IMediaSample** sample) {
  *sample = nullptr;
  TAvPtr<AVFrame> held(av_frame_clone(&frame));
  if (!held) return E_OUTOFMEMORY;
  std::unique_ptr<CMediaSample> made(new (std::nothrow) CMediaSample(this, held->data[0], size));
  if (!made) return E_OUTOFMEMORY;
  CMediaSample* wrapped = made.get();
  {
    const std::lock_guard lock(mLock);
    mWrapped.emplace(wrapped, SWrapped{std::move(made), std::move(held)});
  }
  // Each sample out holds its allocator, as those of CMemAllocator do.
  AddRef();
  wrapped->AddRef();
  *sample = wrapped;
  return S_OK;
}

HRESULT CFrameSampleAllocator::ReleaseBuffer(IMediaSample* sample) {
  SWrapped released;
  {
    const std::lock_guard lock(mLock);
    const auto found = mWrapped.find(sample);
    if (found == mWrapped.end()) return E_INVALIDARG;
    released = std::move(found->second);
    mWrapped.erase(found);
  }
  // The frame and the sample go first, the sample's reference to this object last.
  released = SWrapped();
  Release();
  return S_OK;
}
