/*
 * Keeps the controls for video output settings in step with a bound CVideoOutput, while the bound
 * codec decides which size controls appear. The Enter methods parse what was chosen or typed, call
 * a setter and give the outcome to SnapBackUnless with the Reflect method that shows the stored
 * value. In the other direction broadcasts reach Respond, which reflects the value that changed,
 * and Refresh fills and reflects everything. The compressor found for the codec puts the controls
 * in one of three modes: DV, free size or fixed sizes.
 */
#include "mediaui/CVideoOutputController.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CVideoCompressor.h"
#include "mediaui/UComboBoxUtils.h"
#include "mediaui/UNumberText.h"
#include "mfc/CButton.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "uikit/UWindowsUtils.h"

const char* const CVideoOutputController::kScaleToFitText = "Scale to Fit";
const char* const CVideoOutputController::kLetterBoxText = "Letterbox / Pillarbox";
const char* const CVideoOutputController::kPanScanText = "Pan & Scan / Tilt & Scan";

namespace {

struct SNamedValue {
  double value;
  const char* text;
};

// The list's rates; those without a name show with two decimals.
constexpr std::array<SNamedValue, 11> kFrameRates{{{5, "5.00"},
                                                   {10, "10.00"},
                                                   {12, "12.00"},
                                                   {15, "15.00"},
                                                   {23.976, "23.976"},
                                                   {24, "24 fps - Film"},
                                                   {25, "25 fps - PAL"},
                                                   {29.97, "29.97 fps - NTSC"},
                                                   {30, "30.00"},
                                                   {50, "50.00"},
                                                   {60, "60.00"}}};
// The first two values are full quotients, not rounded ones, because lookups compare with ==. A
// ratio typed as 1.78 therefore does not become "16 x 9 - Wide" but shows as 1.78.
constexpr std::array<SNamedValue, 4> kAspectRatios{
    {{4.0 / 3.0, "4 x 3 - TV"}, {16.0 / 9.0, "16 x 9 - Wide"}, {2.11, "2.11"}, {2.35, "2.35"}}};
// The fixed sizes a compressor's mask offers, bit by bit from bit 0.
constexpr std::array<const char*, 14> kFixedSizes{"160 x 120", "160 x 144", "320 x 240", "320 x 288", "352 x 240",
                                                  "352 x 288", "352 x 480", "352 x 576", "480 x 480", "480 x 576",
                                                  "704 x 480", "704 x 576", "720 x 480", "720 x 576"};

// Matches by exact equality only: 29.97 finds its name, while 30000.0 / 1001 finds none and gives
// null, which callers must expect.
const char* NameOf(double value, const auto& table) {
  for (const SNamedValue& named : table)
    if (named.value == value) return named.text;
  return nullptr;
}

CString NamedText(double value, const auto& table) {
  const char* named = NameOf(value, table);
  return named ? CString(named) : CString(UNumberText::Fixed(value, 2).c_str());
}

// A list text gives its value; any other text must be a number.
bool ValueOf(const CString& text, const auto& table, double& value) {
  for (const SNamedValue& named : table)
    if (text == named.text) {
      value = named.value;
      return true;
    }
  return UNumberText::ToNumber(text, value);
}

// One table serves filling the combo, selecting the stored mode and reading text back, so a mode
// added here is known to all three.
std::array<std::pair<TVideoScaling, const char*>, 3> ScalingTexts() {
  return {{{kScaleToFit, CVideoOutputController::kScaleToFitText},
           {kLetterBox, CVideoOutputController::kLetterBoxText},
           {kPanScan, CVideoOutputController::kPanScanText}}};
}

CString SizeText(unsigned short width, unsigned short height) {
  // The longest result, "65535 x 65535", has 13 characters and fits. The format must stay the same
  // as in kFixedSizes, because ReflectSize looks this text up in the list by exact match.
  char text[32];
  std::snprintf(text, sizeof text, "%d x %d", width, height);
  return text;
}

// A side typed or listed: a whole number that 16 bits hold.
bool SideOf(const char* text, unsigned short& side) {
  long value = 0;
  // The range is tested before the cast, which would otherwise wrap: 65536 would become 0 and -1
  // would become 65535. Zero itself passes. On failure the side is left untouched.
  if (!UNumberText::ToWhole(text, value) || value < 0 || value > 0xFFFF) return false;
  side = static_cast<unsigned short>(value);
  return true;
}

}  // namespace

