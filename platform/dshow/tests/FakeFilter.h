#pragma once
// Hand-made filters for the graph manager's tests: pins that connect when the receiver takes one
// of the offered video subtypes, state changes written to a shared log, and end of stream
// reported on demand. They move no data.
#include <memory>
#include <string>
#include <vector>

#include "com/TComObject.h"
#include "TComPtr.h"
#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "dshow/Filters.h"
#include "dshow/Seeking.h"
#include "dshowtests/CFakeSeeking.h"

// What the filters did, in order: "sink Pause", "source Run 0" ...
using CallLog = std::vector<std::string>;

AM_MEDIA_TYPE VideoType(REFGUID subtype);

class CFakeFilter;

class CFakePin final : public IPin {
 public:
  // Output pins offer the subtypes, input pins take them (none listed: any).
  CFakePin(CFakeFilter& owner, std::u16string name, PIN_DIRECTION direction, std::vector<GUID> subtypes);
  ~CFakePin();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
  HRESULT ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
  HRESULT Disconnect() override;
  HRESULT ConnectedTo(IPin** pin) override;
  HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  HRESULT QueryPinInfo(PIN_INFO* info) override;
  HRESULT QueryDirection(PIN_DIRECTION* direction) override;
  HRESULT QueryId(LPWSTR* id) override;
  HRESULT QueryAccept(const AM_MEDIA_TYPE* type) override;
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
  HRESULT EndOfStream() override { return S_OK; }
  HRESULT BeginFlush() override { return S_OK; }
  HRESULT EndFlush() override { return S_OK; }
  HRESULT NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

  // An interface the pin answers besides IPin; the pin keeps a reference to it.
  void Answers(REFIID iid, IUnknown* part);
  bool IsConnected() const { return static_cast<bool>(mPeer); }
  // The subtype of the connection; GUID_NULL while free.
  GUID ConnectedSubtype() const { return mPeer ? mSubtype : GUID_NULL; }

 private:
  bool Takes(const AM_MEDIA_TYPE* type) const;

  CFakeFilter& mOwner;
  std::u16string mName;
  PIN_DIRECTION mDirection;
  std::vector<GUID> mSubtypes;
  TComPtr<IPin> mPeer;
  GUID mSubtype{};
  std::vector<std::pair<IID, TComPtr<IUnknown>>> mParts;
};

class CFakeFilter final : public TComObject<IBaseFilter, IAMFilterMiscFlags> {
 public:
  CFakeFilter(std::string name, CallLog* log);
  ~CFakeFilter() override;

  CFakePin* AddPin(std::u16string name, PIN_DIRECTION direction, std::vector<GUID> subtypes = {});
  CFakePin* Pin(std::size_t index) const { return mPins[index].get(); }

  // Optional parts, answered through QueryInterface; the filter keeps a reference to each.
  void SaysItRenders() { mSaysItRenders = true; }
  void Answers(REFIID iid, IUnknown* part);
  // The state change that fails.
  void FailOn(FILTER_STATE state, HRESULT result) {
    mFailingState = state;
    mFailure = result;
  }
  // GetState answers VFW_S_STATE_INTERMEDIATE.
  void StaysIntermediate() { mIntermediate = true; }
  // Tells the graph, through its event sink, as a streaming thread does.
  void Notify(LONG code, LONG_PTR param1 = S_OK);

  IFilterGraph* Graph() const { return mGraph; }
  const std::u16string& JoinedName() const { return mJoinedName; }
  IReferenceClock* SyncSource() const { return mClock.Get(); }
  FILTER_STATE State() const { return mState; }
  const std::string& Name() const { return mName; }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT GetClassID(CLSID* classId) override;
  HRESULT Stop() override;
  HRESULT Pause() override;
  HRESULT Run(REFERENCE_TIME start) override;
  HRESULT GetState(DWORD timeout, FILTER_STATE* state) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;
  HRESULT EnumPins(IEnumPins** pins) override;
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;
  HRESULT QueryFilterInfo(FILTER_INFO* info) override;
  HRESULT JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
  ULONG GetMiscFlags() override { return mSaysItRenders ? AM_FILTER_MISC_FLAGS_IS_RENDERER : 0; }

  static inline std::atomic<int> sAlive{0};

 private:
  HRESULT Change(FILTER_STATE state, const std::string& entry);

  std::string mName;
  CallLog* mLog;
  std::vector<std::unique_ptr<CFakePin>> mPins;
  std::vector<std::pair<IID, TComPtr<IUnknown>>> mParts;
  bool mSaysItRenders = false;
  bool mIntermediate = false;
  FILTER_STATE mFailingState = State_Stopped;
  HRESULT mFailure = S_OK;
  FILTER_STATE mState = State_Stopped;
  IFilterGraph* mGraph = nullptr;
  std::u16string mJoinedName;
  TComPtr<IReferenceClock> mClock;
};

