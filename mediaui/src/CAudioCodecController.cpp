/*
 * Ties an audio codec's settings to combos and radio buttons and offers only what the chosen
 * compressor supports. The settings form a chain: compressor, sample rate, channels, bits,
 * bitrate. Each Reflect method shows one value, then refills and reflects the next link, so a
 * change updates everything that depends on it. The Enter methods take the user's choice to the
 * codec, and the codec's notifications return through Respond to the matching Reflect method. A
 * control that was not supplied is skipped without breaking the chain.
 */
#include "mediaui/CAudioCodecController.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "enginebase/CPointerList.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/UComboBoxUtils.h"
#include "mediaui/UNumberText.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/UWindowsUtils.h"

namespace {

struct SRate {
  ULONG rate;
  const char* text;
  bool offered;  // by the sample-rate list; 12000 is only recognised
};
constexpr SRate kRates[] = {
    {8000, CAudioCodecController::k8khzText, true},   {11025, CAudioCodecController::k11khzText, true},
    {12000, CAudioCodecController::k12khzText, false}, {16000, CAudioCodecController::k16khzText, true},
    {22050, CAudioCodecController::k22khzText, true},  {24000, CAudioCodecController::k24khzText, true},
    {32000, CAudioCodecController::k32khzText, true},  {44100, CAudioCodecController::k44khzText, true},
    {48000, CAudioCodecController::k48khzText, true},
};

// Finds 12000 as well, although the list does not offer it; a rate outside the table gives null.
const SRate* RateOf(ULONG rate) {
  for (const SRate& row : kRates)
    if (row.rate == rate) return &row;
  return nullptr;
}

const SRate* RateOf(const char* text) {
  for (const SRate& row : kRates)
    if (CString(row.text) == text) return &row;
  return nullptr;
}

}  // namespace

CString CAudioCodecController::GetSampleRateText(ULONG rate) {
  const SRate* row = RateOf(rate);
  // A rate that is recognised but not offered, 12000, gets the empty text just as an unknown one
  // does.
  return row && row->offered ? row->text : "";
}

CString CAudioCodecController::GetChannelText(USHORT channels) {
  return channels == 1 ? "Mono" : channels == 2 ? "Stereo" : "";
}

CString CAudioCodecController::GetBitrateText(ULONG bitrate) {
  // Shows thousands with one decimal: 128000 becomes "128.0 kb/sec". ReflectBitrate finds its
  // entry by this text, so the list must be filled with the same format.
  return CString(UNumberText::Fixed(bitrate * 0.001, 1).c_str()) + " kb/sec";
}

void CAudioCodecController::SetControls(CComboBox* compressors, CComboBox* rates, CComboBox* bits, CButton* stereo,
                                        CButton* mono, CComboBox* bitrates) {
  mCompressors = compressors;
  mRates = rates;
  mBits = bits;
  mStereo = stereo;
  mMono = mono;
  mBitrates = bitrates;
}

void CAudioCodecController::SetStatics(CStatic* bitsLabel, CStatic* bitrateLabel) {
  mBitsLabel = bitsLabel;
  mBitrateLabel = bitrateLabel;
}

void CAudioCodecController::SetSplitterType(ESplitterType type) {
  if (type == mSplitterType) return;
  mSplitterType = type;
  // The container decides which compressors are listed, so the list is refilled before the codec
  // is selected in it. A codec the new container does not support leaves nothing selected.
  PopulateAudioCodecCombo();
  ReflectAudioCodec();
}

void CAudioCodecController::SetAudioCodec(CAudioCodec* codec) { Bind(mAudioCodec, codec); }

CAudioCompressor* CAudioCodecController::GetCompressor() const {
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  const CAudioCodec* codec = mAudioCodec.Get();
  // Null without a system, without a bound codec or when no compressor has the codec's name; the
  // dependent lists then stay empty.
  return system && codec ? system->FindAudioCompressor(codec->GetDisplayName()) : nullptr;
}

void CAudioCodecController::PopulateAudioCodecCombo() {
  if (!mCompressors) return;
  mCompressors->ResetContent();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system || !mAudioCodec.Get()) return;
  for (int i = 0; i < system->GetAudioCompressorCount(); ++i) {
    const CAudioCompressor* compressor = system->GetAudioCompressor(i);
    if (compressor->GetMuxSupport(mSplitterType) == kMuxSupported)
      mCompressors->AddString(CDirectShowSystem::AudioCodecToFriendlyName(compressor->GetDisplayName()));
  }
}

