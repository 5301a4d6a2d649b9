/*
 * Plays a filter and its pins for graph tests. A pin passes its reference counts to its filter, so
 * any held pin keeps the filter and all its pins alive. Connect offers subtypes to the other pin's
 * ReceiveConnection until one is taken; each end then holds the other until its own Disconnect.
 * State changes pass through Change, which logs them and can be set to fail at one state.
 */
#include "FakeFilter.h"

#include <algorithm>
#include <cstring>

#include "TEnumerator.h"
#include "com/Runtime.h"
#include "dshow/Errors.h"

namespace {

constexpr CLSID kFakeFilterClass = MakeGuid("{0C3A8E51-64D2-4F0B-9B7E-5A1F3D2C4B60}");

class CFakeEnumPins final : public TComObject<IEnumPins> {
 public:
  // Holds a snapshot: pins added to the filter later do not show up, and each listed pin keeps the
  // filter alive.
  explicit CFakeEnumPins(std::vector<TComPtr<IPin>> pins) : mPins(std::move(pins)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IEnumPins ? this : nullptr, object);
  }
  HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) override { return mPins.Next(count, pins, fetched); }
  HRESULT Reset() override {
    mPins.Reset();
    return S_OK;
  }

 private:
  TEnumeratorItems<IPin> mPins;
};

class CFakeEnumTypes final : public TComObject<IEnumMediaTypes> {
 public:
  explicit CFakeEnumTypes(std::vector<GUID> subtypes) : mSubtypes(std::move(subtypes)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IEnumMediaTypes ? this : nullptr, object);
  }
  HRESULT Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override {
    ULONG given = 0;
    for (; given < count && mNext < mSubtypes.size(); ++given) {
      const AM_MEDIA_TYPE type = VideoType(mSubtypes[mNext++]);
      // Each item is a task memory copy that the caller frees with DeleteMediaType.
      types[given] = CreateMediaType(&type);
    }
    if (fetched) *fetched = given;
    // Asked for 2 with 1 left, it gives 1 and returns S_FALSE.
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    mNext = 0;
    return S_OK;
  }

 private:
  std::vector<GUID> mSubtypes;
  std::size_t mNext = 0;
};

LPWSTR TaskCopy(const std::u16string& text) {
  // The extra character is the terminator: a two-letter text takes 3 * 2 = 6 bytes. The caller
  // frees the block with CoTaskMemFree.
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  return copy;
}

}  // namespace

AM_MEDIA_TYPE VideoType(REFGUID subtype) {
  // All other fields stay zero. With no format block and no pUnk, the value can be copied and
  // dropped without FreeMediaType.
  AM_MEDIA_TYPE type{};
  type.majortype = MEDIATYPE_Video;
  type.subtype = subtype;
  return type;
}

CFakePin::CFakePin(CFakeFilter& owner, std::u16string name, PIN_DIRECTION direction, std::vector<GUID> subtypes)
    : mOwner(owner), mName(std::move(name)), mDirection(direction), mSubtypes(std::move(subtypes)) {}

CFakePin::~CFakePin() = default;

HRESULT CFakePin::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // Added parts are asked before the pin's own interfaces, so a part can even replace IPin. When
  // an id was added twice, the first one answers.
  for (const auto& [partIid, part] : mParts)
    if (partIid == iid) return part->QueryInterface(iid, object);
  *object = iid == IID_IUnknown || iid == IID_IPin ? this : nullptr;
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

void CFakePin::Answers(REFIID iid, IUnknown* part) { mParts.emplace_back(iid, TComPtr<IUnknown>(part)); }

// Pins live as long as their filter.
ULONG CFakePin::AddRef() { return mOwner.AddRef(); }
// The filter's last release destroys its pins, this one included, so nothing may touch the pin
// after it.
ULONG CFakePin::Release() { return mOwner.Release(); }

