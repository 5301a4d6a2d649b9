#pragma once
// The fake filter and its pins: every pin offers and accepts what its script says and answers the
// parts it was given; pins taken out of the list live on until the filter goes, since the wrappers
// under test may still hold them.
#include <memory>
#include <vector>

#include "CFakeParts.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CBaseOutputPin.h"

class CFakeFilter;

template <typename Base>
class TFakePin final : public Base {
 public:
  TFakePin(CFakeFilter* filter, CCritSec* lock, HRESULT* phr, const SLxFakePin& spec);

  HRESULT QueryInterface(REFIID iid, void** object) override { return this->GetOwner()->QueryInterface(iid, object); }
  ULONG AddRef() override { return this->GetOwner()->AddRef(); }
  ULONG Release() override { return this->GetOwner()->Release(); }
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT QueryId(LPWSTR* id) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // Output pins only: any buffers the allocator grants.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties);

  void AddType(const AM_MEDIA_TYPE& type) { mOffered.emplace_back(type); }
  CFakeParts& Parts() { return mParts; }

 private:
  std::u16string mId;
  SLxFakePin mSpec;
  std::vector<CMediaType> mOffered;
  CFakeParts mParts;
};

using CFakeInputPin = TFakePin<CBaseInputPin>;
using CFakeOutputPin = TFakePin<CBaseOutputPin>;

class CFakeFilter final : public CBaseFilter, public ILxFakeFilter {
 public:
  template <const CLSID& Clsid>
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
    return Create(Clsid, outer, phr);
  }

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;

  int GetPinCount() override { return static_cast<int>(mPins.size()); }
  CBasePin* GetPin(int n) override;

  HRESULT AddPin(const SLxFakePin* pin, LONG* index) override;
  HRESULT RemovePin(LONG index) override;
  HRESULT AddType(LONG pin, const AM_MEDIA_TYPE* type) override;
  HRESULT SetSeeking(LONG pin, LONGLONG duration, LONGLONG position, LONGLONG frameTime) override;
  HRESULT GetSeekRecord(LONG pin, SLxSeekRecord* record) override;
  HRESULT GetQuality(LONG pin, double* quality) override;
  HRESULT SetDialogAnswers(HRESULT about, HRESULT config) override;
  HRESULT GetLastDialog(int* dialog, HWND* parent) override;
  HRESULT GetSyncSourceCleared(BOOL* cleared) override;
  HRESULT GetVideoWindow(SLxVideoWindowRecord* record) override;
  HRESULT GetDmoInit(CLSID* dmo, GUID* category) override;
  HRESULT GetCallLog(LONG pin, char* text, LONG size) override;

 private:
  // Either kind of pin, with the script's calls on it.
  struct SPin {
    std::unique_ptr<CBasePin> pin;
    CFakeParts* parts;
    void (*addType)(CBasePin*, const AM_MEDIA_TYPE&);
  };

  static CUnknown* Create(REFCLSID clsid, LPUNKNOWN outer, HRESULT* phr);
  CFakeFilter(REFCLSID clsid, LPUNKNOWN outer, DWORD parts);
  // The pin's parts, or the filter's for -1; null for a pin that is not listed.
  CFakeParts* PartsOf(LONG pin);
  // Runs the call on the pin's parts; E_INVALIDARG for a pin that is not listed.
  template <typename Call>
  HRESULT OnParts(LONG pin, Call call);

  CCritSec mLock;
  std::vector<SPin> mPins;
  std::vector<SPin> mRetired;
  CFakeParts mParts;
  BOOL mSyncSourceCleared = FALSE;
};