void CAudioCodecController::PopulateSampleRateCombo() {
  if (!mRates) return;
  mRates->ResetContent();
  const CAudioCompressor* compressor = GetCompressor();
  if (!compressor) return;
  for (const SRate& row : kRates)
    if (row.offered && compressor->HasSetting(row.rate)) mRates->AddString(row.text);
}

void CAudioCodecController::PopulateChannelCount() {
  if (!mStereo || !mMono) return;
  const CAudioCodec* codec = mAudioCodec.Get();
  const CAudioCompressor* compressor = GetCompressor();
  const ULONG rate = codec ? codec->GetSampleRate() : 0;
  // Without a known compressor both radios are open for a bound codec. With one, each needs a
  // setting at the present rate with its channel count.
  mStereo->EnableWindow(codec && (!compressor || compressor->HasSetting(rate, 2)));
  mMono->EnableWindow(codec && (!compressor || compressor->HasSetting(rate, 1)));
}

void CAudioCodecController::PopulateBitsPerSampleCombo() {
  if (!mBits) return;
  mBits->ResetContent();
  const CAudioCodec* codec = mAudioCodec.Get();
  const CAudioCompressor* compressor = GetCompressor();
  // A compressor is found only through a bound codec, so the codec cannot be null past this test.
  if (!compressor) return;
  for (const auto& [bits, text] : {std::pair<USHORT, const char*>{8, k8bitText}, {16, k16bitText}})
    if (compressor->HasSetting(codec->GetSampleRate(), codec->GetChannelCount(), bits)) mBits->AddString(text);
}

void CAudioCodecController::PopulateBitrateCombo() {
  if (!mBitrates) return;
  mBitrates->ResetContent();
  const CAudioCodec* codec = mAudioCodec.Get();
  const CAudioCompressor* compressor = GetCompressor();
  if (!compressor) return;
  CPointerList settings;
  compressor->CollectSettings(codec->GetSampleRate(), codec->GetChannelCount(), codec->GetBitsPerSample(), settings);
  for (int i = 0; i < settings.GetItemCount(); ++i) {
    const ULONG bitrate = static_cast<const CAudioCompressorSetting*>(settings.GetAt(i))->GetBitrate();
    // The exact bitrate is kept as item data because the text is rounded; EnterBitrate reads it
    // from there. It is attached at the index AddString returns, which need not be the last one in
    // a sorted list.
    mBitrates->SetItemData(mBitrates->AddString(GetBitrateText(bitrate)), bitrate);
  }
}

void CAudioCodecController::ReflectAudioCodec() {
  const CAudioCodec* codec = mAudioCodec.Get();
  if (mCompressors && CDirectShowSystem::sSystem && codec)
    UComboBoxUtils::SelectExact(*mCompressors, CDirectShowSystem::AudioCodecToFriendlyName(codec->GetDisplayName()));
  // Refilling clears the list and its selection, so it has to come before reflecting; the later
  // links keep the same order.
  PopulateSampleRateCombo();
  ReflectSampleRate();
}

void CAudioCodecController::ReflectSampleRate() {
  if (mRates && mAudioCodec.Get()) {
    const SRate* row = RateOf(mAudioCodec.Get()->GetSampleRate());
    if (row) UComboBoxUtils::SelectExact(*mRates, row->text);
    else mRates->SetCurSel(-1);
  }
  PopulateChannelCount();
  ReflectChannelCount();
}

void CAudioCodecController::ReflectChannelCount() {
  if (mStereo && mMono && mAudioCodec.Get()) {
    // Any count other than two checks the mono button.
    const bool stereo = mAudioCodec.Get()->GetChannelCount() == 2;
    mStereo->SetCheck(stereo ? BST_CHECKED : BST_UNCHECKED);
    mMono->SetCheck(stereo ? BST_UNCHECKED : BST_CHECKED);
  }
  PopulateBitsPerSampleCombo();
  ReflectBitsPerSample();
}

void CAudioCodecController::ReflectBitsPerSample() {
  // The list was filled by the previous link, so its count is current here. An empty one is hidden
  // with its label and nothing is selected, yet the bitrates below are still brought up to date.
  if (mBits && mAudioCodec.Get() && ShowWhenFilled(mBits, mBitsLabel)) {
    const USHORT bits = mAudioCodec.Get()->GetBitsPerSample();
    if (bits == 8 || bits == 16) UComboBoxUtils::SelectExact(*mBits, bits == 8 ? k8bitText : k16bitText);
    else mBits->SetCurSel(-1);
  }
  PopulateBitrateCombo();
  ReflectBitrate();
}