HRESULT CFakePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type) {
  if (mPeer) return VFW_E_ALREADY_CONNECTED;
  // A given type narrows the offers to its subtype. Without one, a pin with an empty list offers
  // nothing and the connection fails, although as a receiver the same pin takes any video subtype.
  std::vector<GUID> offers = type ? std::vector<GUID>{type->subtype} : mSubtypes;
  for (const GUID& subtype : offers) {
    const AM_MEDIA_TYPE offer = VideoType(subtype);
    // This end is set only after the receiver has accepted, so a refusal leaves it free for the
    // next offer.
    if (receiver->ReceiveConnection(this, &offer) == S_OK) {
      mPeer = TComPtr<IPin>(receiver);
      mSubtype = subtype;
      return S_OK;
    }
  }
  return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT CFakePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
  if (mPeer) return VFW_E_ALREADY_CONNECTED;
  if (!Takes(type)) return VFW_E_TYPE_NOT_ACCEPTED;
  mPeer = TComPtr<IPin>(connector);
  mSubtype = type->subtype;
  return S_OK;
}

HRESULT CFakePin::Disconnect() {
  if (!mPeer) return S_FALSE;
  // Frees this end only; the peer keeps its reference to this pin until it is disconnected as
  // well. While either end holds on, the filter it points to stays alive.
  mPeer = nullptr;
  return S_OK;
}

// Detaching a copy gives the caller a reference of its own and leaves mPeer held. A free pin gives
// null.
HRESULT CFakePin::ConnectedTo(IPin** pin) {
  *pin = TComPtr<IPin>(mPeer).Detach();
  return *pin ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT CFakePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (!mPeer) return VFW_E_NOT_CONNECTED;
  *type = VideoType(mSubtype);
  return S_OK;
}

HRESULT CFakePin::QueryPinInfo(PIN_INFO* info) {
  info->pFilter = &mOwner;
  // The caller must release this reference, as UPins::Filter does by adopting it.
  mOwner.AddRef();
  info->dir = mDirection;
  std::memset(info->achName, 0, sizeof info->achName);
  // A long name is cut to MAX_PIN_NAME - 1 characters, and the zeros written before it supply the
  // terminator.
  std::memcpy(info->achName, mName.c_str(), std::min<std::size_t>(mName.size(), MAX_PIN_NAME - 1) * sizeof(WCHAR));
  return S_OK;
}

HRESULT CFakePin::QueryDirection(PIN_DIRECTION* direction) {
  *direction = mDirection;
  return S_OK;
}

HRESULT CFakePin::QueryId(LPWSTR* id) {
  *id = TaskCopy(mName);
  return S_OK;
}

HRESULT CFakePin::QueryAccept(const AM_MEDIA_TYPE* type) { return Takes(type) ? S_OK : S_FALSE; }

HRESULT CFakePin::EnumMediaTypes(IEnumMediaTypes** types) {
  *types = new CFakeEnumTypes(mDirection == PINDIR_OUTPUT ? mSubtypes : std::vector<GUID>{});
  return S_OK;
}

bool CFakePin::Takes(const AM_MEDIA_TYPE* type) const {
  // An empty subtype list takes any video subtype; a null type is refused.
  return type && type->majortype == MEDIATYPE_Video &&
         (mSubtypes.empty() || std::find(mSubtypes.begin(), mSubtypes.end(), type->subtype) != mSubtypes.end());
}

// sAlive counts the living filters, so a leaked reference shows as a count that does not fall
// back.
CFakeFilter::CFakeFilter(std::string name, CallLog* log) : mName(std::move(name)), mLog(log) { ++sAlive; }

CFakeFilter::~CFakeFilter() { --sAlive; }

CFakePin* CFakeFilter::AddPin(std::u16string name, PIN_DIRECTION direction, std::vector<GUID> subtypes) {
  // Each pin is allocated on its own, so the pointer returned stays valid when the vector grows,
  // for as long as the filter lives.
  mPins.push_back(std::make_unique<CFakePin>(*this, std::move(name), direction, std::move(subtypes)));
  return mPins.back().get();
}