void CVideoOutputController::SetControls(CButton* keepSize, CEntryField* width, CEntryField* height, CComboBox* sizes,
                                         CButton* keepFrameRate, CEntryCombo* frameRate, CEntryCombo* aspectRatio,
                                         CComboBox* scaling, CButton* regulateTimecode) {
  // This method does not fill the lists or show values itself; that is left to Refresh, which also
  // needs the labels from SetStatics.
  WatchEntry(mWidth, width, [this] { EnterWidth(); });
  WatchEntry(mHeight, height, [this] { EnterHeight(); });
  WatchEntry(mFrameRate, frameRate, [this] { EnterFrameRateByEditing(); });
  WatchEntry(mAspectRatio, aspectRatio, [this] { EnterAspectRatioByEditing(); });
  mKeepSize = keepSize;
  mSizes = sizes;
  mKeepFrameRate = keepFrameRate;
  mScaling = scaling;
  mRegulateTimecode = regulateTimecode;
}

void CVideoOutputController::SetStatics(CStatic* widthLabel, CStatic* heightLabel, CStatic* frameRateLabel) {
  mWidthLabel = widthLabel;
  mHeightLabel = heightLabel;
  mFrameRateLabel = frameRateLabel;
}

void CVideoOutputController::SetVideoCodec(CVideoCodec* codec) { Bind(mCodec, codec); }

void CVideoOutputController::SetVideoOutput(CVideoOutput* output) { Bind(mOutput, output); }

CString CVideoOutputController::GetFrameRateText(double rate) {
  // All four rates are in kFrameRates, so NameOf cannot give null here; a rate added to this test
  // must be in the table too. The other listed rates need no name, since two decimals already give
  // their list text, as 30 gives "30.00". For 23.976 two decimals would give 23.98, which is not
  // in the list.
  if (rate == 23.976 || rate == 24 || rate == 25 || rate == 29.97) return NameOf(rate, kFrameRates);
  return UNumberText::Fixed(rate, 2).c_str();
}

CString CVideoOutputController::GetAspectRatioText(double ratio) { return NamedText(ratio, kAspectRatios); }

// Looks the compressor up by the codec's display name at each call, so no pointer has to be
// renewed when the name changes. Callers must expect null, which is the result without a codec or
// a catalogue.
CVideoCompressor* CVideoOutputController::FindCompressor() const {
  CDirectShowSystem* catalogue = CDirectShowSystem::sSystem;
  if (!mCodec.Get() || !catalogue) return nullptr;
  return catalogue->FindVideoCompressor(mCodec.Get()->GetDisplayName());
}

// An unknown compressor gives no mode at all, which differs from each of the three modes. DV is
// tested first and wins whatever the block size is. Otherwise a nonzero block size means that
// width and height are entered freely, and 0 means a choice from the compressor's fixed sizes.
std::optional<CVideoOutputController::EMode> CVideoOutputController::ModeOf() const {
  const CVideoCompressor* compressor = FindCompressor();
  if (!compressor) return std::nullopt;
  if (compressor->GetIsDv()) return EMode::kDv;
  return compressor->GetBlockSize() != 0 ? EMode::kFreeSize : EMode::kFixedSizes;
}

// Free size and fixed sizes share one label, which reads "Width" beside the entry field and "Size"
// beside the list. DV hides every control handled here, so the label's text does not matter then.
// The frame rate field and its label are left to ReflectKeepFrameRate.
void CVideoOutputController::ShowMode(EMode mode) {
  const bool free = mode == EMode::kFreeSize;
  const bool fixed = mode == EMode::kFixedSizes;
  UWindowsUtils::ShowWindow(mKeepSize, free);
  UWindowsUtils::ShowWindow(mWidthLabel, free || fixed);
  UWindowsUtils::ShowWindow(mWidth, free);
  UWindowsUtils::ShowWindow(mHeightLabel, free);
  UWindowsUtils::ShowWindow(mHeight, free);
  UWindowsUtils::ShowWindow(mKeepFrameRate, free);
  UWindowsUtils::ShowWindow(mSizes, fixed);
  if (mode != EMode::kDv) UWindowsUtils::SetWindowTextA(mWidthLabel, free ? "Width" : "Size");
}

