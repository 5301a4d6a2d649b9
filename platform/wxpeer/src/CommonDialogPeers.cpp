/*
 * Turns Win32-style dialog requests into wxWidgets dialogs and the result back into Win32 terms.
 * Each call maps the request's flags to toolkit styles, runs the dialog modally on its own stack
 * frame and converts the answer before returning, so no state outlives a call. Strings are UTF-8
 * on the request side and wxString on the toolkit side, with the two Utf8 overloads as the
 * crossing point.
 */
#include "CommonDialogPeers.h"

#include <algorithm>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace dialogpeer {

namespace {

// FromUTF8 yields an empty string when the bytes are not valid UTF-8.
wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// "Description|pattern|..." with the patterns' ';' as the toolkit's own separator.
wxString Wildcards(const SFileDialogRequest& request) {
  wxString wildcard;
  for (const auto& [description, pattern] : request.filters) {
    // Filters {"Text", "*.txt;*.md"} and {"All", "*"} become "Text|*.txt;*.md|All|*".
    if (!wildcard.empty()) wildcard += "|";
    wildcard += Utf8(description) + "|" + Utf8(pattern);
  }
  return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard;
}

long FileStyle(const SFileDialogRequest& request) {
  if (request.save)
    return wxFD_SAVE | ((request.flags & OFN_OVERWRITEPROMPT) ? wxFD_OVERWRITE_PROMPT : 0);
  return wxFD_OPEN | ((request.flags & OFN_FILEMUSTEXIST) ? wxFD_FILE_MUST_EXIST : 0) |
         ((request.flags & OFN_ALLOWMULTISELECT) ? wxFD_MULTIPLE : 0);
}

}  // namespace

void ShowFileDialog(wxWindow* owner, const SFileDialogRequest& request, SFileDialogAnswer* answer) {
  const wxString title = request.title.empty() ? wxString(request.save ? "Save As" : "Open")
                                               : Utf8(request.title);
  wxFileDialog dialog(owner, title, Utf8(request.folder), Utf8(request.fileName),
                      Wildcards(request), FileStyle(request));
  // Requests count filters from 1, the toolkit from 0. With three filters, 0 is clamped to 1 and
  // selects index 0, while 9 is clamped to 3 and selects index 2. An empty list must skip this, as
  // std::clamp needs its low bound not to exceed its high one.
  if (!request.filters.empty())
    dialog.SetFilterIndex(std::clamp<int>(request.filterIndex, 1, static_cast<int>(request.filters.size())) - 1);
  *answer = SFileDialogAnswer{};
  // The answer has already been reset, so cancelling leaves no result from an earlier use.
  if (dialog.ShowModal() != wxID_OK) return;
  answer->confirmed = true;
  answer->filterIndex = dialog.GetFilterIndex() + 1;
  wxArrayString paths;
  // A multiple-selection dialog must be read through GetPaths; GetPath serves the single-choice
  // case.
  if (dialog.HasFlag(wxFD_MULTIPLE)) dialog.GetPaths(paths);
  else paths.Add(dialog.GetPath());
  for (const wxString& path : paths) answer->paths.push_back(Utf8(path));
}

std::string ShowFolderDialog(wxWindow* owner, const SFolderDialogRequest& request) {
  // wxDD_DIR_MUST_EXIST is what removes the toolkit's means of creating a new folder.
  wxDirDialog dialog(owner, request.title.empty() ? wxString(wxDirSelectorPromptStr) : Utf8(request.title),
                     Utf8(request.folder),
                     wxDD_DEFAULT_STYLE | ((request.flags & BIF_NONEWFOLDERBUTTON) ? wxDD_DIR_MUST_EXIST : 0));
  return dialog.ShowModal() == wxID_OK ? Utf8(dialog.GetPath()) : std::string();
}

int ShowMessageBox(wxWindow* owner, const SMessageBoxRequest& request) {
  long style = 0;
  // The button set and the icon are fields of several bits within one value, so each is masked out
  // and compared whole instead of being tested bit by bit.
  switch (request.type & MB_TYPEMASK) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    default: style = wxOK;
  }
  switch (request.type & MB_ICONMASK) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
  }
  wxMessageDialog dialog(owner, Utf8(request.text), Utf8(request.caption), style);
  switch (dialog.ShowModal()) {
    case wxID_OK: return IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default:  // closing the box: Cancel, or No without one, or OK without either
      // For example, MB_YESNO has no wxCANCEL but does have wxNO, so closing it gives IDNO.
      if (style & wxCANCEL) return IDCANCEL;
      return (style & wxNO) ? IDNO : IDOK;
  }
}

}  // namespace dialogpeer
