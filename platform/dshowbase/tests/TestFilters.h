#pragma once
// Small filters and a fake graph that the base classes' pins are connected to in the tests.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dshowbase/BaseClasses.h"

// A reference held for a scope.
template <typename T>
class Held {
 public:
  explicit Held(T* object) : mObject(object) { mObject->AddRef(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { mObject->Release(); }
  T* operator->() const { return mObject; }
  T* get() const { return mObject; }

 private:
  T* mObject;
};

// A VIDEOINFOHEADER type of `width` x `height` 8-bit pixels, one byte each.
CMediaType VideoType(const GUID& subtype, LONG width = 4, LONG height = 2);

// What a sink saw of one sample.
struct SeenSample {
  std::vector<BYTE> data;
  bool timed = false;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  bool mediaTimed = false;
  LONGLONG mediaStart = 0;
  LONGLONG mediaStop = 0;
  bool syncPoint = false;
  bool preroll = false;
  bool discontinuity = false;
  DWORD streamId = AM_STREAM_MEDIA;
  IMediaSample* sample = nullptr;  // identity only, no reference
};

// What the sink's pin is told, in order: "sample", "eos", "begin-flush", "end-flush", "segment".
// It fails the test on what the stream may never show it: a sample after end of stream, a sample
// taken while flushing, and a flush that ends without having begun.
class CSinkFilter;

class CSinkPin : public CBaseInputPin {
 public:
  CSinkPin(CSinkFilter* filter, CCritSec* lock);
  ~CSinkPin() override;

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT GetAllocator(IMemAllocator** allocator) override;
  HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
  // A new run may end again.
  HRESULT Active() override;

  IMemAllocator* Allocator() const { return m_pAllocator; }
  BOOL ReadOnly() const { return m_bReadOnly; }
  REFERENCE_TIME SegmentStart() const { return m_tStart; }

  // Configuration, set before connecting.
  std::vector<CMediaType> accepted;  // empty: any type
  std::vector<CMediaType> offered;
  bool offerAllocator = true;
  bool hasRequirements = false;
  ALLOCATOR_PROPERTIES requirements{};
  bool holdSamples = false;  // keep a reference to every sample received
  HRESULT receiveResult = S_OK;  // what Receive answers for a sample it took
  std::function<void()> onReceive;  // called first in each Receive, on the streaming thread

  // Everything received, under the lock.
  std::vector<SeenSample> samples;
  std::vector<std::string> events;
  std::vector<IMediaSample*> held;

  // Waits until `done` holds (checked under the lock after each event); a wait that outlasts the
  // test deadline fails the test and returns.
  void WaitUntil(const std::function<bool()>& done);
  void ReleaseHeld();

 private:
  void Record(const std::string& event);

  std::mutex mReceiving;  // held by each stream call, outside mMutex
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::atomic<bool> mEnded{false};
  std::atomic<bool> mFlushBegun{false};
};

class CSinkFilter : public CBaseFilter {
 public:
  CSinkFilter();
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &mPin : nullptr; }
  CSinkPin& Pin() { return mPin; }

 private:
  CCritSec mLock;
  CSinkPin mPin;
};

// An output pin that the test drives by hand.
class CPushFilter;

class CPushPin : public CBaseOutputPin {
 public:
  CPushPin(CBaseFilter* filter, CCritSec* lock);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // With `readOnly`, an allocator of our own whose samples the input pin must not change.
  HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;

  // Delivers one sample holding `data`, set up further by `decorate`; `sent` receives the sample
  // (identity only) when given.
  HRESULT Push(const std::vector<BYTE>& data, const std::function<void(IMediaSample*)>& decorate = nullptr,
               IMediaSample** sent = nullptr);
  IMemAllocator* Allocator() const { return m_pAllocator; }
  using CBaseOutputPin::DeliverBeginFlush;
  using CBaseOutputPin::DeliverEndFlush;
  using CBaseOutputPin::DeliverEndOfStream;
  using CBaseOutputPin::DeliverNewSegment;

  std::vector<CMediaType> offered;   // empty: offers none, accepts any
  LONG buffers = 2;                  // what DecideBufferSize asks for
  LONG bufferSize = 64;
  HRESULT (*sizing)(IMemAllocator*) = nullptr;  // fails DecideBufferSize for an allocator when it fails
  std::vector<ALLOCATOR_PROPERTIES> sizedWith;  // the requirements DecideBufferSize was given
  bool readOnly = false;
};

// An allocator of the pin's own, sized by its DecideBufferSize, whose samples the input pin is
// told not to change (as a reader's from its file buffer).
HRESULT DecideReadOnlyAllocator(CBaseOutputPin* pin, IMemInputPin* input, IMemAllocator** allocator);

// Sets a sample's times.
std::function<void(IMediaSample*)> Times(REFERENCE_TIME start, REFERENCE_TIME stop);

class CPushFilter : public CBaseFilter {
 public:
  CPushFilter();
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &mPin : nullptr; }
  CPushPin& Pin() { return mPin; }

 private:
  CCritSec mLock;
  CPushPin mPin;
};

