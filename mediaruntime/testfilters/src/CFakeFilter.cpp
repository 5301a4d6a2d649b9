/*
 * Implements fake filters whose pins are built from scripts and can change while the filter lives.
 * Create takes the class's preset and passes its pins through AddPin, the same path a test uses
 * later through ILxFakeFilter. Interface queries go to CFakeParts first and then to the base
 * class. Calls that name a pin find its parts through PartsOf, where -1 means the filter itself.
 * Pin numbers are places in mPins, so they change when an earlier pin is removed.
 */
#include "CFakeFilter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "UPresets.h"
#include "com/Runtime.h"
#include "dshow/Errors.h"

namespace {

// Only the scripted side is a wildcard: an actual GUID_NULL matches no specific wanted GUID.
bool Matches(const GUID& wanted, const GUID& actual) { return wanted == GUID_NULL || wanted == actual; }

}  // namespace

template <typename Base>
TFakePin<Base>::TFakePin(CFakeFilter* filter, CCritSec* lock, HRESULT* phr, const SLxFakePin& spec)
    : Base("fake pin", filter, lock, phr, spec.name),
      mId(spec.id ? spec.id : spec.name),
      mSpec(spec),
      mParts(static_cast<IPin*>(this), spec.parts) {
  mSpec.name = mSpec.id = nullptr;  // the texts may not outlive the call
  // Without a major type the list starts empty, and GetMediaType reports no more items until
  // AddType is called.
  if (spec.offeredMajor != GUID_NULL) {
    CMediaType offered(&spec.offeredMajor);
    offered.SetSubtype(&spec.offeredSub);
    mOffered.push_back(offered);
  }
}

template <typename Base>
HRESULT TFakePin<Base>::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (SUCCEEDED(mParts.Query(iid, object))) return S_OK;
  return Base::NonDelegatingQueryInterface(iid, object);
}

template <typename Base>
HRESULT TFakePin<Base>::QueryId(LPWSTR* id) {
  if (!id) return E_POINTER;
  // The extra character is the terminator: "In" takes (2 + 1) * 2 = 6 bytes. The caller owns the
  // text and frees it with CoTaskMemFree.
  const std::size_t bytes = (mId.size() + 1) * sizeof(WCHAR);
  *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*id) return E_OUTOFMEMORY;
  std::memcpy(*id, mId.c_str(), bytes);
  return S_OK;
}

template <typename Base>
HRESULT TFakePin<Base>::CheckMediaType(const CMediaType* type) {
  // A refusing pin turns down even a type whose GUIDs match.
  if (mSpec.refuses || !Matches(mSpec.acceptedMajor, type->majortype) || !Matches(mSpec.acceptedSub, type->subtype))
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

template <typename Base>
HRESULT TFakePin<Base>::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  // With one offered type, position 0 returns it and position 1 ends the list. VFW_S_NO_MORE_ITEMS
  // is a success code, so SUCCEEDED cannot tell the end from an item.
  if (static_cast<std::size_t>(position) >= mOffered.size()) return VFW_S_NO_MORE_ITEMS;
  *type = mOffered[static_cast<std::size_t>(position)];
  return S_OK;
}

template <typename Base>
HRESULT TFakePin<Base>::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // A request of 0 buffers of 0 bytes becomes 1 buffer of 1 byte, while larger values stay as they
  // are.
  if (properties->cBuffers < 1) properties->cBuffers = 1;
  if (properties->cbBuffer < 1) properties->cbBuffer = 1;
  ALLOCATOR_PROPERTIES actual{};
  return allocator->SetProperties(properties, &actual);
}

// The member templates are defined in this source file, so both pin kinds must be instantiated
// here for other sources to link against them.
template class TFakePin<CBaseInputPin>;
template class TFakePin<CBaseOutputPin>;

CUnknown* CFakeFilter::Create(REFCLSID clsid, LPUNKNOWN outer, HRESULT* phr) {
  SFakePreset preset = UPresets::TakeForNew(clsid);
  // The wrapper class gets this part whatever its preset says.
  if (clsid == CLSID_LxFakeDmoWrapper) preset.parts |= kLxFakeDmo;
  auto* filter = new (std::nothrow) CFakeFilter(clsid, outer, preset.parts);
  if (!filter) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  for (const SLxFakePin& pin : preset.pins) filter->AddPin(&pin, nullptr);
  return filter;
}

// Base classes are constructed before members, so CBaseFilter receives the address of a lock that
// does not exist yet. The lock is declared before the pin lists and so is destroyed after the pins
// that were given its address.
CFakeFilter::CFakeFilter(REFCLSID clsid, LPUNKNOWN outer, DWORD parts)
    : CBaseFilter("fake filter", outer, &mLock, clsid), mParts(static_cast<IBaseFilter*>(this), parts) {}

HRESULT CFakeFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxFakeFilter) return GetInterface(static_cast<ILxFakeFilter*>(this), object);
  // Parts are asked before the base, so a scripted part wins if both know the interface.
  if (SUCCEEDED(mParts.Query(iid, object))) return S_OK;
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFakeFilter::SetSyncSource(IReferenceClock* clock) {
  // The flag stays set once a null clock was given; setting a clock later does not clear it.
  if (!clock) mSyncSourceCleared = TRUE;
  return CBaseFilter::SetSyncSource(clock);
}

