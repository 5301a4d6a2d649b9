/*
 * Cuts one aligned memory block into equal buffers and lends them out as CMediaSample objects
 * through a free list. SetProperties fixes the layout, Commit builds it, GetBuffer waits for a
 * free sample, and the sample's last Release brings it back through ReleaseBuffer. After Decommit
 * the memory lives on until the last lent sample has returned. mMutex guards the lists, the
 * counters and the committed state.
 */
#include "dshowbase/CMemAllocator.h"

#include <limits>
#include <new>

#include "dshow/Errors.h"

namespace {

// Clearing the lowest set bit of a power of two leaves nothing: 8 & 7 is 0, but 6 & 5 is 4.
bool IsPowerOfTwo(LONG value) { return value > 0 && (value & (value - 1)) == 0; }

LONGLONG RoundUp(LONGLONG value, LONG alignment) { return (value + alignment - 1) / alignment * alignment; }

}  // namespace

// Memory from the aligned operator new must be deleted with the same alignment, so the deleter
// carries it.
void CMemAllocator::AlignedDelete::operator()(BYTE* memory) const {
  ::operator delete[](memory, std::align_val_t{alignment});
}

CMemAllocator::CMemAllocator(LPCSTR name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

CMemAllocator::~CMemAllocator() = default;

HRESULT CMemAllocator::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMemAllocator) return GetInterface(static_cast<IMemAllocator*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CMemAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
  if (!request || !actual) return E_POINTER;
  const std::lock_guard lock(mMutex);
  if (mCommitted) return VFW_E_ALREADY_COMMITTED;
  // Samples can still be out after a decommit, and their memory follows the old layout.
  if (mOutstanding) return VFW_E_BUFFERS_OUTSTANDING;
  if (!IsPowerOfTwo(request->cbAlign)) return VFW_E_BADALIGN;
  if (request->cBuffers < 0 || request->cbBuffer < 0 || request->cbPrefix < 0) return E_INVALIDARG;
  const LONGLONG size = RoundUp(request->cbBuffer, request->cbAlign);
  if (size > std::numeric_limits<LONG>::max()) return E_INVALIDARG;
  mProperties = {request->cBuffers, static_cast<LONG>(size), request->cbAlign, request->cbPrefix};
  *actual = mProperties;
  return S_OK;
}

HRESULT CMemAllocator::GetProperties(ALLOCATOR_PROPERTIES* properties) {
  if (!properties) return E_POINTER;
  const std::lock_guard lock(mMutex);
  *properties = mProperties;
  return S_OK;
}

HRESULT CMemAllocator::Commit() {
  const std::lock_guard lock(mMutex);
  if (mCommitted) return S_OK;
  if (mProperties.cBuffers <= 0 || mProperties.cbBuffer <= 0) return VFW_E_SIZENOTSET;
  // Buffers still out from before a decommit are taken back into service.
  if (mSamples.empty())
    if (const HRESULT hr = MakeBuffers(); FAILED(hr)) return hr;
  mCommitted = true;
  return S_OK;
}

HRESULT CMemAllocator::MakeBuffers() {
  const std::size_t alignment = static_cast<std::size_t>(mProperties.cbAlign);
  // Each buffer starts aligned, with its prefix (rounded up to the alignment) before it.
  const auto prefix = static_cast<std::size_t>(RoundUp(mProperties.cbPrefix, mProperties.cbAlign));
  // Prefix and buffer size are both multiples of the alignment, so each buffer in the row starts
  // aligned. A request for 100 bytes, alignment 16 and prefix 4 gives size 112, prefix 16 and
  // stride 128, with buffers at offsets 16, 144 and so on.
  const std::size_t stride = prefix + static_cast<std::size_t>(mProperties.cbBuffer);
  const auto count = static_cast<std::size_t>(mProperties.cBuffers);
  auto* memory = static_cast<BYTE*>(::operator new[](stride * count, std::align_val_t{alignment}, std::nothrow));
  if (!memory) return E_OUTOFMEMORY;
  mMemory = std::unique_ptr<BYTE[], AlignedDelete>(memory, AlignedDelete{alignment});
  try {
    mSamples.reserve(count);
    mFree.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      mSamples.push_back(std::make_unique<CMediaSample>(this, memory + i * stride + prefix, mProperties.cbBuffer));
      mFree.push_back(mSamples.back().get());
    }
  } catch (const std::bad_alloc&) {
    mFree.clear();
    mSamples.clear();
    mMemory.reset();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CMemAllocator::Decommit() {
  const std::lock_guard lock(mMutex);
  if (!mCommitted) return S_OK;
  // Cleared before FreeWhenIdle, which does nothing while committed. Threads waiting in GetBuffer
  // wake up and return VFW_E_NOT_COMMITTED.
  mCommitted = false;
  FreeWhenIdle();
  if (mWaiting) mBufferFree.notify_all();
  return S_OK;
}

void CMemAllocator::FreeWhenIdle() {
  if (mCommitted || mOutstanding) return;
  mFree.clear();
  mSamples.clear();
  mMemory.reset();
}

HRESULT CMemAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD) {
  if (!sample) return E_POINTER;
  *sample = nullptr;
  CMediaSample* buffer = nullptr;
  {
    std::unique_lock lock(mMutex);
    ++mWaiting;
    mBufferFree.wait(lock, [this] { return !mCommitted || !mFree.empty(); });
    --mWaiting;
    if (!mCommitted) return VFW_E_NOT_COMMITTED;
    buffer = mFree.back();
    mFree.pop_back();
    ++mOutstanding;
  }
  // Each sample that is out keeps the allocator alive; ReleaseBuffer drops this reference again.
  AddRef();
  buffer->AddRef();
  *sample = buffer;
  return S_OK;
}

// Reached from CMediaSample::Release. If the allocator is decommitted and this was the last sample
// out, FreeWhenIdle destroys the sample passed in. The lock is let go before the final Release,
// because that may destroy the allocator and its mutex.
HRESULT CMemAllocator::ReleaseBuffer(IMediaSample* sample) {
  {
    const std::lock_guard lock(mMutex);
    mFree.push_back(static_cast<CMediaSample*>(sample));
    --mOutstanding;
    FreeWhenIdle();
    if (mWaiting) mBufferFree.notify_one();
  }
  // The reference the sample held while it was out; it may be the last.
  Release();
  return S_OK;
}
