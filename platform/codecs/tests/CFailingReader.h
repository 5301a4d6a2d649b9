#pragma once
// A stream source over bytes whose reads fail from an offset on, as a failing disk's would:
// its one output pin answers IAsyncReader, and every read that reaches `failAt` answers
// `failure`.
#include <string>

#include "dshow/AsyncReader.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBasePin.h"

class CFailingReader;

class CFailingReaderPin final : public CBasePin, public IAsyncReader {
 public:
  CFailingReaderPin(CFailingReader* filter, CCritSec* lock, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT EndOfStream() override { return E_UNEXPECTED; }

  // Our own allocator; the splitter reads by SyncRead only.
  HRESULT RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* properties, IMemAllocator** actual) override;
  HRESULT Request(IMediaSample*, DWORD_PTR) override { return E_NOTIMPL; }
  HRESULT WaitForNext(DWORD, IMediaSample** sample, DWORD_PTR*) override;
  HRESULT SyncReadAligned(IMediaSample*) override { return E_NOTIMPL; }
  HRESULT SyncRead(LONGLONG position, LONG length, BYTE* buffer) override;
  HRESULT Length(LONGLONG* total, LONGLONG* available) override;
  HRESULT BeginFlush() override { return S_OK; }
  HRESULT EndFlush() override { return S_OK; }

 private:
  CFailingReader* const mReader;
};

class CFailingReader final : public CBaseFilter {
 public:
  CFailingReader(std::string bytes, LONGLONG failAt, HRESULT failure);
  ~CFailingReader() override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? mPin : nullptr; }

 private:
  friend class CFailingReaderPin;

  CCritSec mLock;
  const std::string mBytes;
  const LONGLONG mFailAt;
  const HRESULT mFailure;
  CFailingReaderPin* mPin;
};
