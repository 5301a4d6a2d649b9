#include "mediaui/UBatchListTexts.h"

#include "enginebase/UTimecodeUtils.h"
#include "mediadata/CAudioReader.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWinApp.h"
#include "uikit/CPath.h"
#include "win32/Dialog.h"
#include "winkit/UFileUtils.h"

namespace {

// The columns' widths are pixels of the 8-point dialog font, whose base unit across is 6.
constexpr int kDesignedBaseUnit = 6;

// A width of the 8-point dialog font in pixels of the desktop's font, as dialog units scale.
int ScaledWidth(int width) {
  const int across = LOWORD(GetDialogBaseUnits());
  return (width * across + kDesignedBaseUnit / 2) / kDesignedBaseUnit;
}

}  // namespace

void UBatchListTexts::InsertColumns(CListCtrl& list, std::initializer_list<std::pair<const char*, int>> columns) {
  int index = 0;
  for (const auto& [heading, width] : columns) list.InsertColumn(index++, heading, LVCFMT_LEFT, ScaledWidth(width), -1);
}

CString UBatchListTexts::GetCommonText(const CAudioReader& item, int column, bool fullText, bool& known) {
  known = true;
  switch (column) {
    case 0:
      return fullText ? item.GetInputFile().GetFilePath() : item.GetInputFile().GetFileNameOnly();
    case 1:
      return item.GetOutputFile().GetFileNameOnly();
    case 2:
      return UTimecodeUtils::Format(item.GetVideoInput().GetDuration());
    default:
      known = false;
      return CString();
  }
}

void UBatchListTexts::InformRejectedFiles(const char* heading, const std::vector<CPath*>& paths) {
  if (paths.empty()) return;
  CString text = heading;
  for (const CPath* path : paths) text += CString("\t") + UFileUtils::GetFileNameOnly(path->GetFilePath()) + "\n";
  AfxMessageBox(text);
}
