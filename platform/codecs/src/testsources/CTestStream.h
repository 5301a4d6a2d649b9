#pragma once
// The output pin of a test source: offers a list of uncompressed types, takes any of them, and
// once connected streams a short run of generated samples, each with its media time, then ends
// the stream.
#include <vector>

#include "dshowbase/CSource.h"

class CTestStream : public CSourceStream {
 public:
  CTestStream(LPCSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName, int samples);

  // One of the offered types, byte for byte.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadStartPlay() override;

 protected:
  // Hook: the offered types, in order. Under the media type lock.
  virtual std::vector<CMediaType> Offers() const = 0;
  // Hook: the bytes of sample `index` of the connection type into `buffer` (room for `size`);
  // its length in *actual and its duration returned. On the worker.
  virtual REFERENCE_TIME Fill(const CMediaType& type, int index, BYTE* buffer, LONG size, LONG* actual) = 0;
  // Hook: the buffer size one sample of `type` needs.
  virtual LONG SampleBytes(const CMediaType& type) const = 0;

 private:
  const int mSamples;
  int mIndex = 0;
  REFERENCE_TIME mTime = 0;
};

// A new test source with its one pin; null, with *phr failed, when either cannot be made.
template <typename Source, typename Stream>
CUnknown* NewTestSource(LPUNKNOWN outer, HRESULT* phr) {
  auto* source = new (std::nothrow) Source(outer, phr);
  if (!source) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  // The pin joins the filter's list, which deletes it.
  if (SUCCEEDED(*phr) && !new (std::nothrow) Stream(phr, source)) *phr = E_OUTOFMEMORY;
  if (FAILED(*phr)) {
    delete source;
    return nullptr;
  }
  return source;
}
