#pragma once
// The allocator of the base classes: a fixed set of buffers in one block of memory, handed out as
// CMediaSamples. Committing makes the buffers (no allocation per sample afterwards); decommitting
// wakes every GetBuffer that waits, and the memory goes once every sample is back.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "dshowbase/CMediaSample.h"
#include "dshowbase/CUnknown.h"

class CMemAllocator : public CUnknown, public IMemAllocator {
 public:
  CMemAllocator(LPCSTR name, LPUNKNOWN outer, HRESULT* phr = nullptr);
  ~CMemAllocator() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // Grants the count, the size rounded up to the alignment (a power of two) and the prefix.
  // VFW_E_ALREADY_COMMITTED while committed, VFW_E_BUFFERS_OUTSTANDING while samples are out.
  HRESULT SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
  HRESULT GetProperties(ALLOCATOR_PROPERTIES* properties) override;
  // VFW_E_SIZENOTSET before a count and a size are set.
  HRESULT Commit() override;
  HRESULT Decommit() override;
  // Waits until a buffer is free; VFW_E_NOT_COMMITTED when not committed or decommitted meanwhile.
  // The times and flags are not used. Each sample out holds a reference to the allocator.
  HRESULT GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop, DWORD flags) override;
  HRESULT ReleaseBuffer(IMediaSample* sample) override;

 private:
  struct AlignedDelete {
    std::size_t alignment;
    void operator()(BYTE* memory) const;
  };

  HRESULT MakeBuffers();
  // Once decommitted and every sample is back, the buffers and their memory go.
  void FreeWhenIdle();

  std::mutex mMutex;
  std::condition_variable mBufferFree;
  ALLOCATOR_PROPERTIES mProperties{};
  bool mCommitted = false;
  LONG mOutstanding = 0;
  int mWaiting = 0;
  std::unique_ptr<BYTE[], AlignedDelete> mMemory{nullptr, AlignedDelete{1}};
  std::vector<std::unique_ptr<CMediaSample>> mSamples;
  std::vector<CMediaSample*> mFree;
};