void CAudioCodecController::ReflectBitrate() {
  if (mBitrates && mAudioCodec.Get() && ShowWhenFilled(mBitrates, mBitrateLabel))
    UComboBoxUtils::SelectExact(*mBitrates, GetBitrateText(mAudioCodec.Get()->GetBitrate()));
}

bool CAudioCodecController::ShowWhenFilled(CComboBox* list, CStatic* label) {
  const bool filled = list->GetCount() > 0;
  UWindowsUtils::ShowWindow(list, filled);
  UWindowsUtils::ShowWindow(label, filled);
  return filled;
}

void CAudioCodecController::EnterAudioCodec() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!mCompressors || !CDirectShowSystem::sSystem || !codec) return;
  CString name;
  // With nothing selected, or a name the codec refuses, the controls go back to what the codec
  // holds.
  SnapBackUnless(UComboBoxUtils::GetSelectedText(*mCompressors, name) &&
                     codec->SetDisplayName(CDirectShowSystem::AudioCodecFromFriendlyName(name)),
                 [this] { ReflectAudioCodec(); });
}

void CAudioCodecController::EnterSampleRate() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!mRates || !codec) return;
  CString text;
  UComboBoxUtils::GetSelectedText(*mRates, text);
  // A text that matches no row gives null and is handled like a refused rate.
  const SRate* row = RateOf(text);
  SnapBackUnless(row && codec->SetSampleRate(row->rate), [this] { ReflectSampleRate(); });
}

void CAudioCodecController::EnterStereo() { EnterChannelCount(2); }

void CAudioCodecController::EnterMono() { EnterChannelCount(1); }

void CAudioCodecController::EnterChannelCount(USHORT channels) {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!mStereo || !mMono || !codec) return;
  codec->SetChannelCount(channels);
  // A radio that is not automatic shows only what the controller checks.
  ReflectChannelCount();
}

void CAudioCodecController::EnterBitsPerSample() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!mBits || !codec) return;
  CString text;
  UComboBoxUtils::GetSelectedText(*mBits, text);
  // Zero stands for no usable choice and keeps the setter from being called.
  const USHORT bits = text == k8bitText ? 8 : text == k16bitText ? 16 : 0;
  SnapBackUnless(bits && codec->SetBitsPerSample(bits), [this] { ReflectBitsPerSample(); });
}

void CAudioCodecController::EnterBitrate() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!mBitrates || !codec) return;
  const int chosen = mBitrates->GetCurSel();
  // The index is tested first, since -1 means no selection and has no item data to read.
  SnapBackUnless(chosen >= 0 && codec->SetBitrate(static_cast<ULONG>(mBitrates->GetItemData(chosen))),
                 [this] { ReflectBitrate(); });
}

void CAudioCodecController::EnableSix(bool enable) {
  EnableControls({mCompressors, mRates, mBits, mStereo, mMono, mBitrates}, enable);
}

void CAudioCodecController::Refresh() {
  // Without a codec the controls are greyed and keep their contents, as the refill below is not
  // reached.
  EnableSix(mAudioCodec.Get() != nullptr);
  if (!mAudioCodec.Get()) return;
  PopulateAudioCodecCombo();
  ReflectAudioCodec();
}

void CAudioCodecController::Enable() {
  // Enabling comes first because Refresh has the last word: it disables all six again without a
  // codec, and may grey a single radio the compressor does not support.
  EnableSix(true);
  Refresh();
}

void CAudioCodecController::Disable() { EnableSix(false); }

bool CAudioCodecController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // The codes count only when they come from the bound codec; the base class gets the rest.
  if (!mAudioCodec.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  // Each code enters the chain at its own link. A new channel count refills the bits and bitrates
  // but leaves the compressor and rate lists alone.
  switch (code) {
    case kAudioCodecDisplayNameCode:
      ReflectAudioCodec();
      return true;
    case kAudioCodecBitrateCode:
      ReflectBitrate();
      return true;
    case kAudioInfoSampleRateCode:
      ReflectSampleRate();
      return true;
    case kAudioInfoChannelCountCode:
      ReflectChannelCount();
      return true;
    case kAudioInfoBitsPerSampleCode:
      ReflectBitsPerSample();
      return true;
    default:
      return CSettingsController::Respond(code, sender, value1, value2);
  }
}

char* CAudioCodecController::GetText(bool&) {
  const CAudioCodec* codec = mAudioCodec.Get();
  if (!codec) return Scratch("");
  // Rate and channels are joined by a space; for two channels the text ends in "Stereo", and a
  // count other than one or two adds no name.
  return Scratch(GetSampleRateText(codec->GetSampleRate()) + " " + GetChannelText(codec->GetChannelCount()));
}
