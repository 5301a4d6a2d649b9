#pragma once
// Property pages: the settings pages that a filter lists and a page frame shows for it.
#include "dshow/Types.h"
#include "win32/Message.h"
#include "win32/Rect.h"

// A counted array of GUIDs in CoTaskMemAlloc memory that the receiver frees.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

struct ISpecifyPropertyPages : IUnknown {
  // The class ids of the object's pages.
  virtual HRESULT GetPages(CAUUID* pages) = 0;
};
inline constexpr IID IID_ISpecifyPropertyPages = MakeGuid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");

// OnStatusChange: the page holds changes not yet applied.
constexpr DWORD PROPPAGESTATUS_DIRTY = 0x01;

// The frame that shows a page.
struct IPropertyPageSite : IUnknown {
  virtual HRESULT OnStatusChange(DWORD flags) = 0;
};
inline constexpr IID IID_IPropertyPageSite = MakeGuid("{B196B28C-BAB4-101A-B69C-00AA00341D07}");

// The texts are CoTaskMemAlloc memory that the receiver frees.
struct PROPPAGEINFO {
  ULONG cb;
  LPOLESTR pszTitle;
  SIZE size;
  LPOLESTR pszDocString;
  LPOLESTR pszHelpFile;
  DWORD dwHelpContext;
};

struct IPropertyPage : IUnknown {
  virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
  virtual HRESULT Activate(HWND parent, LPCRECT rect, BOOL modal) = 0;
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
  // The objects whose settings the page edits; a count of 0 lets go of them.
  virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  virtual HRESULT Show(UINT showCommand) = 0;
  virtual HRESULT Move(LPCRECT rect) = 0;
  // S_OK when the page holds changes not yet applied, else S_FALSE.
  virtual HRESULT IsPageDirty() = 0;
  virtual HRESULT Apply() = 0;
  virtual HRESULT Help(LPCOLESTR helpFolder) = 0;
  virtual HRESULT TranslateAccelerator(MSG* message) = 0;
};
inline constexpr IID IID_IPropertyPage = MakeGuid("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
