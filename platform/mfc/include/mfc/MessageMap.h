#pragma once
// Message maps: each window class lists the messages it handles; a message goes to the first
// entry for it, searching the class's own map and then its bases' maps.
#include "win32/Message.h"

class CWnd;

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0 ends the map
  LRESULT (*pfnHandler)(CWnd* window, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass = theClass;                                                     \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                 \
  {0, nullptr}                                                            \
  }                                                                       \
  ;                                                                       \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                            \
  }

// One entry: `call` runs with `self` (the class's own pointer), `wParam` and `lParam` in scope.
#define LX_MESSAGE_ENTRY(message, call)                                                  \
  {message, [](CWnd* window, WPARAM wParam, LPARAM lParam) -> LRESULT {                 \
     [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(window);                 \
     [[maybe_unused]] WPARAM w = wParam;                                                  \
     [[maybe_unused]] LPARAM l = lParam;                                                  \
     call;                                                                                \
   }},

#define ON_WM_CREATE() \
  LX_MESSAGE_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l)))
#define ON_WM_DESTROY() LX_MESSAGE_ENTRY(WM_DESTROY, self->OnDestroy(); return 0)
#define ON_WM_CLOSE() LX_MESSAGE_ENTRY(WM_CLOSE, self->OnClose(); return 0)
#define ON_WM_NCDESTROY() LX_MESSAGE_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0)
#define ON_WM_TIMER() \
  LX_MESSAGE_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(w)); return 0)
#define ON_WM_DEVICECHANGE()                                                  \
  LX_MESSAGE_ENTRY(WM_DEVICECHANGE,                                           \
                   return self->OnDeviceChange(static_cast<UINT>(w), static_cast<DWORD_PTR>(l)))
// memberFxn: &CClass::OnSomething, LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) LX_MESSAGE_ENTRY(message, return (self->*(memberFxn))(w, l))