void CFakeFilter::Answers(REFIID iid, IUnknown* part) { mParts.emplace_back(iid, TComPtr<IUnknown>(part)); }

void CFakeFilter::Notify(LONG code, LONG_PTR param1) {
  // The sink is asked for on each call and released on return, so the filter never keeps the graph
  // alive.
  const TComPtr<IMediaEventSink> sink = QueryAs<IMediaEventSink>(mGraph, IID_IMediaEventSink);
  if (sink) sink->Notify(code, param1, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this)));
}

HRESULT CFakeFilter::QueryInterface(REFIID iid, void** object) {
  // The filter has more than one interface base. The cast settles on one of them, so that asking
  // for IUnknown gives the same pointer each time.
  if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IMediaFilter || iid == IID_IBaseFilter)
    return Answer(static_cast<IBaseFilter*>(this), object);
  // When the flag is off, the request falls through to the added parts.
  if (iid == IID_IAMFilterMiscFlags && mSaysItRenders) return Answer(static_cast<IAMFilterMiscFlags*>(this), object);
  for (const auto& [partIid, part] : mParts)
    if (partIid == iid) return part->QueryInterface(iid, object);
  return Answer(nullptr, object);
}

HRESULT CFakeFilter::GetClassID(CLSID* classId) {
  *classId = kFakeFilterClass;
  return S_OK;
}

HRESULT CFakeFilter::Change(FILTER_STATE state, const std::string& entry) {
  // Logged before the failure check, so a refused change appears too. A filter named sink that is
  // run at 0 logs "sink Run 0".
  if (mLog) mLog->push_back(mName + " " + entry);
  // The filter keeps its former state when the change fails.
  if (state == mFailingState && FAILED(mFailure)) return mFailure;
  mState = state;
  return S_OK;
}

HRESULT CFakeFilter::Stop() { return Change(State_Stopped, "Stop"); }
HRESULT CFakeFilter::Pause() { return Change(State_Paused, "Pause"); }
HRESULT CFakeFilter::Run(REFERENCE_TIME start) { return Change(State_Running, "Run " + std::to_string(start)); }

HRESULT CFakeFilter::GetState(DWORD, FILTER_STATE* state) {
  *state = mState;
  // The intermediate code is a success code, so the state is filled in either way. The timeout is
  // ignored and the call returns at once.
  return mIntermediate ? VFW_S_STATE_INTERMEDIATE : S_OK;
}

HRESULT CFakeFilter::SetSyncSource(IReferenceClock* clock) {
  mClock = TComPtr<IReferenceClock>(clock);
  return S_OK;
}

HRESULT CFakeFilter::EnumPins(IEnumPins** pins) {
  std::vector<TComPtr<IPin>> list;
  for (const auto& pin : mPins) list.push_back(TComPtr<IPin>(pin.get()));
  *pins = new CFakeEnumPins(std::move(list));
  return S_OK;
}

HRESULT CFakeFilter::FindPin(LPCWSTR, IPin** pin) {
  *pin = nullptr;
  return VFW_E_NOT_FOUND;
}

HRESULT CFakeFilter::QueryFilterInfo(FILTER_INFO* info) {
  std::memset(info->achName, 0, sizeof info->achName);
  std::memcpy(info->achName, mJoinedName.c_str(), mJoinedName.size() * sizeof(WCHAR));
  info->pGraph = mGraph;
  // The caller gets a counted graph, although the filter's own pointer is not counted.
  if (mGraph) mGraph->AddRef();
  return S_OK;
}

HRESULT CFakeFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
  // Kept without a reference: a graph holds its filters, and a counted pointer back would keep
  // both alive. It is null once the filter has left.
  mGraph = graph;
  mJoinedName = name ? name : u"";
  return S_OK;
}
