#pragma once
// The end of the compressor tests' graphs: input pins that take compressed video and audio and
// write their samples, as they come, into a file through the FFmpeg layer's muxer. The file is
// finished when every connected pin has had its end of stream; the graph then gets EC_COMPLETE
// (EC_ERRORABORT when the muxer failed).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "avlayer/CAvMuxer.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"

class CTestMuxSink;

class CTestMuxPin final : public CBaseInputPin {
 public:
  CTestMuxPin(CTestMuxSink* sink, CCritSec* lock, HRESULT* phr, LPCWSTR name);
  // A compressed video or audio type FFmpeg knows the codec of.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;

  int mStream = -1;
  AVRational mBase{1, 1};
  bool mEnded = false;

 private:
  CTestMuxSink* const mSink;
};

class CTestMuxSink final : public CBaseFilter {
 public:
  // `format` is FFmpeg's muxer name ("avi", "wav").
  CTestMuxSink(const std::string& format, const std::string& path, int pins);
  ~CTestMuxSink() override;

  int GetPinCount() override { return static_cast<int>(mPins.size()); }
  CBasePin* GetPin(int n) override { return n >= 0 && n < GetPinCount() ? mPins[n].get() : nullptr; }
  // From stopped: a new file with a stream per connected pin.
  HRESULT Pause() override;

 private:
  friend class CTestMuxPin;
  HRESULT Write(CTestMuxPin& pin, IMediaSample* sample);
  HRESULT Ended(CTestMuxPin& pin);

  CCritSec mLock;
  std::mutex mMuxLock;
  const std::string mFormat;
  const std::string mPath;
  CAvMuxer mMuxer;
  std::vector<std::unique_ptr<CTestMuxPin>> mPins;
};
