#include "mediaui/UBatchListTexts.h"

#include <algorithm>
#include <numeric>

#include "enginebase/UTimecodeUtils.h"
#include "mediadata/CAudioReader.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWinApp.h"
#include "uikit/CPath.h"
#include "win32/Dialog.h"
#include "win32/SystemMetrics.h"
#include "winkit/UFileUtils.h"

namespace {

// The columns' widths are pixels of the 8-point dialog font, whose base unit across is 6.
constexpr int kDesignedBaseUnit = 6;
// The margins the list leaves on either side of a cell's text.
constexpr int kCellPadding = 12;

// A width of the 8-point dialog font in pixels of the desktop's font, as dialog units scale.
int ScaledWidth(int width) {
  const int across = LOWORD(GetDialogBaseUnits());
  return (width * across + kDesignedBaseUnit / 2) / kDesignedBaseUnit;
}

// A text's width in a cell: the list draws it with a margin on either side.
int CellWidth(const CListCtrl& list, const char* text) { return list.GetStringWidth(text) + kCellPadding; }

// The least width that shows a column's heading and, for figures, its widest text whole.
int LeastWidth(const CListCtrl& list, const UBatchListTexts::SColumn& column) {
  const int heading = CellWidth(list, column.heading);
  return column.widest ? std::max(heading, CellWidth(list, column.widest)) : heading;
}

// Figures are never cut; where the columns then do not fit the list's width, the figures take
// their least widths and the names share the rest.
void FitColumns(const CListCtrl& list, std::initializer_list<UBatchListTexts::SColumn> columns, std::vector<int>& widths) {
  std::vector<int> least;
  int figures = 0, names = 0;
  for (const UBatchListTexts::SColumn& column : columns) {
    least.push_back(LeastWidth(list, column));
    const std::size_t index = least.size() - 1;
    if (!column.widest) {
      ++names;
      continue;
    }
    widths[index] = std::max(widths[index], least[index]);
    figures += least[index];
  }
  CRect client;
  list.GetClientRect(&client);
  const int room = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
  if (std::accumulate(widths.begin(), widths.end(), 0) <= room) return;
  const int share = names ? (room - figures) / names : 0;
  std::size_t index = 0;
  for (const UBatchListTexts::SColumn& column : columns) {
    widths[index] = column.widest ? least[index] : std::max(least[index], share);
    ++index;
  }
}

}  // namespace

void UBatchListTexts::InsertColumns(CListCtrl& list, std::initializer_list<SColumn> columns) {
  std::vector<int> widths;
  for (const SColumn& column : columns) widths.push_back(ScaledWidth(column.width));
  FitColumns(list, columns, widths);
  int index = 0;
  for (const SColumn& column : columns) {
    list.InsertColumn(index, column.heading, LVCFMT_LEFT, widths[static_cast<std::size_t>(index)], -1);
    ++index;
  }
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
