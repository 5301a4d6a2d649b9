// The common dialogs over the backend's native ones, or over the headless answers.
#include "win32/CommonDialogs.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "win32/Message.h"
#include "win32/WindowBackend.h"

// The list holds nothing but the chosen folder's path. SHBrowseForFolderA allocates it with
// malloc, path length plus one byte, and ILFree gives it back with free, so the two must stay a
// pair.
struct ITEMIDLIST {
  char path[1];  // NUL-terminated, allocated to its length
};

namespace {

// One lock covers the queues and the request lists together, so recording a request and taking its
// answer is a single step for other threads.
struct SAnswers {
  std::mutex lock;
  std::deque<SFileDialogAnswer> files;
  std::deque<std::string> folders;
  std::deque<int> buttons;
  std::vector<SFileDialogRequest> fileRequests;
  std::vector<SFolderDialogRequest> folderRequests;
  std::vector<SMessageBoxRequest> boxRequests;
};

// While the desktop's own dialog runs, its owner hears that it waits for the user, as the owner
// of a template dialog does.
StModalIdle DesktopDialogIdle(HWND owner) { return StModalIdle(owner, MSGF_DIALOGBOX, nullptr, [] { return true; }); }

// Created on first use and never deleted, so a dialog call made while static objects are being
// destroyed at exit still finds it.
SAnswers& Answers() {
  static auto* answers = new SAnswers;
  return *answers;
}

// Kept per thread and apart from GetLastError's value. RunFileDialog resets it to 0 first, so
// after a FALSE result 0 means the user cancelled and anything else names a failure.
thread_local DWORD sLastError = 0;

// Records the request and takes the next queued answer, if any.
template <class Request, class Answer>
bool TakeQueued(const Request& request, std::vector<Request>& requests, std::deque<Answer>& queue,
                Answer* answer) {
  std::lock_guard guard(Answers().lock);
  // The request is recorded before the queue is looked at, so a dialog that found no answer still
  // shows up in the list.
  requests.push_back(request);
  if (queue.empty()) return false;
  *answer = std::move(queue.front());
  queue.pop_front();
  return true;
}

template <class Item>
std::vector<Item> TakeAll(std::vector<Item>& items) {
  // The list is swapped for an empty one under the lock, so a request is handed out once and none
  // added meanwhile is lost.
  std::lock_guard guard(Answers().lock);
  return std::exchange(items, {});
}

// The filter is a run of NUL-terminated strings in pairs, closed by an empty string:
// "Text\0*.txt\0\0" gives the one pair "Text" and "*.txt". A null filter gives no pairs.
std::vector<std::pair<std::string, std::string>> ParseFilters(LPCSTR filter) {
  std::vector<std::pair<std::string, std::string>> filters;
  while (filter && *filter) {
    std::string description = filter;
    filter += description.size() + 1;
    // A description without a pattern ends the list here and is dropped; going on would step past
    // the closing NUL.
    if (!*filter) break;
    std::string pattern = filter;
    filter += pattern.size() + 1;
    filters.emplace_back(std::move(description), std::move(pattern));
  }
  return filters;
}

// The root keeps its slash: "/a/b" gives "/a", "/b" gives "/", and a bare name gives an empty
// string.
std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// What a name chosen without an extension gets when the request has a default extension: the
// chosen filter's own extension, or else the default one.
std::string AddedExtension(const OPENFILENAMEA* request, int filterIndex) {
  if (!request->lpstrDefExt || !*request->lpstrDefExt) return {};
  const auto filters = ParseFilters(request->lpstrFilter);
  // Filter indexes count from 1, so index 2 reads filters[1]. An index of 0 or past the end falls
  // through to the default extension, as does a filter such as "*.*" that has no extension of its
  // own.
  if (filterIndex >= 1 && filterIndex <= static_cast<int>(filters.size())) {
    std::string own = GetFilterExtension(filters[static_cast<std::size_t>(filterIndex - 1)].second);
    if (!own.empty()) return own;
  }
  return request->lpstrDefExt;
}

// A dot counts only behind the last slash, so with "txt" the path "/a.b/c" becomes "/a.b/c.txt"
// while "/a/c.doc" stays as it is.
std::string WithExtension(std::string path, const std::string& extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool has = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!has && !extension.empty()) path += "." + extension;
  return path;
}

