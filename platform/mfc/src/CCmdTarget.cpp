/*
 * Finds the handler for a message or command and runs it. OnCmdMsg turns a command or notification
 * code into the message and code pair that the map entries hold, and Dispatch looks for it from
 * the object's own map through those of its bases.
 */
#include "mfc/CCmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The zero nMessage ends the entry loop in Dispatch, and the null base getter ends its walk over
  // the maps.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

bool CCmdTarget::Dispatch(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                          void* extra, AFX_CMDHANDLERINFO* handlerInfo, LRESULT* result) {
  // Commands, notifications and a control's own colours go on when a handler answers 0.
  const bool command = message == WM_COMMAND || message == WM_NOTIFY ||
                       message == WM_REFLECT_BASE + WM_COMMAND ||
                       message == WM_REFLECT_BASE + WM_NOTIFY ||
                       (message >= WM_REFLECT_BASE + WM_CTLCOLOREDIT && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC);
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage; ++entry) {
      if (entry->nMessage != message || entry->nCode != code || id < entry->nID ||
          id > entry->nLastID)
        continue;
      // With handlerInfo the call is a question: it names the target and runs no handler.
      if (handlerInfo) {
        handlerInfo->pTarget = this;
        return true;
      }
      const LRESULT answer = entry->pfnHandler(this, id, wParam, lParam, extra);
      if (result) *result = answer;
      if (!command || answer) return true;
    }
  return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A notification has WM_NOTIFY in the high word. Code -2 arrives as 0x004EFFFE, and widening its
  // low word with the sign gives 0xFFFFFFFE for the comparison with nCode.
  const bool notify = HIWORD(static_cast<DWORD>(nCode)) == WM_NOTIFY;
  const UINT message = notify ? WM_NOTIFY : WM_COMMAND;
  // Notification codes are negative numbers kept in the low word.
  const UINT code = notify ? static_cast<UINT>(static_cast<SHORT>(LOWORD(static_cast<DWORD>(nCode))))
                           : static_cast<UINT>(nCode);
  return Dispatch(message, code, nID, 0, 0, pExtra, pHandlerInfo, nullptr) ? TRUE : FALSE;
}
