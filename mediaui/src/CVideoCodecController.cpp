/*
 * Lets the user choose a video compressor and its quality for one codec object. Entries go to the
 * codec's setters, and its messages return through Respond to redraw the matching control. The
 * list of compressors depends on the current splitter type, so a change of type refreshes
 * everything.
 */
#include "mediaui/CVideoCodecController.h"

#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/UFilterUtils.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CSliderCtrl.h"
#include "uikit/UWindowsUtils.h"

void CVideoCodecController::SetControls(CComboBox* compressors, CButton* about, CButton* settings,
                                        CSliderCtrl* quality) {
  mCompressors = compressors;
  mAbout = about;
  mSettings = settings;
  mQuality = quality;
  // The 0 to 100 range also lets EnterQuality narrow the position to an unsigned char without
  // loss.
  if (mQuality) mQuality->SetRange(0, 100);
}

void CVideoCodecController::SetSplitterType(ESplitterType type) {
  if (type == mSplitterType) return;
  mSplitterType = type;
  Refresh();
}

void CVideoCodecController::SetVideoCodec(CVideoCodec* codec) { Bind(mVideoCodec, codec); }

void CVideoCodecController::PopulateVideoCodecCombo() {
  if (!mCompressors) return;
  mCompressors->ResetContent();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  // The list is emptied before this test, so without a system or codec the combo stays empty
  // instead of showing old names.
  if (!system || !mVideoCodec.Get()) return;
  for (int i = 0; i < system->GetVideoCompressorCount(); ++i) {
    const CVideoCompressor* compressor = system->GetVideoCompressor(i);
    // Lists only compressors that report support for the current container type.
    if (compressor->GetMuxSupport(mSplitterType) == kMuxSupported) mCompressors->AddString(compressor->GetDisplayName());
  }
}

void CVideoCodecController::ReflectVideoCodec() {
  const CVideoCodec* codec = mVideoCodec.Get();
  if (!codec) return;
  const CString name = codec->GetDisplayName();
  if (mCompressors && CDirectShowSystem::sSystem) UComboBoxUtils::SelectExact(*mCompressors, name);
  // The two buttons appear only for compressors that have such a dialog, so they are decided anew
  // whenever the name changes.
  UWindowsUtils::ShowWindow(mAbout, UFilterUtils::HasAboutDialog(name));
  UWindowsUtils::ShowWindow(mSettings, UFilterUtils::HasSettingDialog(name));
}

void CVideoCodecController::ReflectQuality() {
  if (mQuality && mVideoCodec.Get()) mQuality->SetPos(mVideoCodec.Get()->GetQuality());
}

void CVideoCodecController::EnterVideoCodec() {
  CVideoCodec* codec = mVideoCodec.Get();
  if (!mCompressors || !CDirectShowSystem::sSystem || !codec) return;
  CString name;
  // If no text is selected or the codec refuses the name, ReflectVideoCodec is there to show the
  // codec's own name again.
  SnapBackUnless(UComboBoxUtils::GetSelectedText(*mCompressors, name) && codec->SetDisplayName(name),
                 [this] { ReflectVideoCodec(); });
}

void CVideoCodecController::EnterQuality() {
  CVideoCodec* codec = mVideoCodec.Get();
  if (!codec || !mQuality) return;
  SnapBackUnless(codec->SetQuality(static_cast<unsigned char>(mQuality->GetPos())), [this] { ReflectQuality(); });
}

void CVideoCodecController::ShowAboutDialog() {
  if (mVideoCodec.Get()) UFilterUtils::PromptVideoAbout(mVideoCodec.Get()->GetDisplayName());
}

void CVideoCodecController::ShowSettingsDialog() {
  if (mVideoCodec.Get()) UFilterUtils::PromptVideoSetting(mVideoCodec.Get()->GetDisplayName());
}

// The combo must be filled before ReflectVideoCodec, which selects among its entries.
void CVideoCodecController::Refresh() {
  PopulateVideoCodecCombo();
  ReflectVideoCodec();
  ReflectQuality();
}

// Refreshes after enabling, so the controls show the codec's present values; Disable leaves what
// they show untouched.
void CVideoCodecController::Enable() {
  EnableControls({mCompressors, mAbout, mSettings, mQuality}, true);
  Refresh();
}

void CVideoCodecController::Disable() { EnableControls({mCompressors, mAbout, mSettings, mQuality}, false); }

bool CVideoCodecController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // Messages from any other sender go to the base class, so the codes below are read only for the
  // bound codec.
  if (!mVideoCodec.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kVideoCodecDisplayNameCode:
      ReflectVideoCodec();
      return true;
    case kVideoCodecQualityCode:
      ReflectQuality();
      return true;
    default:
      return CSettingsController::Respond(code, sender, value1, value2);
  }
}

// Gives the compressor's name, or an empty text when no codec is bound. The flag is left as the
// caller set it.
char* CVideoCodecController::GetText(bool&) {
  return Scratch(mVideoCodec.Get() ? mVideoCodec.Get()->GetDisplayName() : CString());
}
