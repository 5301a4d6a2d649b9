#pragma once
// An input pin of the Windows Media writer: one per stream of its profile, named
// "Video Input NN" or "Audio Input NN". Samples go to the writer on the upstream thread.
#include <mutex>

#include "CAsfStream.h"
#include "dshowbase/CBaseInputPin.h"

class CWmAsfWriter;

class CWmAsfInputPin final : public CBaseInputPin {
 public:
  CWmAsfInputPin(CWmAsfWriter* writer, CCritSec* lock, HRESULT* phr, const SAsfStreamPlan& plan, LPCWSTR name);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // Streaming thread: the base's checks, then the writer encodes the sample.
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;

  CAsfStream& Stream() { return mStream; }
  // Held by Receive and EndOfStream: the writer's Stop takes it to wait for them.
  std::mutex& ReceiveLock() { return mReceiveLock; }

 private:
  CWmAsfWriter* const mWriter;
  CAsfStream mStream;
  std::mutex mReceiveLock;
};