// The graph the filters join: their events, and reconnections (made at once, in place).
class CFakeGraph final : public IFilterGraph2, public IMediaEventSink {
 public:
  explicit CFakeGraph(bool withGraph2 = true) : mWithGraph2(withGraph2) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) override { return filter->JoinFilterGraph(this, name); }
  HRESULT RemoveFilter(IBaseFilter* filter) override { return filter->JoinFilterGraph(nullptr, nullptr); }
  HRESULT EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
  HRESULT FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
  HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) override {
    return output->Connect(input, type);
  }
  HRESULT Reconnect(IPin* pin) override;
  HRESULT Disconnect(IPin* pin) override { return pin->Disconnect(); }
  HRESULT Connect(IPin* output, IPin* input) override { return output->Connect(input, nullptr); }
  HRESULT AddSourceFilter(LPCWSTR, LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
  HRESULT ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) override;

  HRESULT Notify(LONG code, LONG_PTR param1, LONG_PTR param2) override;

  struct Event {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
  };
  std::vector<Event> Events();
  // "ReconnectEx" or "Reconnect", with the pin's name.
  std::vector<std::string> reconnections;

 private:
  HRESULT Remake(IPin* pin, const AM_MEDIA_TYPE* type);

  const bool mWithGraph2;
  std::mutex mMutex;
  std::vector<Event> mEvents;
};

// Connects an output pin to an input pin; both sides are disconnected by Disconnect.
HRESULT ConnectPins(IPin* output, IPin* input, const AM_MEDIA_TYPE* type = nullptr);
void DisconnectPins(IPin* output, IPin* input);

// A transform whose output bytes are the input bytes inverted; the output has the input's major
// type and subtype, and buffers of at least the input's sample size.
class CInvertFilter : public CTransformFilter {
 public:
  explicit CInvertFilter(LPUNKNOWN outer = nullptr);
  HRESULT Transform(IMediaSample* in, IMediaSample* out) override;
  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT StartStreaming() override;
  HRESULT StopStreaming() override;
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result);

  std::vector<CMediaType> inputTypes;  // every input type SetMediaType was given

  BYTE dropFirstByte = 0;  // samples starting with this byte (not 0) are dropped
  HRESULT failure = S_OK;  // what Transform fails with, when not S_OK
  LONG lengthBefore = -1;  // the output sample's length as Transform got it
  int startCount = 0;
  int stopCount = 0;
};

// An in-place filter that adds 1 to every byte.
class CAddOneFilter : public CTransInPlaceFilter {
 public:
  explicit CAddOneFilter(bool modifiesData = true);
  HRESULT Transform(IMediaSample* sample) override;
  HRESULT CheckInputType(const CMediaType* type) override;
};

// A source whose pin delivers `frames` samples (each one byte, its index) 40 ms apart, then
// ends the stream; frames < 0 never ends. FillBuffer fails with `error` at frame `failAt`.
class CCountingSource;

class CCountingStream : public CSourceStream {
 public:
  CCountingStream(HRESULT* phr, CCountingSource* filter);
  HRESULT GetMediaType(CMediaType* type) override;
  using CSourceStream::GetMediaType;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

  // With `readOnly`, samples from an allocator of our own that the input pin must not change.
  HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) override;

  int frames = 3;
  int failAt = -1;
  HRESULT error = E_FAIL;
  HRESULT createResult = S_OK;
  bool readOnly = false;
  LONG length = 1;        // bytes per sample, the first one its index (at most 8)
  int typeChangeAt = -1;  // this frame carries `changedType`
  CMediaType changedType = VideoType(MEDIASUBTYPE_RGB24);

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadCreate() override { return createResult; }
  HRESULT OnThreadStartPlay() override;

 private:
  int mNext = 0;
};

// With `seekable`, the filter seeks as a whole (CSourceSeeking): each stream starts at the frame
// of the start position.
class CCountingSource : public CSource {
 public:
  explicit CCountingSource(LPUNKNOWN outer = nullptr, bool seekable = false);
  CCountingStream* Stream() { return mStream; }
  // The seeking of the filter; null unless seekable.
  CSourceSeeking* SourceSeeking() { return mSeeking.get(); }

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* result);

 private:
  CCountingStream* mStream;
  std::unique_ptr<CSourceSeeking> mSeeking;
};

// A clock whose time the test sets.
class CTestClock : public CBaseReferenceClock {
 public:
  CTestClock() : CBaseReferenceClock("test clock", nullptr, nullptr) {}
  ~CTestClock() override { StopAdvising(); }
  void Set(REFERENCE_TIME time) {
    mTime = time;
    TriggerThread();
  }

 protected:
  REFERENCE_TIME GetPrivateTime() override { return mTime; }

 private:
  std::atomic<REFERENCE_TIME> mTime{0};
};

// What a renderer presented: the sample's start and the clock's time then (-1 without a clock).
struct SPresented {
  REFERENCE_TIME start;
  REFERENCE_TIME clockTime;
  BYTE first;
};

// A renderer of video samples that records what it presents; presenting fails with `failure`
// when set, and types listed in `refused` are not taken.
class CTestRenderer : public CBaseRenderer {
 public:
  CTestRenderer();

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT DoRenderSample(IMediaSample* sample) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  void OnReceiveFirstSample(IMediaSample* sample) override;
  HRESULT Receive(IMediaSample* sample) override;

  IPin* Pin() { return GetPin(0); }
  IMemAllocator* Allocator() const { return m_pInputPin->PeekAllocator(); }
  std::vector<SPresented> Presented();
  // EC_COMPLETE was sent for the stream.
  bool Completed();

  std::atomic<HRESULT> failure{S_OK};
  std::vector<CMediaType> refused;
  std::atomic<int> firstSamples{0};
  std::atomic<int> inReceive{0};  // streaming threads inside Receive now
  std::vector<GUID> typesSet;  // the subtypes SetMediaType was given, under the lock

 private:
  std::mutex mMutex;
  std::vector<SPresented> mPresented;
};
