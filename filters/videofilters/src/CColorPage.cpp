/*
 * Shows a property page with one list for choosing the output colour of a converter filter. The
 * colour is read from the filter into mColor, shown as a list selection, changed by the user's
 * choice and written back.
 */
#include "videofilters/CColorPage.h"

#include "PageTemplates.h"

namespace {

using namespace pagetemplates;

const SDialogTemplate kTemplate = Page(160, 32, {
    Label("Output Color:", 7, 9),
    List(CColorPage::kColorCombo, 72, 7, 80, 150),
});
const SStringResource kTitle{"Color"};
const CResourceRegistration sResources(&kTemplate, {{RT_DIALOG, CColorPage::kDialogId, &kTemplate},
                                                    {RT_STRING, CColorPage::kTitleId, &kTitle}});


// The numbers are cast straight to EColorFormat, so each must equal the enumerator its text names.
constexpr SPageChoice kColors[] = {
    {"Automatic", 0}, {"RGB555", 101}, {"RGB565", 102}, {"RGB24", 103}, {"RGB32", 107}, {"RGBA32", 106},
    {"AYUV", 200},    {"UYVY", 201},   {"Y411", 202},   {"Y211", 203},  {"YUY2", 204},  {"YVYU", 205},
    {"IF09", 206},    {"IYUV", 207},   {"YV12", 208},   {"YVU9", 209},  {"RGB8", 100},
};

}  // namespace

std::span<const SPageChoice> CColorPage::Colors() { return kColors; }

void CColorPage::ReadValues() { Settings()->GetOutputColor(&mColor); }

void CColorPage::WriteValues() { Settings()->SetOutputColor(mColor); }

void CColorPage::ShowValues() {
  // The list has to be filled before the selection, which goes by index into the same table.
  Fill(kColorCombo, kColors);
  Select(kColorCombo, IndexOf(kColors, mColor));
}

bool CColorPage::OnCommand(int id, int code) {
  if (id != kColorCombo || code != CBN_SELCHANGE) return false;
  // A negative index means nothing is selected, and then the colour stays as it is.
  if (const int index = Selected(kColorCombo); index >= 0)
    Change(mColor, static_cast<EColorFormat>(static_cast<int>(kColors[index].value)));
  return true;
}