// Writes the answer into the caller's buffer in the Windows layout.
BOOL Deliver(LPOPENFILENAMEA request, const SFileDialogAnswer& answer) {
  // The answer must name at least one path, which RunFileDialog checks first. The whole result is
  // built in a string, so its size is known before the caller's buffer is touched.
  std::string out;
  WORD offset = 0, extension = 0;
  std::vector<std::string> paths;
  const std::string added = AddedExtension(request, answer.filterIndex);
  for (const std::string& path : answer.paths) paths.push_back(WithExtension(path, added));
  if (paths.size() == 1) {
    out = paths[0];
    // For "/a/x.txt" the name starts at offset 3 and the extension at 5. Without a slash, rfind
    // gives npos, and adding 1 wraps it to offset 0.
    offset = static_cast<WORD>(out.rfind('/') + 1);
    const std::size_t dot = out.rfind('.');
    extension = dot != std::string::npos && dot >= offset ? static_cast<WORD>(dot + 1) : 0;
    out += '\0';
  } else {
    // Every file of a multiple selection lies in the folder of the first.
    const std::string folder = Folder(paths[0]);
    // "/a/x" and "/a/y" become "/a\0x\0y\0\0", with the offset 3 pointing at the first name behind
    // the folder's NUL.
    out = folder + '\0';
    offset = static_cast<WORD>(out.size());
    for (const std::string& path : paths) out += path.substr(Folder(path).size() + 1) + '\0';
  }
  // This second NUL closes the list for a single file too, so "/a/x.txt" with its 8 characters
  // needs a buffer of 10.
  out += '\0';
  // The offsets are 16-bit fields, so a result above 0xFFFF bytes is refused however large the
  // buffer is.
  if (out.size() > request->nMaxFile || out.size() > 0xFFFF) {
    sLastError = FNERR_BUFFERTOOSMALL;
    // On failure the first two bytes of the buffer carry the needed size, capped at 65535, so the
    // caller can retry with a larger one. They are raw bytes, not text.
    if (request->nMaxFile >= 2) {
      const auto needed = static_cast<WORD>(std::min<std::size_t>(out.size(), 0xFFFF));
      std::memcpy(request->lpstrFile, &needed, 2);
    }
    return FALSE;
  }
  std::memcpy(request->lpstrFile, out.data(), out.size());
  request->nFileOffset = offset;
  request->nFileExtension = extension;
  request->nFilterIndex = static_cast<DWORD>(answer.filterIndex);
  if (request->lpstrFileTitle && request->nMaxFileTitle > 0) {
    const std::string title = paths[0].substr(paths[0].rfind('/') + 1);
    // strncpy leaves no terminator when it cuts a long title, so the last byte is set by hand. A
    // multiple selection yields the title of its first file.
    std::strncpy(request->lpstrFileTitle, title.c_str(), request->nMaxFileTitle - 1);
    request->lpstrFileTitle[request->nMaxFileTitle - 1] = '\0';
  }
  return TRUE;
}

BOOL RunFileDialog(LPOPENFILENAMEA request, bool save) {
  sLastError = 0;
  // A larger structure passes, as the fields used here are still present; a smaller one is refused
  // before they are read.
  if (!request || request->lStructSize < sizeof(OPENFILENAMEA)) {
    sLastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!request->lpstrFile || request->nMaxFile == 0) {
    sLastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  SFileDialogRequest asked;
  asked.save = save;
  asked.owner = request->hwndOwner;
  asked.title = request->lpstrTitle ? request->lpstrTitle : save ? "Save As" : "Open";
  asked.filters = ParseFilters(request->lpstrFilter);
  // Index 0 asks for the first filter here, as custom filters are not carried over into the
  // request.
  asked.filterIndex = request->nFilterIndex ? static_cast<int>(request->nFilterIndex) : 1;
  asked.folder = request->lpstrInitialDir ? request->lpstrInitialDir : "";
  // The buffer doubles as input and may lack a NUL, so the read is bounded by its size.
  asked.fileName = std::string(request->lpstrFile, strnlen(request->lpstrFile, request->nMaxFile));
  asked.flags = request->Flags;
  asked.defaultExtension = request->lpstrDefExt ? request->lpstrDefExt : "";
  SFileDialogAnswer answer;
  const StModalIdle idle = DesktopDialogIdle(asked.owner);
  // False from the backend sends the request to the queued answers. With none queued, the answer
  // is reset to drop whatever the backend may have filled in, and the empty path list then reads
  // as a cancel.
  if (!GetWindowBackend().ShowFileDialog(asked, &answer)) {
    auto& answers = Answers();
    if (!TakeQueued(asked, answers.fileRequests, answers.files, &answer)) answer = {};
  }
  if (!answer.confirmed || answer.paths.empty()) return FALSE;
  // A caller that did not ask for several files expects the single-path layout, so the first path
  // alone is kept.
  if (answer.paths.size() > 1 && !(request->Flags & OFN_ALLOWMULTISELECT)) answer.paths.resize(1);
  return Deliver(request, answer);
}

}  // namespace

// Looks at the first of the alternatives only: "*.jpg;*.jpeg" gives "jpg". A pattern not starting
// with "*." or with another wildcard behind it, such as "*.*", gives an empty string.
std::string GetFilterExtension(const std::string& pattern) {
  const std::string first = pattern.substr(0, pattern.find(';'));
  if (first.rfind("*.", 0) != 0 || first.find_first_of("*?", 2) != std::string::npos) return {};
  return first.substr(2);
}