CBasePin* CFakeFilter::GetPin(int n) {
  return n >= 0 && n < GetPinCount() ? mPins[static_cast<std::size_t>(n)].pin.get() : nullptr;
}

HRESULT CFakeFilter::AddPin(const SLxFakePin* spec, LONG* index) {
  if (!spec || !spec->name) return E_POINTER;
  CAutoLock lock(&mLock);
  HRESULT result = S_OK;
  // SPin keeps the pin as CBasePin, which lacks the script's calls. The parts pointer and the
  // captureless lambda are therefore taken while the concrete type is known, and the lambda casts
  // back to exactly that type.
  SPin pin{};
  if (spec->output) {
    auto* output = new CFakeOutputPin(this, &mLock, &result, *spec);
    pin = {std::unique_ptr<CBasePin>(output), &output->Parts(),
           [](CBasePin* p, const AM_MEDIA_TYPE& t) { static_cast<CFakeOutputPin*>(p)->AddType(t); }};
  } else {
    auto* input = new CFakeInputPin(this, &mLock, &result, *spec);
    pin = {std::unique_ptr<CBasePin>(input), &input->Parts(),
           [](CBasePin* p, const AM_MEDIA_TYPE& t) { static_cast<CFakeInputPin*>(p)->AddType(t); }};
  }
  // The constructor reports failure through result; returning here destroys the pin through its
  // unique_ptr before it is listed.
  if (FAILED(result)) return result;
  mPins.push_back(std::move(pin));
  if (index) *index = static_cast<LONG>(mPins.size() - 1);
  return S_OK;
}

HRESULT CFakeFilter::RemovePin(LONG index) {
  CAutoLock lock(&mLock);
  if (index < 0 || index >= GetPinCount()) return E_INVALIDARG;
  // The pin moves to mRetired before its emptied slot is erased, because outside references do not
  // own it. Removing pin 0 of three turns the old pins 1 and 2 into 0 and 1.
  mRetired.push_back(std::move(mPins[static_cast<std::size_t>(index)]));
  mPins.erase(mPins.begin() + index);
  return S_OK;
}

HRESULT CFakeFilter::AddType(LONG pin, const AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  if (pin < 0 || pin >= GetPinCount()) return E_INVALIDARG;
  SPin& target = mPins[static_cast<std::size_t>(pin)];
  target.addType(target.pin.get(), *type);
  return S_OK;
}

CFakeParts* CFakeFilter::PartsOf(LONG pin) {
  if (pin == -1) return &mParts;
  return pin >= 0 && pin < GetPinCount() ? mPins[static_cast<std::size_t>(pin)].parts : nullptr;
}

// The call runs only when the pin is found, so the getters leave their output untouched on
// E_INVALIDARG.
template <typename Call>
HRESULT CFakeFilter::OnParts(LONG pin, Call call) {
  CFakeParts* parts = PartsOf(pin);
  if (!parts) return E_INVALIDARG;
  call(*parts);
  return S_OK;
}

HRESULT CFakeFilter::SetSeeking(LONG pin, LONGLONG duration, LONGLONG position, LONGLONG frameTime) {
  return OnParts(pin, [&](CFakeParts& parts) { parts.SetSeeking(duration, position, frameTime); });
}

HRESULT CFakeFilter::GetSeekRecord(LONG pin, SLxSeekRecord* record) {
  if (!record) return E_POINTER;
  return OnParts(pin, [&](CFakeParts& parts) { *record = parts.SeekRecord(); });
}

HRESULT CFakeFilter::GetQuality(LONG pin, double* quality) {
  if (!quality) return E_POINTER;
  return OnParts(pin, [&](CFakeParts& parts) { *quality = parts.Quality(); });
}

HRESULT CFakeFilter::SetDialogAnswers(HRESULT about, HRESULT config) {
  mParts.SetDialogAnswers(about, config);
  return S_OK;
}

HRESULT CFakeFilter::GetLastDialog(int* dialog, HWND* parent) {
  // No null check is needed here, as LastDialog skips null outputs.
  mParts.LastDialog(dialog, parent);
  return S_OK;
}

HRESULT CFakeFilter::GetSyncSourceCleared(BOOL* cleared) {
  if (!cleared) return E_POINTER;
  *cleared = mSyncSourceCleared;
  return S_OK;
}

HRESULT CFakeFilter::GetDmoInit(CLSID* dmo, GUID* category) {
  mParts.DmoInit(dmo, category);
  return S_OK;
}

HRESULT CFakeFilter::GetVideoWindow(SLxVideoWindowRecord* record) {
  if (!record) return E_POINTER;
  *record = mParts.VideoWindow();
  return S_OK;
}

HRESULT CFakeFilter::GetCallLog(LONG pin, char* text, LONG size) {
  if (!text || size < 1) return E_POINTER;
  return OnParts(pin, [&](CFakeParts& parts) {
    const std::string& log = parts.CallLog();
    // One byte is kept for the terminator: with size 8, "StartAt(now,7)" is cut to "StartAt". Size
    // 1 gives an empty text.
    const std::size_t length = std::min(log.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(text, log.data(), length);
    text[length] = '\0';
  });
}