void CVideoOutputController::ReflectVideoCodec() {
  const std::optional<EMode> mode = ModeOf();
  // Without a known compressor the controls stay in the mode they had, and the size list is not
  // refilled.
  if (!mode) return;
  ShowMode(*mode);
  PopulateSizeCombo();
}

void CVideoOutputController::PopulateSizeCombo() {
  if (!mSizes) return;
  mSizes->ResetContent();
  // The next line uses FindCompressor's result without a null test and relies on this check:
  // ModeOf gives the fixed size mode only when a compressor was found.
  if (!IsMode(EMode::kFixedSizes)) return;
  const ULONG mask = FindCompressor()->GetFixedSizes();
  // Bit n stands for kFixedSizes[n], so a mask of 0x21 (bits 0 and 5) lists "160 x 120" and "352 x
  // 288". Reordering the table would change what the bits mean, and bits from 14 up are ignored.
  for (std::size_t bit = 0; bit < kFixedSizes.size(); ++bit)
    if (mask & (1UL << bit)) mSizes->AddString(kFixedSizes[bit]);
}

void CVideoOutputController::PopulateFrameRateCombo() {
  if (!mFrameRate) return;
  mFrameRate->ResetContent();
  for (const SNamedValue& rate : kFrameRates) mFrameRate->AddString(rate.text);
}

void CVideoOutputController::PopulateAspectRatioCombo() {
  if (!mAspectRatio) return;
  mAspectRatio->ResetContent();
  for (const SNamedValue& ratio : kAspectRatios) mAspectRatio->AddString(ratio.text);
}

void CVideoOutputController::PopulateScalingCombo() {
  if (!mScaling) return;
  mScaling->ResetContent();
  for (const auto& [mode, text] : ScalingTexts()) mScaling->AddString(text);
}

void CVideoOutputController::ReflectKeepSize() {
  CVideoOutput* output = mOutput.Get();
  if (!output) return;
  Check(mKeepSize, output->GetKeepSize());
  // In the other modes ShowMode alone decides about these controls. Going on would bring back
  // entry fields that it hid, or hide the label that serves as "Size".
  if (!IsMode(EMode::kFreeSize)) return;
  const bool sized = !output->GetKeepSize();
  for (CWnd* control : {static_cast<CWnd*>(mWidthLabel), static_cast<CWnd*>(mWidth), static_cast<CWnd*>(mHeightLabel),
                        static_cast<CWnd*>(mHeight)})
    UWindowsUtils::ShowWindow(control, sized);
}

void CVideoOutputController::ReflectSize() {
  CVideoOutput* output = mOutput.Get();
  if (!output || !mSizes || !IsMode(EMode::kFixedSizes)) return;
  const int found = mSizes->FindStringExact(-1, SizeText(output->GetWidth(), output->GetHeight()));
  // A size that is not in the list leaves the selection alone. This can happen halfway through
  // EnterSize: going from 352 x 240 to 720 x 576, the output holds 720 x 240 after the width is
  // set.
  if (found >= 0) mSizes->SetCurSel(found);
}

void CVideoOutputController::ReflectWidth() {
  if (mOutput.Get() && mWidth) UWindowsUtils::SetWindowTextA(mWidth, CString(std::to_string(mOutput.Get()->GetWidth()).c_str()));
}

void CVideoOutputController::ReflectHeight() {
  if (mOutput.Get() && mHeight)
    UWindowsUtils::SetWindowTextA(mHeight, CString(std::to_string(mOutput.Get()->GetHeight()).c_str()));
}

void CVideoOutputController::ReflectKeepFrameRate() {
  CVideoOutput* output = mOutput.Get();
  if (!output) return;
  Check(mKeepFrameRate, output->GetKeepFrameRate());
  // The rate field and its label are of use only when the source's rate is not kept, so they show
  // just when the box is clear.
  UWindowsUtils::ShowWindow(mFrameRateLabel, !output->GetKeepFrameRate());
  UWindowsUtils::ShowWindow(mFrameRate, !output->GetKeepFrameRate());
}

void CVideoOutputController::ReflectFrameRate() {
  if (mOutput.Get() && mFrameRate) UComboBoxUtils::ShowText(*mFrameRate, GetFrameRateText(mOutput.Get()->GetFrameRate()));
}