BOOL GetOpenFileNameA(LPOPENFILENAMEA request) { return RunFileDialog(request, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA request) { return RunFileDialog(request, true); }
DWORD CommDlgExtendedError() { return sLastError; }

namespace {

// The dialog window the browse callback talks to: it keeps the selection the callback sets.
LRESULT BrowseProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A nonzero wParam says that lParam is a path string. The path is stored as the window's text,
  // where InitialSelection picks it up.
  if (message == BFFM_SETSELECTIONA && wParam && lParam) {
    SetWindowText(window, reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Learns the start folder by running the caller's callback against a hidden window before the real
// dialog opens. The callback has to set its selection during BFFM_INITIALIZED, because the text is
// read right after it returns and the window is then destroyed.
std::string InitialSelection(const BROWSEINFOA& request) {
  if (!request.lpfn) return {};
  // Registration runs once per process and its result is kept, so after a failure later calls
  // return an empty selection without trying again.
  static const bool registered = [] {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &BrowseProcedure;
    windowClass.lpszClassName = "LxBrowseForFolder";
    return RegisterClass(&windowClass) != 0;
  }();
  if (!registered) return {};
  HWND dialog = CreateWindowEx(0, "LxBrowseForFolder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               nullptr, nullptr);
  if (!dialog) return {};
  request.lpfn(dialog, BFFM_INITIALIZED, 0, request.lParam);
  char path[MAX_PATH] = "";
  GetWindowText(dialog, path, sizeof path);
  DestroyWindow(dialog);
  return path;
}

}  // namespace

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* request) {
  if (!request) return nullptr;
  SFolderDialogRequest asked{request->hwndOwner, request->lpszTitle ? request->lpszTitle : "",
                             InitialSelection(*request), request->ulFlags};
  std::string folder;
  const StModalIdle idle = DesktopDialogIdle(asked.owner);
  if (!GetWindowBackend().ShowFolderDialog(asked, &folder)) {
    auto& answers = Answers();
    if (!TakeQueued(asked, answers.folderRequests, answers.folders, &folder)) folder.clear();
  }
  // An empty folder stands for a cancel, whether it came from the backend, from the queue or from
  // a missing answer.
  if (folder.empty()) return nullptr;
  if (request->pszDisplayName) {
    const std::size_t slash = folder.rfind('/');
    // "/home/a" shows as "a". A path without a slash or ending in one is shown whole, so the root
    // does not become an empty name.
    const std::string name = slash == std::string::npos || slash + 1 == folder.size()
                                 ? folder
                                 : folder.substr(slash + 1);
    // The caller's buffer must hold MAX_PATH bytes: strncpy fills the unused rest with zeros even
    // for a short name.
    std::strncpy(request->pszDisplayName, name.c_str(), MAX_PATH - 1);
    request->pszDisplayName[MAX_PATH - 1] = '\0';
  }
  auto* list = static_cast<LPITEMIDLIST>(std::malloc(folder.size() + 1));
  if (list) std::memcpy(list->path, folder.c_str(), folder.size() + 1);
  return list;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) {
  if (!list || !path) return FALSE;
  const std::size_t length = std::strlen(list->path);
  // The signature carries no buffer size, so the caller must provide MAX_PATH bytes, and a path
  // that would not fit with its NUL is refused rather than cut.
  if (length >= MAX_PATH) return FALSE;
  std::memcpy(path, list->path, length + 1);
  return TRUE;
}

void ILFree(LPITEMIDLIST list) { std::free(list); }

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const SMessageBoxRequest asked{owner, text ? text : "", caption ? caption : "Error", type};
  int button = 0;
  const StModalIdle idle = DesktopDialogIdle(owner);
  // A backend that reports success but leaves the button at 0 counts as not having answered, and
  // the queue is tried next.
  if (GetWindowBackend().ShowMessageBox(asked, &button) && button) return button;
  auto& answers = Answers();
  if (TakeQueued(asked, answers.boxRequests, answers.buttons, &button)) return button;
  // With no answer at all, the box closes without consent: a yes/no box answers No, and one with
  // just OK has nothing else to give.
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}

// Answers are used up in the order they were queued, one per dialog that the backend does not
// show.
void QueueFileDialogAnswer(SFileDialogAnswer answer) {
  std::lock_guard guard(Answers().lock);
  Answers().files.push_back(std::move(answer));
}

void QueueFolderDialogAnswer(std::string folder) {
  std::lock_guard guard(Answers().lock);
  Answers().folders.push_back(std::move(folder));
}

void QueueMessageBoxAnswer(int button) {
  std::lock_guard guard(Answers().lock);
  Answers().buttons.push_back(button);
}

std::vector<SFileDialogRequest> TakeFileDialogRequests() { return TakeAll(Answers().fileRequests); }
std::vector<SFolderDialogRequest> TakeFolderDialogRequests() {
  return TakeAll(Answers().folderRequests);
}
std::vector<SMessageBoxRequest> TakeMessageBoxRequests() { return TakeAll(Answers().boxRequests); }

void ClearDialogAnswers() {
  // Answers and recorded requests go under one lock, so no other thread sees a half-cleared state.
  std::lock_guard guard(Answers().lock);
  auto& answers = Answers();
  answers.files.clear();
  answers.folders.clear();
  answers.buttons.clear();
  answers.fileRequests.clear();
  answers.folderRequests.clear();
  answers.boxRequests.clear();
}
