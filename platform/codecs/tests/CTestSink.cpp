/*
 * Records what arrives at the end of a graph. Leaving the stopped state starts an empty record,
 * Receive adds to it on the streaming thread, and EndOfStream counts the end and notifies the
 * graph. mRecordLock guards the record, and Record returns a copy, so a test can also poll it
 * while samples arrive.
 */
#include "CTestSink.h"

namespace {

const CLSID kTestSink = MakeGuid("{5E3A6C2D-0B7F-4B8E-A1D4-93C2F60E7B21}");

}  // namespace

uint64_t Digest(const BYTE* data, std::size_t size) {
  uint64_t digest = 14695981039346656037ull;
  // The byte is mixed in before the multiplication, which wraps modulo 2^64; with no bytes the
  // starting value is the digest.
  for (std::size_t i = 0; i < size; ++i) digest = (digest ^ data[i]) * 1099511628211ull;
  return digest;
}

CTestSinkPin::CTestSinkPin(CTestSink* sink, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin("test sink input", sink, lock, phr, u"In"), mSink(sink) {}

HRESULT CTestSinkPin::CheckMediaType(const CMediaType* type) {
  if (mSink->mSubtype == GUID_NULL) return type->IsValid() ? S_OK : S_FALSE;
  // Only the subtype is compared here, not the major type or the format block.
  return *type->Subtype() == mSink->mSubtype ? S_OK : S_FALSE;
}

HRESULT CTestSinkPin::Receive(IMediaSample* sample) {
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  // -1 is what gets recorded when GetTime writes no times.
  REFERENCE_TIME start = -1, stop = -1;
  sample->GetTime(&start, &stop);
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  const std::lock_guard<std::mutex> locked(mSink->mRecordLock);
  // Starts, stops, discontinuities and digests grow by one entry a sample, so an index means the
  // same sample in all four.
  STestSinkRecord& record = mSink->mRecord;
  record.starts.push_back(start);
  record.stops.push_back(stop);
  record.discontinuities.push_back(sample->IsDiscontinuity() == S_OK);
  record.bytes += sample->GetActualDataLength();
  record.digests.push_back(Digest(data, static_cast<std::size_t>(sample->GetActualDataLength())));
  record.lastSample.assign(data, data + sample->GetActualDataLength());
  return S_OK;
}

HRESULT CTestSinkPin::EndOfStream() {
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  {
    // The lock ends before the notification, so whoever waits for the completion finds the count
    // raised and the record free to read.
    const std::lock_guard<std::mutex> locked(mSink->mRecordLock);
    ++mSink->mRecord.endsOfStream;
  }
  return mSink->NotifyEvent(EC_COMPLETE, S_OK, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(mSink)));
}

CTestSink::CTestSink(REFGUID subtype) : CBaseFilter("test sink", nullptr, &mLock, kTestSink), mSubtype(subtype) {
  HRESULT hr = S_OK;
  mPin = new CTestSinkPin(this, &mLock, &hr);
}

CTestSink::~CTestSink() { delete mPin; }

HRESULT CTestSink::Pause() {
  const CAutoLock lock(&mLock);
  // Pausing from running keeps the record, and so does stopping: a test reads it after Stop.
  if (IsStopped()) {
    const std::lock_guard<std::mutex> locked(mRecordLock);
    mRecord = STestSinkRecord{};
    mRecord.type = mPin->CurrentMediaType();
    mRecord.readOnly = mPin->ReadOnly();
  }
  return CBaseFilter::Pause();
}

STestSinkRecord CTestSink::Record() {
  const std::lock_guard<std::mutex> locked(mRecordLock);
  return mRecord;
}