void CVideoOutputController::ReflectAspectRatio() {
  if (mOutput.Get() && mAspectRatio)
    UComboBoxUtils::ShowText(*mAspectRatio, GetAspectRatioText(mOutput.Get()->GetAspectRatio()));
}

void CVideoOutputController::ReflectScaling() {
  if (!mOutput.Get() || !mScaling) return;
  for (const auto& [mode, text] : ScalingTexts())
    if (mode == mOutput.Get()->GetScaling()) UComboBoxUtils::SelectExact(*mScaling, text);
}

void CVideoOutputController::ReflectRegulateTimecode() {
  if (mOutput.Get()) Check(mRegulateTimecode, mOutput.Get()->GetRegulateTimecode());
}

void CVideoOutputController::EnterKeepSize() {
  if (!mOutput.Get() || !mKeepSize) return;
  SnapBackUnless(mOutput.Get()->SetKeepSize(IsChecked(*mKeepSize)), [this] { ReflectKeepSize(); });
}

// The common path for width and height. The setter and the Reflect method come in as member
// pointers and must concern the same side, or a refused entry would redraw the wrong field.
void CVideoOutputController::EnterSide(CEntryField* entry, bool (CImageInfo::*set)(unsigned short),
                                       void (CVideoOutputController::*reflect)()) {
  if (!mOutput.Get() || !entry) return;
  unsigned short side = 0;
  // The setter runs only if the text is a valid side: "70000" never reaches it and counts as no
  // change.
  const bool changed = SideOf(TextOf(entry), side) && (mOutput.Get()->*set)(side);
  SnapBackUnless(changed, [this, reflect] { (this->*reflect)(); });
}

void CVideoOutputController::EnterWidth() {
  EnterSide(mWidth, &CImageInfo::SetWidth, &CVideoOutputController::ReflectWidth);
}

void CVideoOutputController::EnterHeight() {
  EnterSide(mHeight, &CImageInfo::SetHeight, &CVideoOutputController::ReflectHeight);
}

void CVideoOutputController::EnterSize() {
  CString text;
  if (!mOutput.Get() || !mSizes || !IsMode(EMode::kFixedSizes) || !UComboBoxUtils::GetSelectedText(*mSizes, text)) return;
  // For "720 x 576" the parts around the x are "720 " and " 576", so SideOf depends on ToWhole
  // accepting the blanks.
  const int x = text.Find('x');
  unsigned short width = 0, height = 0;
  // Both sides are parsed before either is stored, so text that is only half valid changes
  // nothing.
  if (x < 0 || !SideOf(text.Left(x), width) || !SideOf(text.Mid(x + 1), height)) return ReflectSize();
  // The setters are called in separate statements because || on the calls themselves would skip
  // the height once the width had changed. One success is enough, so a new height with the same
  // width still counts as a change.
  const bool widthChanged = mOutput.Get()->SetWidth(width);
  const bool heightChanged = mOutput.Get()->SetHeight(height);
  SnapBackUnless(widthChanged || heightChanged, [this] { ReflectSize(); });
}

void CVideoOutputController::EnterKeepFrameRate() {
  if (!mOutput.Get() || !mKeepFrameRate) return;
  SnapBackUnless(mOutput.Get()->SetKeepFrameRate(IsChecked(*mKeepFrameRate)),
                 [this] { ReflectKeepFrameRate(); });
}

void CVideoOutputController::EnterFrameRateText(const CString& text) {
  double rate = 0;
  // Both callers have checked that an output is bound, which this line needs. A listed name gives
  // its table value, so "24 fps - Film" stores 24, and a rate of 0 or below is refused before the
  // setter is called.
  const bool changed = ValueOf(text, kFrameRates, rate) && rate > 0 && mOutput.Get()->SetFrameRate(rate);
  SnapBackUnless(changed, [this] { ReflectFrameRate(); });
}

// Serves a choice from the list, while EnterFrameRateByEditing serves typed text; both end in the
// same parsing.
void CVideoOutputController::EnterFrameRate() {
  CString text;
  if (mOutput.Get() && mFrameRate && UComboBoxUtils::GetSelectedText(*mFrameRate, text)) EnterFrameRateText(text);
}

void CVideoOutputController::EnterFrameRateByEditing() {
  if (mOutput.Get() && mFrameRate) EnterFrameRateText(TextOf(mFrameRate));
}

