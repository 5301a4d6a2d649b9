/*
 * Reads and writes desktop text as UTF-8, holding the clipboard open only for the length of each
 * call.
 */
#include "NativeClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace nativeclip {

std::optional<std::string> Read() {
  wxClipboardLocker open(wxTheClipboard);
  if (!open || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return std::nullopt;
  wxTextDataObject text;
  if (!wxTheClipboard->GetData(text)) return std::nullopt;
  return text.GetText().utf8_string();
}

void Write(const std::string* text) {
  wxClipboardLocker open(wxTheClipboard);
  if (!open) return;
  if (!text) return wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(*text)));
}

}  // namespace nativeclip
