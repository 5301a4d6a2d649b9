#include "uikit/CFilePrompter.h"

#include <cstring>

#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"
#include "uikit/CRegistry.h"
#include "win32/CommonDialogs.h"
#include "winkit/UFileUtils.h"

namespace {

// The open prompt's name buffer holds a long multiple selection.
constexpr std::size_t kOpenCapacity = 66560;

// Description NUL pattern NUL ..., ended by a second NUL.
template <class Filters>
std::string FilterText(const Filters& filters) {
  std::string text;
  for (const auto& filter : filters) {
    text += filter.description;
    text += '\0';
    text += filter.pattern;
    text += '\0';
  }
  return text + '\0';
}

HWND MainWindow() {
  CWinThread* thread = AfxGetThread();
  return thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
}

// The paths of a confirmed dialog: one full path, or the folder followed by each name.
std::vector<std::string> ChosenPaths(const char* buffer, WORD nameOffset) {
  const std::string first = buffer;
  if (nameOffset <= first.size()) return {first};
  std::vector<std::string> paths;
  const std::string folder = first == "/" ? std::string() : first;
  for (const char* name = buffer + first.size() + 1; *name; name += std::strlen(name) + 1)
    paths.push_back(folder + "/" + name);
  return paths;
}

}  // namespace

CFilePrompter::CFilePrompter(CRegistry* registry) : mRegistry(registry) {}

void CFilePrompter::AddFilter(const char* pattern, const char* description) {
  std::string text = pattern ? pattern : "";
  if (text.empty() || text[0] != '*') text = "*." + text;
  mFilters.push_back({text, description ? description : ""});
}

bool CFilePrompter::PromptSaveAs() {
  const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  const DWORD index = RememberedIndex(1);
  if (Prompt(true, mFilters, index, flags, std::string(mDefaultName), MAX_PATH)) return true;
  // A name the dialog refused (too long, not a name) would refuse every time: once more without it.
  return CommDlgExtendedError() != 0 && Prompt(true, mFilters, index, flags, std::string(), MAX_PATH);
}

bool CFilePrompter::PromptOpen(bool multiple) {
  std::vector<SFilter> filters = mFilters;
  filters.push_back({"*.*", "All Files"});
  const DWORD flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | (multiple ? OFN_ALLOWMULTISELECT | OFN_EXPLORER : 0);
  return Prompt(false, filters, RememberedIndex(static_cast<DWORD>(filters.size())), flags, std::string(),
                kOpenCapacity);
}

bool CFilePrompter::Prompt(bool save, const std::vector<SFilter>& filters, DWORD index, DWORD flags,
                           std::string name, std::size_t capacity) {
  const std::string filterText = FilterText(filters);
  const std::string extension = filters.empty() ? std::string() : GetFilterExtension(filters.front().pattern);
  std::vector<char> buffer(capacity, '\0');
  if (name.size() >= capacity) name.clear();
  std::memcpy(buffer.data(), name.data(), name.size());
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = MainWindow();
  request.lpstrFilter = filterText.c_str();
  request.nFilterIndex = index;
  request.lpstrFile = buffer.data();
  request.nMaxFile = static_cast<DWORD>(capacity);
  request.lpstrTitle = save ? "Save File" : "Open File";
  request.Flags = flags;
  request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  if (!(save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request))) return false;
  for (const std::string& path : ChosenPaths(buffer.data(), request.nFileOffset))
    mFiles.push_back({path.c_str(), UFileUtils::GetFileExtension(path.c_str())});
  Remember(request.nFilterIndex);
  return true;
}

void CFilePrompter::Remember(DWORD index) {
  if (mRegistry) mRegistry->SetValue(index);
}

DWORD CFilePrompter::RememberedIndex(DWORD fallback) const {
  return mRegistry ? mRegistry->GetValue(fallback) : fallback;
}

CString CFilePrompter::GetFile(int index, CString& extension) const {
  if (index < 0 || index >= GetSelectedCount()) {
    extension.Empty();
    return {};
  }
  extension = mFiles[static_cast<std::size_t>(index)].extension;
  return mFiles[static_cast<std::size_t>(index)].path;
}
