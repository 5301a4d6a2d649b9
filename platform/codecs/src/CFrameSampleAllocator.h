#pragma once
// Samples over decoded frames: Wrap makes a sample whose buffer is a frame's block and that keeps
// a reference to the frame until its last release, so a picture decoded in a sample's layout goes
// on without a copy. The object is the samples' allocator as far as they know (a sample hands
// itself back to it); it has no buffers of its own to give. A wrapped sample must not be changed:
// the frame may still be a reference picture of the decoder, so the decoder's output tells its
// peer that its samples are read-only.
#include <map>
#include <memory>
#include <mutex>

#include "avlayer/TAvPtr.h"
#include "dshowbase/CMediaSample.h"
#include "dshowbase/CUnknown.h"

class CFrameSampleAllocator final : public CUnknown, public IMemAllocator {
 public:
  CFrameSampleAllocator() : CUnknown("frame samples", nullptr) {}

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // A sample of `size` bytes over the frame's first plane, whose block holds the whole picture;
  // E_OUTOFMEMORY when the frame cannot be referenced.
  HRESULT Wrap(const AVFrame& frame, LONG size, IMediaSample** sample);

  // A sample lets go of its frame.
  HRESULT ReleaseBuffer(IMediaSample* sample) override;
  // No buffers to set up or give: E_NOTIMPL.
  HRESULT SetProperties(ALLOCATOR_PROPERTIES*, ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
  HRESULT GetProperties(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
  HRESULT Commit() override { return E_NOTIMPL; }
  HRESULT Decommit() override { return E_NOTIMPL; }
  HRESULT GetBuffer(IMediaSample**, REFERENCE_TIME*, REFERENCE_TIME*, DWORD) override { return E_NOTIMPL; }

 private:
  struct SWrapped {
    std::unique_ptr<CMediaSample> sample;
    TAvPtr<AVFrame> frame;
  };

  std::mutex mLock;
  std::map<IMediaSample*, SWrapped> mWrapped;  // mLock
};
