#include "mediaui/CVideoCodecController.h"

#include "enginebase/UStringBuffer.h"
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
  if (mQuality) mQuality->SetRange(0, 100);
}

void CVideoCodecController::SetSplitterType(ESplitterType type) {
  if (type == mSplitterType) return;
  mSplitterType = type;
  Refresh();
}

void CVideoCodecController::SetVideoCodec(CVideoCodec* codec) {
  if (mVideoCodec.Set(*this, codec)) Refresh();
}

void CVideoCodecController::PopulateVideoCodecCombo() {
  if (!mCompressors) return;
  mCompressors->ResetContent();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system || !mVideoCodec.Get()) return;
  for (int i = 0; i < system->GetVideoCompressorCount(); ++i) {
    const CVideoCompressor* compressor = system->GetVideoCompressor(i);
    if (compressor->GetMuxSupport(mSplitterType) == kMuxSupported) mCompressors->AddString(compressor->GetDisplayName());
  }
}

void CVideoCodecController::ReflectVideoCodec() {
  const CVideoCodec* codec = mVideoCodec.Get();
  if (!codec) return;
  const CString name = codec->GetDisplayName();
  if (mCompressors && CDirectShowSystem::sSystem) UComboBoxUtils::SelectExact(*mCompressors, name);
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
  if (!UComboBoxUtils::GetSelectedText(*mCompressors, name) || !codec->SetDisplayName(name)) ReflectVideoCodec();
}

void CVideoCodecController::EnterQuality() {
  CVideoCodec* codec = mVideoCodec.Get();
  if (!codec || !mQuality) return;
  if (!codec->SetQuality(static_cast<unsigned char>(mQuality->GetPos()))) ReflectQuality();
}

void CVideoCodecController::ShowAboutDialog() {
  if (mVideoCodec.Get()) UFilterUtils::PromptVideoAbout(mVideoCodec.Get()->GetDisplayName());
}

void CVideoCodecController::ShowSettingsDialog() {
  if (mVideoCodec.Get()) UFilterUtils::PromptVideoSetting(mVideoCodec.Get()->GetDisplayName());
}

void CVideoCodecController::Refresh() {
  PopulateVideoCodecCombo();
  ReflectVideoCodec();
  ReflectQuality();
}

void CVideoCodecController::Enable() {
  for (CWnd* control : std::initializer_list<CWnd*>{mCompressors, mAbout, mSettings, mQuality})
    UWindowsUtils::EnableWindow(control, true);
  Refresh();
}

void CVideoCodecController::Disable() {
  for (CWnd* control : std::initializer_list<CWnd*>{mCompressors, mAbout, mSettings, mQuality})
    UWindowsUtils::EnableWindow(control, false);
}

bool CVideoCodecController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mVideoCodec.IsSentBy(sender)) return CObjectController::Respond(code, sender, value1, value2);
  switch (code) {
    case kVideoCodecDisplayNameCode:
      ReflectVideoCodec();
      return true;
    case kVideoCodecQualityCode:
      ReflectQuality();
      return true;
    default:
      return CObjectController::Respond(code, sender, value1, value2);
  }
}

bool CVideoCodecController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) mVideoCodec.Forget(static_cast<const CBroadcaster*>(p1));
  return CObjectController::ListenToMessage(message, p1, p2);
}

char* CVideoCodecController::GetText(bool&) {
  return UStringBuffer::Text(mVideoCodec.Get() ? static_cast<const char*>(mVideoCodec.Get()->GetDisplayName()) : "");
}
