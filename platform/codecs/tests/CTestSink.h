#pragma once
// The end of the decoder tests' graphs: takes any type (or only its major type's PCM or one
// subtype), records what it receives and reports EC_COMPLETE at the end of the stream. The
// records are read while the graph is stopped or after the completion.
#include <cstdint>
#include <mutex>
#include <vector>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"

// The 64-bit FNV-1a digest of bytes.
uint64_t Digest(const BYTE* data, std::size_t size);

struct STestSinkRecord {
  std::vector<REFERENCE_TIME> starts;
  std::vector<uint64_t> digests;  // of each sample's data (64-bit FNV-1a)
  bool readOnly = false;          // the upstream said its samples must not be changed
  std::vector<REFERENCE_TIME> stops;
  std::vector<bool> discontinuities;
  LONGLONG bytes = 0;
  int endsOfStream = 0;
  CMediaType type;
  std::vector<BYTE> lastSample;
};

class CTestSink;

class CTestSinkPin final : public CBaseInputPin {
 public:
  CTestSinkPin(CTestSink* sink, CCritSec* lock, HRESULT* phr);
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;
  bool ReadOnly() const { return m_bReadOnly; }

 private:
  CTestSink* const mSink;
};

class CTestSink final : public CBaseFilter {
 public:
  // GUID_NULL takes every subtype.
  explicit CTestSink(REFGUID subtype = GUID_NULL);
  ~CTestSink() override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? mPin : nullptr; }
  HRESULT Pause() override;

  STestSinkRecord Record();

 private:
  friend class CTestSinkPin;

  CCritSec mLock;
  std::mutex mRecordLock;
  GUID mSubtype;
  STestSinkRecord mRecord;
  CTestSinkPin* mPin;
};
