#pragma once
// The file source (CLSID_AsyncReader): IFileSourceFilter loads one file, and from then on the
// filter has one pin, "Output", of MEDIATYPE_Stream with the subtype a probe of the file's first
// bytes gives (or the subtype of the type Load was given), serving IAsyncReader.
//
// One lock, the filter's (mLock): state changes, Load and the pin's connection. Reads take only
// the reader's own lock (CFileReader), never this one.
#include <memory>
#include <string>

#include "CAsyncOutputPin.h"
#include "CFileReader.h"
#include "dshowbase/CBaseFilter.h"

class CAsyncReader final : public CBaseFilter, public IFileSourceFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // No pin before a file is loaded.
  int GetPinCount() override;
  CBasePin* GetPin(int n) override;

  // Opens the file (E_UNEXPECTED once one is loaded) and makes the pin. A given type names the
  // stream's major type and subtype; otherwise it is MEDIATYPE_Stream and the probed subtype.
  HRESULT Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  // The loaded name and, when asked, the pin's type; E_FAIL before a file is loaded.
  HRESULT GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

 private:
  CAsyncReader(LPUNKNOWN outer, HRESULT* phr);

  // The stream type for the file: the caller's, or the probe's.
  HRESULT DecideType(const AM_MEDIA_TYPE* given);

  CCritSec mLock;
  CFileReader mReader;
  CMediaType mType;
  std::u16string mFileName;                // mLock
  std::unique_ptr<CAsyncOutputPin> mPin;   // mLock; made by Load
};
