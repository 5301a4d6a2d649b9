/*
 * Maps an output type to a list entry and back, and shows the codec or Windows Media panels that
 * suit the type. One table per mode serves the list, the lookup and the summary text, so a list
 * position doubles as a table index. A choice goes from EnterSplitterType to the CVideoType; a
 * broadcast from that object returns through Respond to ReflectSplitterType, which sets the list
 * and the panels. The mAudio flag from the constructor decides both the table and the panels to
 * switch.
 */
#include "mediaui/CVideoTypeController.h"

#include <span>

#include "mediaui/CAudioCodecPanel.h"
#include "mfc/CComboBox.h"
#include "uikit/CExpandPanel.h"
#include "uikit/UWindowsUtils.h"

namespace {

struct SType {
  // Types without an entry have to stay at the end of their table. A null in the middle would be
  // skipped when the list is filled, and later list positions would no longer equal table indices.
  const char* entry;  // null: a type the list does not offer
  ESplitterType type;
  const char* summary;
};

constexpr SType kVideoTypes[] = {{"AVI - Audio Video Interleave", kSplitterAvi, "AVI"},
                                 {"WMV - Windows Media Video", kSplitterWindowsMedia, "WMV"}};
// Ogg has a summary but no entry: a list position past the four.
constexpr SType kAudioTypes[] = {{"WAV", kSplitterWav, "WAV"},
                                 {"MP3 - MPEG Layer3", kSplitterMpeg1, "MP3"},
                                 {"WMA - Windows Media Audio", kSplitterWindowsMedia, "WMA"},
                                 {"AVI (Audio Only)", kSplitterAvi, "AVI"},
                                 {nullptr, kSplitterOgg, "OGG"}};

std::span<const SType> TypesOf(bool audio) {
  if (audio) return kAudioTypes;
  return kVideoTypes;
}

const SType* Find(bool audio, ESplitterType type) {
  for (const SType& known : TypesOf(audio))
    if (known.type == type) return &known;
  return nullptr;
}

}  // namespace

CVideoTypeController::CVideoTypeController(bool audio) : mAudio(audio) {}

void CVideoTypeController::SetControls(CComboBox* types) { mTypes = types; }

void CVideoTypeController::SetExpandPanels(CExpandPanel* video, CPanel* videoCodec, CExpandPanel* audio,
                                           CAudioCodecPanel* audioCodec, CPanel* windowsMedia) {
  mVideoSection = video;
  mVideoCodec = videoCodec;
  mAudioSection = audio;
  mAudioCodec = audioCodec;
  mWindowsMedia = windowsMedia;
}

// Enough for an audio controller: with mAudio set, neither the two sections nor mVideoCodec is
// read.
void CVideoTypeController::SetWindows(CAudioCodecPanel* audioCodec, CPanel* windowsMedia) {
  mAudioCodec = audioCodec;
  mWindowsMedia = windowsMedia;
}

void CVideoTypeController::SetVideoType(CVideoType* type) { Bind(mType, type); }

void CVideoTypeController::PopulateSplitterTypeCombo() {
  if (!mTypes) return;
  mTypes->ResetContent();
  for (const SType& type : TypesOf(mAudio))
    if (type.entry) mTypes->AddString(type.entry);
}

void CVideoTypeController::ReflectSplitterType() {
  CVideoType* bound = mType.Get();
  if (!bound) return;
  const ESplitterType type = bound->GetSplitterType();
  const std::span<const SType> types = TypesOf(mAudio);
  // Without a list the loop ends at once. A type that is missing from the table leaves the present
  // selection alone.
  for (std::size_t position = 0; mTypes && position < types.size(); ++position)
    // A type at a position the list does not have (Ogg) selects nothing.
    if (types[position].type == type) mTypes->SetCurSel(types[position].entry ? static_cast<int>(position) : -1);
  if (mAudioCodec) mAudioCodec->SetSplitterType(type);
  const bool windowsMedia = type == kSplitterWindowsMedia;
  // In audio mode the codec panel and the Windows Media panel take turns. In video mode the two
  // sections appear for AVI alone, and the audio codec panel's own visibility is not touched.
  if (mAudio) {
    UWindowsUtils::ShowWindow(mAudioCodec, !windowsMedia);
  } else {
    UWindowsUtils::ShowWindow(mVideoSection, type == kSplitterAvi);
    UWindowsUtils::ShowWindow(mAudioSection, type == kSplitterAvi);
  }
  UWindowsUtils::ShowWindow(mWindowsMedia, windowsMedia);
}

void CVideoTypeController::EnterSplitterType() {
  if (!mType.Get() || !mTypes) return;
  const std::span<const SType> types = TypesOf(mAudio);
  const int position = mTypes->GetCurSel();
  if (position >= 0 && static_cast<std::size_t>(position) < types.size())
    mType.Get()->SetSplitterType(types[static_cast<std::size_t>(position)].type);
  // Runs even if nothing was selected (position -1) or the type was refused, so the list returns
  // to the type actually in force.
  ReflectSplitterType();
}

void CVideoTypeController::Refresh() {
  PopulateSplitterTypeCombo();
  ReflectSplitterType();
}

bool CVideoTypeController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kMediaInfoSplitterTypeCode && mType.IsSentBy(sender)) {
    ReflectSplitterType();
    return true;
  }
  return CSettingsController::Respond(code, sender, value1, value2);
}

char* CVideoTypeController::GetText(bool& ok) {
  if (!mType.Get()) return Scratch("");
  const ESplitterType type = mType.Get()->GetSplitterType();
  // An unknown type gives an empty text. Otherwise the panel's details follow the short name after
  // a space, and ok changes only if the panel changes it.
  const SType* known = Find(mAudio, type);
  if (!known) return Scratch("");
  // Windows Media is summed up by its panel, the others by the codec panel of their kind.
  CPanel* panel = type == kSplitterWindowsMedia ? mWindowsMedia : mAudio ? static_cast<CPanel*>(mAudioCodec) : mVideoCodec;
  CString text = known->summary;
  if (panel) text += CString(" ") + panel->GetDetailedText(ok);
  return Scratch(text);
}
