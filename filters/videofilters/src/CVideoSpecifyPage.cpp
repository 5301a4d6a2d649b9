/*
 * Edits ten numbers of the scaler: position and size of the input and output, and size of the
 * target. One index links everything: the edit box at kFirstEdit + i shows mValues[i], which
 * kAccess[i] reads and writes. The template, the kAccess table and the page's index constants must
 * therefore keep the same order.
 */
#include "videofilters/CVideoSpecifyPage.h"

#include "PageTemplates.h"

#include "videofilters/UPageSizes.h"

namespace {

using namespace pagetemplates;

// Three rows (input, output, target) of x, y, width and height; the target has only the sizes.
SDialogTemplate Specify() {
  std::vector<SDialogItem> items;
  const char* columns[] = {"X", "Y", "Width", "Height"};
  for (int column = 0; column < 4; ++column) items.push_back({-1, WC_STATIC, columns[column], 52 + column * 44, 7, 40, 8, kLabel});
  const char* rows[] = {"Input:", "Output:", "Target:"};
  for (int row = 0; row < 3; ++row) {
    items.push_back({-1, WC_STATIC, rows[row], 7, 22 + row * 18, 40, 8, kLabel});
    // The target row has two boxes, moved two columns right to stand under Width and Height. Their
    // ids still follow on without a gap: target width is 2 * 4 + 0 = 8, placed at x = 52 + 2 * 44
    // = 140.
    const int count = row < 2 ? 4 : 2, skip = row < 2 ? 0 : 2;
    for (int column = 0; column < count; ++column)
      items.push_back(Edit(CVideoSpecifyPage::kFirstEdit + row * 4 + column, 52 + (column + skip) * 44, 20 + row * 18));
  }
  return Page(230, 76, std::move(items));
}
const SDialogTemplate kTemplate = Specify();
const SStringResource kTitle{"Video Specify"};
const CResourceRegistration sResources(&kTemplate, {{RT_DIALOG, CVideoSpecifyPage::kDialogId, &kTemplate},
                                                    {RT_STRING, CVideoSpecifyPage::kTitleId, &kTitle}});


// Each value's getter and setter, and whether it is a position (else a size).
struct SAccess {
  HRESULT (*get)(IVideoScalerFilter*, USHORT*);
  HRESULT (*set)(IVideoScalerFilter*, USHORT);
  bool position;
};
// Pastes the name into both calls, so LX_ACCESS(InputX, true) yields GetInputX and SetInputX.
#define LX_ACCESS(Name, position)                                               \
  SAccess {                                                                     \
    [](IVideoScalerFilter* s, USHORT* v) { return s->Get##Name(v); },           \
        [](IVideoScalerFilter* s, USHORT v) { return s->Set##Name(v); }, position \
  }
// In the page's order; Apply writes the target (the last two) first.
const SAccess kAccess[] = {
    LX_ACCESS(InputX, true),        LX_ACCESS(InputY, true),         LX_ACCESS(InputWidth, false),
    LX_ACCESS(InputHeight, false),  LX_ACCESS(OutputX, true),        LX_ACCESS(OutputY, true),
    LX_ACCESS(OutputWidth, false),  LX_ACCESS(OutputHeight, false),  LX_ACCESS(TargetWidth, false),
    LX_ACCESS(TargetHeight, false),
};
#undef LX_ACCESS
// Holds indices into kAccess and mValues, so the order of writing can differ from the order on the
// page. A new value has to be added here too, or it is shown but never written.
constexpr int kWriteOrder[] = {CVideoSpecifyPage::kTargetWidth, CVideoSpecifyPage::kTargetHeight,
                               CVideoSpecifyPage::kInputX,      CVideoSpecifyPage::kInputY,
                               CVideoSpecifyPage::kInputWidth,  CVideoSpecifyPage::kInputHeight,
                               CVideoSpecifyPage::kOutputX,     CVideoSpecifyPage::kOutputY,
                               CVideoSpecifyPage::kOutputWidth, CVideoSpecifyPage::kOutputHeight};

}  // namespace

void CVideoSpecifyPage::ReadValues() {
  for (std::size_t i = 0; i < mValues.size(); ++i) kAccess[i].get(Settings(), &mValues[i]);
}

void CVideoSpecifyPage::WriteValues() {
  for (int i : kWriteOrder) kAccess[i].set(Settings(), mValues[static_cast<std::size_t>(i)]);
}

void CVideoSpecifyPage::ShowValues() {
  for (int i = 0; i < kValueCount; ++i) ShowNumber(kFirstEdit + i, mValues[static_cast<std::size_t>(i)]);
}

bool CVideoSpecifyPage::OnCommand(int id, int code) {
  // The range test comes first, since the index is used on both kAccess and mValues.
  const int index = id - kFirstEdit;
  if (index < 0 || index >= kValueCount || code != EN_CHANGE) return false;
  int value = 0;
  // Positions and sizes have separate tests: index 5 is the output Y, checked as a position, and
  // index 6 the output width, checked as a size. Failing text keeps the old value.
  if (ReadInteger(id, value) && (kAccess[index].position ? UPageSizes::IsPosition(value) : UPageSizes::IsSize(value)))
    Change(mValues[static_cast<std::size_t>(index)], static_cast<USHORT>(value));
  return true;
}
