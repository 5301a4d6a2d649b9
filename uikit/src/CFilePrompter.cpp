/*
 * Runs the common open and save dialogs and appends the chosen files, with their extensions, to
 * mFiles. PromptSaveAs and PromptOpen choose the flags, filters, starting name and buffer size,
 * and Prompt does the rest. After an OK the filter in use is stored through the registry object,
 * and the next prompt starts with it; without such an object the fallback index applies.
 */
#include "uikit/CFilePrompter.h"

#include <cstring>

#include "mfc/CFileDialog.h"
#include "uikit/CRegistry.h"
#include "winkit/UFileUtils.h"

namespace {

// The open prompt's name buffer holds a long multiple selection.
constexpr std::size_t kOpenCapacity = 66560;

// The class library's filter form: description|pattern|..., ended by a second '|'.
template <class Filters>
std::string FilterText(const Filters& filters) {
  // A single filter "*.txt" described as "Text" gives "Text|*.txt||".
  std::string text;
  for (const auto& filter : filters) text += filter.description + "|" + filter.pattern + "|";
  return text + "|";
}

}  // namespace

CFilePrompter::CFilePrompter(CRegistry* registry) : mRegistry(registry) {}

void CFilePrompter::AddFilter(const char* pattern, const char* description) {
  std::string text = pattern ? pattern : "";
  // Accepts a bare extension as well as a full pattern: "txt" becomes "*.txt", while "*.txt" stays
  // as it is.
  if (text.empty() || text[0] != '*') text = "*." + text;
  mFilters.push_back({text, description ? description : ""});
}

bool CFilePrompter::PromptSaveAs() {
  const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  // Filter indexes in the dialog count from 1, so the fallback is the first filter.
  const DWORD index = RememberedIndex(1);
  // A cancel also returns false, but then CommDlgExtendedError gives 0 and no second dialog
  // appears.
  if (Prompt(true, mFilters, index, flags, std::string(mDefaultName), MAX_PATH)) return true;
  // A name the dialog refused (too long, not a name) would refuse every time: once more without it.
  return CommDlgExtendedError() != 0 && Prompt(true, mFilters, index, flags, std::string(), MAX_PATH);
}

bool CFilePrompter::PromptOpen(bool multiple) {
  // The catch-all filter goes into a copy, so it does not pile up in mFilters or show in the save
  // dialog. Being last, its index equals the size: with two filters added, the fallback is 3, "All
  // Files".
  std::vector<SFilter> filters = mFilters;
  filters.push_back({"*.*", "All Files"});
  const DWORD flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | (multiple ? OFN_ALLOWMULTISELECT : 0);
  return Prompt(false, filters, RememberedIndex(static_cast<DWORD>(filters.size())), flags, std::string(),
                kOpenCapacity);
}

bool CFilePrompter::Prompt(bool save, const std::vector<SFilter>& filters, DWORD index, DWORD flags,
                           std::string name, std::size_t capacity) {
  // The first filter supplies the extension that the dialog adds to a name typed without one.
  const std::string extension = filters.empty() ? std::string() : GetFilterExtension(filters.front().pattern);
  CFileDialog dialog(save ? FALSE : TRUE, extension.empty() ? nullptr : extension.c_str(), nullptr, flags,
                     FilterText(filters).c_str());
  std::vector<char> buffer(capacity, '\0');
  // The strict comparison leaves at least one zero after the name; a name that does not fit is
  // left out and the dialog starts empty.
  if (name.size() < capacity) std::memcpy(buffer.data(), name.data(), name.size());
  dialog.m_ofn.lpstrFile = buffer.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(capacity);
  dialog.m_ofn.lpstrTitle = save ? "Save File" : "Open File";
  dialog.m_ofn.nFilterIndex = index;
  if (dialog.DoModal() != IDOK) return false;
  // A multiple selection yields one path per step, a single one just one; the position becomes
  // null after the last.
  for (POSITION position = dialog.GetStartPosition(); position;) {
    const CString path = dialog.GetNextPathName(position);
    mFiles.push_back({path, UFileUtils::GetFileExtension(path)});
  }
  Remember(dialog.m_ofn.nFilterIndex);
  return true;
}

void CFilePrompter::Remember(DWORD index) {
  if (mRegistry) mRegistry->SetValue(index);
}

DWORD CFilePrompter::RememberedIndex(DWORD fallback) const {
  return mRegistry ? mRegistry->GetValue(fallback) : fallback;
}

CString CFilePrompter::GetFile(int index, CString& extension) const {
  // An index out of range gives an empty path and also clears the caller's extension, so no old
  // value remains there.
  if (index < 0 || index >= GetSelectedCount()) {
    extension.Empty();
    return {};
  }
  extension = mFiles[static_cast<std::size_t>(index)].extension;
  return mFiles[static_cast<std::size_t>(index)].path;
}
