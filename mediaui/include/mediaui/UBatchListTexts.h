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
  struct SColumn {
    const char* heading;
    int width;  // in pixels of the 8-point dialog font
    // The widest text of a column of figures (durations, sizes, rates); none for a column of
    // names, which gives up width first.
    const char* widest = nullptr;
  };
  // Left-aligned columns of the given widths: they grow with the desktop's font as dialog units
  // do, and a figures' column to its widest text where the font needs more. Where they would not
  // fit the list's width as it is (less a vertical scroll bar), the figures' columns narrow to
  // their headings and widest texts and the names' columns share what is left, none narrower
  // than its heading, so the list opens without a horizontal scroll bar and with no heading or
  // figure cut.
  static void InsertColumns(CListCtrl& list, std::initializer_list<SColumn> columns);
  // Columns 0 to 2: the input file's name (its whole path for the full text), the output name and
  // the duration. `known` is false for another column.
  static CString GetCommonText(const CAudioReader& item, int column, bool fullText, bool& known);
  // The heading, then a tab, the file name and a line break per path; nothing for none.
  static void InformRejectedFiles(const char* heading, const std::vector<CPath*>& paths);
};