void CVideoOutputController::EnterAspectRatioText(const CString& text) {
  double ratio = 0;
  // As with the frame rate, the callers guarantee a bound output. Any number goes on to the
  // setter, whose result decides whether it counts.
  const bool changed = ValueOf(text, kAspectRatios, ratio) && mOutput.Get()->SetAspectRatio(ratio);
  SnapBackUnless(changed, [this] { ReflectAspectRatio(); });
}

void CVideoOutputController::EnterAspectRatio() {
  CString text;
  if (mOutput.Get() && mAspectRatio && UComboBoxUtils::GetSelectedText(*mAspectRatio, text)) EnterAspectRatioText(text);
}

void CVideoOutputController::EnterAspectRatioByEditing() {
  if (mOutput.Get() && mAspectRatio) EnterAspectRatioText(TextOf(mAspectRatio));
}

// Only the three listed texts are accepted, compared whole. Any other text stores nothing and
// brings the current mode back into the combo. Callers must have checked that an output is bound.
void CVideoOutputController::EnterScalingText(const CString& text) {
  for (const auto& [mode, name] : ScalingTexts())
    if (text == name) return SnapBackUnless(mOutput.Get()->SetScaling(mode), [this] { ReflectScaling(); });
  ReflectScaling();
}

void CVideoOutputController::EnterScaling() {
  CString text;
  if (mOutput.Get() && mScaling && UComboBoxUtils::GetSelectedText(*mScaling, text)) EnterScalingText(text);
}

void CVideoOutputController::EnterScalingByEditing() {
  if (mOutput.Get() && mScaling) EnterScalingText(TextOf(mScaling));
}

void CVideoOutputController::EnterRegulateTimecode() {
  if (!mOutput.Get() || !mRegulateTimecode) return;
  SnapBackUnless(mOutput.Get()->SetRegulateTimecode(IsChecked(*mRegulateTimecode)),
                 [this] { ReflectRegulateTimecode(); });
}

void CVideoOutputController::Refresh() {
  // The order matters. The codec comes first, because it shows the controls of the mode and fills
  // the size list; ReflectKeepSize then hides the free size entries again if the size is kept.
  // Each list must also be filled before the value in it is selected, since ResetContent drops the
  // selection.
  ReflectVideoCodec();
  PopulateFrameRateCombo();
  PopulateAspectRatioCombo();
  PopulateScalingCombo();
  ReflectKeepSize();
  ReflectSize();
  ReflectWidth();
  ReflectHeight();
  ReflectKeepFrameRate();
  ReflectFrameRate();
  ReflectAspectRatio();
  ReflectScaling();
  ReflectRegulateTimecode();
}

bool CVideoOutputController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // Another display name can mean another compressor, and with it another mode and other fixed
  // sizes, so everything is redone.
  if (mCodec.IsSentBy(sender) && code == kVideoCodecDisplayNameCode) {
    Refresh();
    return true;
  }
  if (!mOutput.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kImageInfoWidthCode:
      // A side is shown both in the size list and in its own field. ReflectSize does nothing
      // outside the fixed size mode, while the field is kept current even when hidden, ready for a
      // change of mode.
      ReflectSize();
      ReflectWidth();
      return true;
    case kImageInfoHeightCode:
      ReflectSize();
      ReflectHeight();
      return true;
    case kImageInfoAspectRatioCode:
      ReflectAspectRatio();
      return true;
    case kVideoInfoFrameRateCode:
      ReflectFrameRate();
      return true;
    case kVideoOutputKeepSizeCode:
      ReflectKeepSize();
      return true;
    case kVideoOutputKeepFrameRateCode:
      ReflectKeepFrameRate();
      return true;
    case kVideoOutputRegulateTimecodeCode:
      ReflectRegulateTimecode();
      return true;
    case kVideoOutputScalingCode:
      ReflectScaling();
      return true;
  }
  // Codes from the output that have no case above go to the base class.
  return CSettingsController::Respond(code, sender, value1, value2);
}

// Gives the size, such as "720 x 480", only if the output sets one of its own; without an output,
// or with the source's size kept, the text is empty. The flag passed in is left as it was.
char* CVideoOutputController::GetText(bool&) {
  const CVideoOutput* output = mOutput.Get();
  if (!output || output->GetKeepSize()) return Scratch("");
  return Scratch(SizeText(output->GetWidth(), output->GetHeight()));
}
