#pragma once
// The file source's "Output" pin: MEDIATYPE_Stream with the probed subtype, answering
// IAsyncReader over the filter's file for whichever pin connects. Reads are served in every
// state: a splitter reads the file's header while it connects.
#include "CFileReader.h"
#include "dshowbase/CBasePin.h"

class CAsyncOutputPin final : public CBasePin, public IAsyncReader {
 public:
  // `reader` and `type` belong to the filter and outlive the pin.
  CAsyncOutputPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, CFileReader* reader, const CMediaType* type);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The file's type only.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;

  // Nothing flows into an output pin.
  HRESULT EndOfStream() override { return E_UNEXPECTED; }

  // The preferred allocator when it grants the reader's alignment, else one of our own.
  HRESULT RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* properties,
                           IMemAllocator** actual) override;
  HRESULT Request(IMediaSample* sample, DWORD_PTR user) override { return mReader->Request(sample, user); }
  HRESULT WaitForNext(DWORD timeout, IMediaSample** sample, DWORD_PTR* user) override {
    return mReader->WaitForNext(timeout, sample, user);
  }
  HRESULT SyncReadAligned(IMediaSample* sample) override { return mReader->SyncReadAligned(sample); }
  HRESULT SyncRead(LONGLONG position, LONG length, BYTE* buffer) override {
    return mReader->SyncRead(position, length, buffer);
  }
  HRESULT Length(LONGLONG* total, LONGLONG* available) override;
  // IPin and IAsyncReader name their flush alike; it is the reader's: nothing flows into the pin.
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;

 private:
  // Asks the allocator for `wanted`; S_OK when what it grants keeps the reader's alignment.
  static HRESULT TryAllocator(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* wanted);

  CFileReader* const mReader;
  const CMediaType* const mType;
};
