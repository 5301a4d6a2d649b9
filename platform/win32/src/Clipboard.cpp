// The clipboard's text, kept by the process and handed to the backend's desktop clipboard, and
// the memory blocks it is passed in.
#include "win32/Clipboard.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "THandleTable.h"
#include "win32/Thread.h"
#include "win32/WindowBackend.h"

namespace {

THandleTable<std::vector<BYTE>> sBlocks;

struct SClipboard {
  std::mutex lock;
  DWORD opener = 0;  // the thread that has it open
  std::optional<std::string> text;
  HGLOBAL handedOut = nullptr;  // the block GetClipboardData gave last
};

// Created on first use and never destroyed, so it can still be used while static objects are torn
// down at exit.
SClipboard& Clipboard() {
  static auto* clipboard = new SClipboard;
  return *clipboard;
}

// Releases the mutex before returning. Callers go on to Store, which takes it again, and a
// std::mutex cannot be locked twice by one thread.
bool IsOpener() {
  std::lock_guard guard(Clipboard().lock);
  return Clipboard().opener == GetCurrentThreadId();
}

// The desktop's text where the backend keeps one, else the process's own.
std::optional<std::string> CurrentText() {
  std::optional<std::string> desktop;
  // The backend is asked before the mutex is taken, so its code never runs under this lock.
  if (GetWindowBackend().ReadClipboard(&desktop)) return desktop;
  std::lock_guard guard(Clipboard().lock);
  return Clipboard().text;
}

void Store(std::optional<std::string> text) {
  // The text goes to the desktop and is also kept here, so CurrentText has an answer when the
  // backend keeps no clipboard.
  GetWindowBackend().WriteClipboard(text ? &*text : nullptr);
  std::lock_guard guard(Clipboard().lock);
  Clipboard().text = std::move(text);
}

}  // namespace

// The block is zero-filled, so a text written shorter than the block is already terminated.
HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) { return sBlocks.Add(std::make_unique<std::vector<BYTE>>(bytes, BYTE{0})); }

LPVOID GlobalLock(HGLOBAL block) {
  std::vector<BYTE>* bytes = sBlocks.Find(block);
  return bytes ? bytes->data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL block) { return sBlocks.Find(block) ? TRUE : FALSE; }

SIZE_T GlobalSize(HGLOBAL block) {
  const std::vector<BYTE>* bytes = sBlocks.Find(block);
  return bytes ? bytes->size() : 0;
}

// Null means success; a handle that could not be freed comes back unchanged.
HGLOBAL GlobalFree(HGLOBAL block) { return sBlocks.Delete(block) ? nullptr : block; }

BOOL OpenClipboard(HWND) {
  std::lock_guard guard(Clipboard().lock);
  // The thread that has the clipboard open may open it again. Opens are not counted, so one
  // CloseClipboard ends them all.
  if (Clipboard().opener && Clipboard().opener != GetCurrentThreadId()) return FALSE;
  Clipboard().opener = GetCurrentThreadId();
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard guard(Clipboard().lock);
  if (Clipboard().opener != GetCurrentThreadId()) return FALSE;
  Clipboard().opener = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!IsOpener()) return FALSE;
  Store(std::nullopt);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  const std::vector<BYTE>* bytes = sBlocks.Find(data);
  if (format != CF_TEXT || !bytes || !IsOpener()) return nullptr;
  const auto* text = reinterpret_cast<const char*>(bytes->data());
  // The text stops at the first zero byte or at the block's end: a 5-byte block holding "abc" and
  // two zeros gives 3 characters, and one without a zero is taken whole.
  Store(std::string(text, strnlen(text, bytes->size())));
  // The text has been copied, so the block is freed here. The returned handle only signals success
  // and must not be used or freed again.
  GlobalFree(data);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  const std::optional<std::string> text = format == CF_TEXT ? CurrentText() : std::nullopt;
  if (!text) return nullptr;
  // One byte more than the text, for the terminating zero that c_str supplies.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text->size() + 1);
  std::memcpy(GlobalLock(block), text->c_str(), text->size() + 1);
  HGLOBAL previous = nullptr;
  {
    std::lock_guard guard(Clipboard().lock);
    // The clipboard owns the block it hands out and frees it when the next text is fetched, so
    // callers must copy what they need and not free it. The swap under the mutex ensures that each
    // old block is freed by one thread only.
    previous = std::exchange(Clipboard().handedOut, block);
  }
  if (previous) GlobalFree(previous);
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && CurrentText() ? TRUE : FALSE; }

namespace wincore {

// No text and an empty text both come back as an empty string.
std::string ClipboardText() { return CurrentText().value_or(std::string()); }

void SetClipboardText(const std::string& text) { Store(text); }

}  // namespace wincore
