#pragma once
// What the lists share: their columns, the cells both show and the message that
// names the rejected files.
#include <initializer_list>
#include <utility>
#include <vector>

#include "mfc/CString.h"

class CAudioReader;
class CListCtrl;
class CPath;

class UBatchListTexts {
 public:
  // Left-aligned columns of the given widths, in pixels of the 8-point dialog font: they grow
  // with the desktop's font as dialog units do, so the cells that fit there fit here.
  static void InsertColumns(CListCtrl& list, std::initializer_list<std::pair<const char*, int>> columns);
  // Columns 0 to 2: the input file's name (its whole path for the full text), the output name and
  // the duration. `known` is false for another column.
  static CString GetCommonText(const CAudioReader& item, int column, bool fullText, bool& known);
  // The heading, then a tab, the file name and a line break per path; nothing for none.
  static void InformRejectedFiles(const char* heading, const std::vector<CPath*>& paths);
};
