/*
 * Keeps the catalogue of capture devices, compressors, container names and profiles that the rest
 * of the program looks things up in. The constructor fills the lists from probes, device
 * enumeration and fixed tables, and the first instance then publishes itself through sSystem and
 * CMediaCatalogue. The lists own their records, and lookups hand out plain pointers that hold only
 * while the record stays listed. A device change empties and refills the video captures, so
 * pointers to them must not be kept across it.
 */
#include "mediaruntime/CDirectShowSystem.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "DeviceSearch.h"
#include "OfferedTypes.h"
#include "dshow/Devices.h"
#include "dshow/MediaTypes.h"
#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/PinSearch.h"
#include "mediaruntime/TComRef.h"
#include "uikit/CDeviceController.h"
#include "win32/WaveFormat.h"

// The published instance, which GetAudioDeviceByName and IsDv search; null before the first system
// is built and after it is destroyed.
CDirectShowSystem* CDirectShowSystem::sSystem = nullptr;
// The three flags are read in the constructor, so they must be set before a system is built; this
// one is read again at each device change.
bool CDirectShowSystem::sNeedsVideoCapture = false;
bool CDirectShowSystem::sNeedsVideo = true;
bool CDirectShowSystem::sNeedsAudio = true;

namespace {

constexpr const char* kPcmName = "PCM";
constexpr const char* kPcmFriendlyName = "PCM/Uncompressed";
constexpr const char* kAcmWrapperName = "ACM Wrapper";

// The last record of the list with exactly that display name.
template <typename Record>
Record* FindLastNamed(const TOwnedList<Record>& list, const char* name) {
  for (int i = list.GetCount() - 1; i >= 0; --i)
    if (list.GetAt(i)->GetDisplayName() == name) return list.GetAt(i);
  return nullptr;
}

// The first record of the list whose output the container takes.
template <typename Record>
Record* FindFirstSupporting(const TOwnedList<Record>& list, ESplitterType type) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetAt(i)->GetMuxSupport(type) == kMuxSupported) return list.GetAt(i);
  return nullptr;
}

// The entry's name of the first entry of the type, or null.
template <typename Entry, typename Type>
const CString* NameOf(const std::vector<Entry>& entries, Type type) {
  // The result points into the vector and is good only until an entry is added.
  for (const Entry& entry : entries)
    if (entry.type == type) return &entry.name;
  return nullptr;
}

// A new record of the two names.
template <typename Record>
std::unique_ptr<Record> Named(const char* deviceName, const char* displayName) {
  auto record = std::make_unique<Record>();
  record->SetDeviceName(deviceName);
  record->SetDisplayName(displayName);
  return record;
}

void AddAudioCapture(void* context, IMoniker*, const char* displayName, const char* friendlyName, LONG) {
  // The names change roles here: the friendly name becomes the record's device name, and the
  // moniker's display name becomes its display name. GetAudioDeviceByName therefore matches the
  // friendly name.
  static_cast<CDirectShowSystem*>(context)->AddAudioCaptureDevice(friendlyName, displayName);
}

// Moves what a probe found into the catalogue's list, the last first.
template <typename Record>
void MoveRecords(std::vector<std::unique_ptr<Record>> found, TOwnedList<Record>& list) {
  // The vector is taken by value because its pointers are left empty once their records have
  // moved.
  for (auto record = found.rbegin(); record != found.rend(); ++record) list.Add(std::move(*record));
}

}  // namespace

CDirectShowSystem::CDirectShowSystem() : CDirectShowSystem(CCatalogueProbes::Installed()) {}

// Fills the catalogue first and publishes it last, so lookups through sSystem do not meet
// half-filled lists. The compressor lists and the video captures are skipped when their flags are
// off; audio captures are always read.
CDirectShowSystem::CDirectShowSystem(CCatalogueProbes& probes) : mProbes(probes) {
  if (sNeedsVideoCapture) PopulateVideoCaptures();
  PopulateAudioCaptures();
  if (sNeedsVideo) PopulateVideoCompressors();
  if (sNeedsAudio) PopulateAudioCompressors();
  PopulateSplitterTypes();
  PopulateVideoMaps();
  PopulateAudioMaps();
  // Only the first system is published; a later one works for its own callers and leaves the
  // shared pointers alone.
  if (!sSystem) {
    sSystem = this;
    CMediaCatalogue::Set(this);
  }
  CDirectShowFilter::sPromptError = true;
}

CDirectShowSystem::~CDirectShowSystem() {
  // Withdrawn before the lists are emptied, so a listener that looks something up during the
  // removals below finds no system rather than a half-empty one.
  if (sSystem == this) {
    sSystem = nullptr;
    // The catalogue may have been set to another object since, and that one is kept.
    if (CMediaCatalogue::Get() == this) CMediaCatalogue::Set(nullptr);
  }
  ClearVideoCaptures();
  ClearAudioCaptures();
  ClearVideoCompressors();
  ClearAudioCompressors();
  ClearSplitterTypes();
  ClearVideoMaps();
  ClearAudioMaps();
}

// Capture devices

void CDirectShowSystem::PopulateVideoCaptures() { MoveRecords(mProbes.ProbeVideoCaptures(), mVideoCaptures); }

void CDirectShowSystem::PopulateAudioCaptures() {
  // Each device arrives through AddAudioCaptureDevice and so is broadcast singly, whereas the
  // video captures are moved into their list without a message.
  IteratorThroughDevices(CLSID_AudioInputDeviceCategory, AddAudioCapture, this);
}

// Takes the devices out one at a time, so that each removal is broadcast. The loop relies on
// GetVideoDevice giving null for index 0 of an empty list.
void CDirectShowSystem::ClearVideoCaptures() {
  while (CVideoCaptureDevice* device = GetVideoDevice(0)) RemoveVideoDevice(device);
}

// Works as ClearVideoCaptures does, with a message for each audio device.
void CDirectShowSystem::ClearAudioCaptures() {
  while (CAudioCaptureDevice* device = GetAudioDevice(0)) RemoveAudioDevice(device);
}

void CDirectShowSystem::AddVideoDevice(std::unique_ptr<CVideoCaptureDevice> device) {
  // The list takes ownership first; listeners are given the pointer it returns.
  Broadcast(kVideoDeviceAddedMessage, mVideoCaptures.Add(std::move(device)), nullptr);
}

std::unique_ptr<CVideoCaptureDevice> CDirectShowSystem::RemoveVideoDevice(CVideoCaptureDevice* device) {
  // The record is held here through the broadcast, so listeners can still read it; it then belongs
  // to the caller and dies if the result is ignored.
  std::unique_ptr<CVideoCaptureDevice> removed = mVideoCaptures.Remove(device);
  Broadcast(kVideoDeviceRemovedMessage, device, nullptr);
  return removed;
}

void CDirectShowSystem::AddAudioDevice(std::unique_ptr<CAudioCaptureDevice> device) {
  Broadcast(kAudioDeviceAddedMessage, mAudioCaptures.Add(std::move(device)), nullptr);
}

std::unique_ptr<CAudioCaptureDevice> CDirectShowSystem::RemoveAudioDevice(CAudioCaptureDevice* device) {
  // Held through the broadcast for the same reason as a video device.
  std::unique_ptr<CAudioCaptureDevice> removed = mAudioCaptures.Remove(device);
  Broadcast(kAudioDeviceRemovedMessage, device, nullptr);
  return removed;
}

CVideoCaptureDevice* CDirectShowSystem::AddVideoCaptureDevice(const char* deviceName, const char* displayName) {
  auto device = Named<CVideoCaptureDevice>(deviceName, displayName);
  // The plain pointer is taken before the move empties the owning one.
  CVideoCaptureDevice* added = device.get();
  AddVideoDevice(std::move(device));
  return added;
}

CAudioCaptureDevice* CDirectShowSystem::AddAudioCaptureDevice(const char* deviceName, const char* displayName) {
  auto device = Named<CAudioCaptureDevice>(deviceName, displayName);
  CAudioCaptureDevice* added = device.get();
  AddAudioDevice(std::move(device));
  return added;
}

CVideoCaptureDevice* CDirectShowSystem::GetVideoDevice(LONG index) const { return mVideoCaptures.GetAt(index); }

CAudioCaptureDevice* CDirectShowSystem::GetAudioDevice(LONG index) const { return mAudioCaptures.GetAt(index); }

CAudioCaptureDevice* CDirectShowSystem::GetAudioDeviceByName(const char* name) {
  // The search goes through the published system, so without one no name is found.
  if (!sSystem) return nullptr;
  for (LONG i = 0; i < sSystem->GetAudioDeviceCount(); ++i)
    if (sSystem->GetAudioDevice(i)->GetDeviceName() == name) return sSystem->GetAudioDevice(i);
  return nullptr;
}

CString CDirectShowSystem::FindFirstVideoCapture() const {
  return GetVideoDevice(0) ? GetVideoDevice(0)->GetDeviceName() : CString();
}

// Gives the first audio device's name and puts the preferred input line into the argument. The
// argument is left as it was when there is no device or the device has no connector.
CString CDirectShowSystem::FindFirstAudioCapture(CString& line) const {
  CAudioCaptureDevice* device = GetAudioDevice(0);
  if (!device) return CString();
  // The device stays selected while its connectors are read, and the line's name is copied out
  // before it is deselected.
  device->Select();
  const CCaptureConnector* chosen = nullptr;
  // The order of preference outweighs the order of the connectors: with "Line-in" at 0 and
  // "Microphone" at 1, the first pass already picks the microphone. Case is ignored, and once
  // something is chosen the second pass does nothing.
  for (const char* preferred : {"Microphone", "Line-in"}) {
    for (LONG i = 0; i < device->GetAudioConnectorCount() && !chosen; ++i)
      if (device->GetAudioConnector(i)->GetName().CompareNoCase(preferred) == 0) chosen = device->GetAudioConnector(i);
  }
  // Neither preferred name was found, so the first connector serves, if there is one.
  if (!chosen) chosen = device->GetAudioConnector(0);
  if (chosen) line = chosen->GetName();
  device->Deselect();
  return device->GetDeviceName();
}

void CDirectShowSystem::GetDvList(CPointerList& devices) const {
  devices.RemoveAll();
  // The list receives the catalogue's own pointers, which go stale when the video captures are
  // cleared.
  for (LONG i = 0; i < GetVideoDeviceCount(); ++i)
    if (GetVideoDevice(i)->GetIsDv()) devices.Add(GetVideoDevice(i));
}

void CDirectShowSystem::IteratorThroughDevices(REFCLSID category, DeviceCallback callback, void* context) const {
  ForEachDevice(category, [&](IMoniker* moniker, const SDeviceNames& names) {
    // A device without a friendly name is passed over, as it would have nothing to be listed
    // under. The last argument is always 0.
    if (names.hasFriendlyName) callback(context, moniker, names.displayName.c_str(), names.friendlyName.c_str(), 0);
    return true;
  });
}

// Compressors

void CDirectShowSystem::PopulateVideoCompressors() { MoveRecords(mProbes.ProbeVideoCompressors(), mVideoCompressors); }

void CDirectShowSystem::PopulateAudioCompressors() { MoveRecords(mProbes.ProbeAudioCompressors(), mAudioCompressors); }

void CDirectShowSystem::ClearVideoCompressors() { mVideoCompressors.Clear(); }

void CDirectShowSystem::ClearAudioCompressors() { mAudioCompressors.Clear(); }

// Adds a record without looking for an existing one of that name; the catalogue owns it and the
// caller gets a plain pointer.
CVideoCompressor* CDirectShowSystem::CreateVideoCompressor(const char* name, USHORT blockSize) {
  auto compressor = std::make_unique<CVideoCompressor>();
  compressor->SetDisplayName(name);
  compressor->SetBlockSize(blockSize);
  return mVideoCompressors.Add(std::move(compressor));
}

CAudioCompressor* CDirectShowSystem::CreateAudioCompressor(const char* name) {
  auto compressor = std::make_unique<CAudioCompressor>();
  compressor->SetDisplayName(name);
  return mAudioCompressors.Add(std::move(compressor));
}

CVideoCompressor* CDirectShowSystem::FindVideoCompressor(const char* name) {
  return FindLastNamed<CVideoCompressor>(mVideoCompressors, name);
}

CAudioCompressor* CDirectShowSystem::FindAudioCompressor(const char* name) const {
  return FindLastNamed<CAudioCompressor>(mAudioCompressors, name);
}

CVideoCompressor* CDirectShowSystem::FindVideoCompressor(ESplitterType type) const {
  return FindFirstSupporting<CVideoCompressor>(mVideoCompressors, type);
}

CAudioCompressor* CDirectShowSystem::FindAudioCompressor(ESplitterType type) const {
  // In AVI and WAV files plain PCM is preferred to whatever comes first in the list, provided its
  // record says that the container takes it.
  if (type == kSplitterAvi || type == kSplitterWav) {
    CAudioCompressor* pcm = FindAudioCompressor(kPcmName);
    if (pcm && pcm->GetMuxSupport(type) == kMuxSupported) return pcm;
  }
  return FindFirstSupporting<CAudioCompressor>(mAudioCompressors, type);
}

// Gives the highest rate that both the compressor and the ACM wrapper support, or 0 when they
// share none. With rates of 22050, 44100 and 48000 against a wrapper holding 22050 and 44100, the
// result is 44100.
ULONG CDirectShowSystem::GetHighestSampleRate(CAudioCompressor* compressor) {
  const CAudioCompressor* wrapper = FindAudioCompressor(kAcmWrapperName);
  // With no wrapper listed, or when asked about the wrapper itself, there is nothing to compare
  // with and the compressor's own highest rate stands.
  if (!wrapper || wrapper == compressor) return compressor->GetHighestSampleRate();
  ULONG highest = 0;
  for (int i = 0; i < compressor->GetSettingCount(); ++i) {
    const ULONG rate = compressor->GetSetting(i)->GetSampleRate();
    if (rate > highest && wrapper->HasSetting(rate)) highest = rate;
  }
  return highest;
}

bool CDirectShowSystem::PopulateVideoCompressorSettings(CVideoCompressor* compressor) const {
  // What a video compressor takes is its probe's record: it has no list of settings to read.
  return compressor != nullptr;
}

bool CDirectShowSystem::PopulateAudioCompressorSettings(CAudioCompressor* compressor, IBaseFilter* filter) const {
  if (!compressor || !filter) return false;
  // The reference is held while the pin's types are read; a filter without such a pin gives false.
  TComRef<IPin> pin(FindPinByIndex(filter, false, 0));
  return pin && PopulateAudioCompressorSettings(compressor, pin.Get());
}

// Turns each wave format that the pin offers into a setting of the compressor, and tells whether
// there was at least one.
bool CDirectShowSystem::PopulateAudioCompressorSettings(CAudioCompressor* compressor, IPin* pin) const {
  if (!compressor || !pin) return false;
  bool added = false;
  VisitOfferedTypes(pin, [&](AM_MEDIA_TYPE*& type) {
    // The size is checked before the cast because the block is read as a whole WAVEFORMATEX of 18
    // bytes; a 16-byte block without the trailing size field is skipped.
    if (type->formattype != FORMAT_WaveFormatEx || !type->pbFormat || type->cbFormat < sizeof(WAVEFORMATEX))
      return false;
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
    compressor->AddSetting(std::make_unique<CAudioCompressorSetting>(*format));
    added = true;
    return false;
  });
  return added;
}

CString CDirectShowSystem::AudioCodecToFriendlyName(const char* name) {
  // Only the PCM name differs between the two forms; other names pass through unchanged, here and
  // in the reverse function. The name must not be null, since strcmp reads it.
  return std::strcmp(name, kPcmName) == 0 ? CString(kPcmFriendlyName) : CString(name);
}

CString CDirectShowSystem::AudioCodecFromFriendlyName(const char* name) {
  return std::strcmp(name, kPcmFriendlyName) == 0 ? CString(kPcmName) : CString(name);
}

bool CDirectShowSystem::IsDv(const char* name) {
  // With no published system, or a name not in its list, the answer is false.
  const CVideoCompressor* compressor = sSystem ? sSystem->FindVideoCompressor(name) : nullptr;
  return compressor && compressor->GetIsDv();
}

// Name tables

CString CDirectShowSystem::GetSplitterName(int index) const {
  // An index outside the table gives an empty string.
  return index >= 0 && index < GetSplitterTypeCount() ? mSplitterNames[static_cast<std::size_t>(index)].name
                                                      : CString();
}

CString CDirectShowSystem::GetSplitterTypeName(ESplitterType type) const {
  const CString* name = NameOf(mSplitterNames, type);
  return name ? *name : CString();
}

// The first entry with the name wins, so the table's order matters: "MPEG-2 Video" stands for both
// kSplitterMpeg2 and kSplitterMpeg2Demux and comes back as kSplitterMpeg2. An unknown name gives
// kSplitterAuto.
ESplitterType CDirectShowSystem::GetSplitterType(const char* name) const {
  for (const auto& entry : mSplitterNames)
    if (entry.name == name) return entry.type;
  return kSplitterAuto;
}

CString CDirectShowSystem::FindVideoCodec(EVideoType type) const {
  const CString* name = NameOf(mVideoMaps, type);
  // The mapped name is given only if a compressor of that name is in the catalogue, so a caller
  // gets an empty string for a codec that is not installed.
  return name && FindLastNamed<CVideoCompressor>(mVideoCompressors, *name) ? *name : CString();
}

CString CDirectShowSystem::FindAudioCodec(EAudioType type) const {
  const CString* name = NameOf(mAudioMaps, type);
  // PCM passes the same test: its name is returned only when the audio list has such a record.
  return name && FindAudioCompressor(*name) ? *name : CString();
}

void CDirectShowSystem::AddSplitterType(ESplitterType type, const char* name) { mSplitterNames.push_back({type, name}); }

void CDirectShowSystem::AddVideoMap(EVideoType type, const char* name) { mVideoMaps.push_back({type, name}); }

void CDirectShowSystem::AddAudioMap(EAudioType type, const char* name) { mAudioMaps.push_back({type, name}); }

void CDirectShowSystem::PopulateSplitterTypes() {
  // When two types share a name, the earlier row is the one that GetSplitterType returns.
  static const SNameEntry<ESplitterType> kNames[] = {
      {kSplitterAvi, "AVI"},
      {kSplitterMpeg1, "MPEG-1 Video"},
      {kSplitterMpeg2, "MPEG-2 Video"},
      {kSplitterMpeg2Demux, "MPEG-2 Video"},
      {kSplitterWindowsMedia, "Windows Media Video"},
      {kSplitterWav, "WAV Audio"},
      {kSplitterQuickTime, "QuickTime Video"},
      {kSplitterRealVideo, "RealVideo"},
      {kSplitterDv, "DV Camcorder"},
      {kSplitterAnalog, "Analog Video"},
      {kSplitterMidi, "MIDI Audio"},
      {kSplitterMod, "MOD Audio"},
  };
  for (const auto& entry : kNames) AddSplitterType(entry.type, entry.name);
}

void CDirectShowSystem::PopulateVideoMaps() {
  // The names the installed codecs give themselves.
  static const SNameEntry<EVideoType> kNames[] = {
      {kVideoCinepak, "Cinepak Codec by Radius"},
      {kVideoDivx, "DivX Codec 4.12"},
      {kVideoDv, "DV Video Encoder"},
      {kVideoIndeo32, "Intel Indeo(R) Video R3.2"},
      {kVideoIndeo4, "Intel Indeo\u00ae Video 4.5"},
      {kVideoIndeo5, "Indeo\u00ae video 5.10"},
      {kVideoMsRle, "Microsoft RLE"},
      {kVideoMsVideo1, "Microsoft Video 1"},
      {kVideoMjpeg, "MJPEG Compressor"},
      {kVideoScreenCodec, "TechSmith Screen Capture Codec"},
  };
  // FindVideoCodec compares these names exactly with the compressors' display names, so a changed
  // space or sign in the table makes an installed codec look absent.
  for (const auto& entry : kNames) AddVideoMap(entry.type, entry.name);
}

void CDirectShowSystem::PopulateAudioMaps() {
  // The PCM row uses the same constant as FindAudioCompressor and the friendly-name functions, so
  // they cannot drift apart.
  static const SNameEntry<EAudioType> kNames[] = {
      {kAudioPcm, kPcmName},
      {kAudioAcelp, "ACELP.net"},
      {kAudioALaw, "CCITT A-Law"},
      {kAudioULaw, "CCITT u-Law"},
      {kAudioTrueSpeech, "DSP Group TrueSpeech(TM)"},
      {kAudioAdpcm, "Microsoft ADPCM"},
      {kAudioG7231, "Microsoft G.723.1"},
      {kAudioMobileVoice, "Mobile Voice"},
      {kAudioMp3, "MPEG Layer-3"},
      {kAudioWmaV2, "Windows Media Audio V2"},
      {kAudioWmSpeech, "WM Speech Encoder DMO"},
      {kAudioVorbis, "Vorbis Encoder"},
  };
  for (const auto& entry : kNames) AddAudioMap(entry.type, entry.name);
}

// Profiles

namespace {

// Version 0 stands for any version.
bool OfVersion(const CWmProfile* profile, USHORT version) { return version == 0 || profile->GetVersion() == version; }

}  // namespace

CWmProfile* CDirectShowSystem::GetProfile(USHORT version, const char* name) {
  for (int i = 0; i < GetProfileCount(); ++i) {
    CWmProfile* profile = GetProfile(i);
    // The first match in list order is returned, so with version 0 a name present in several
    // versions gives the earliest entry.
    if (OfVersion(profile, version) && profile->GetName() == name) return profile;
  }
  return nullptr;
}

CWmProfile* CDirectShowSystem::GetProfile(int index) const {
  return index >= 0 && index < static_cast<int>(mProfiles.size()) ? mProfiles[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}

// Finds the profile whose bitrate lies nearest to the one asked for, above or below. For 100000,
// profiles of 64000 and 128000 are 36000 and 28000 away, so the second is chosen.
CWmProfile* CDirectShowSystem::FindCloseMatch(USHORT version, ULONG bitrate, bool video, bool audio) {
  const auto distance = [bitrate](const CWmProfile* p) {
    // Both rates are widened to signed 64 bits first; subtracting them unsigned would wrap
    // whenever the profile's rate is the lower one.
    return std::llabs(static_cast<LONGLONG>(p->GetBitrate()) - static_cast<LONGLONG>(bitrate));
  };
  CWmProfile* closest = nullptr;
  for (int i = 0; i < GetProfileCount(); ++i) {
    CWmProfile* profile = GetProfile(i);
    // The streams must match exactly: a profile with video and audio is no candidate for an
    // audio-only request.
    if (!OfVersion(profile, version) || profile->HasVideo() != video || profile->HasAudio() != audio) continue;
    // The strict comparison keeps the earlier profile on a tie.
    if (!closest || distance(profile) < distance(closest)) closest = profile;
  }
  return closest;
}

ULONG CDirectShowSystem::FindClosestBitrate(ULONG bitrate, bool video, bool audio) {
  const CWmProfile* profile = FindCloseMatch(0, bitrate, video, audio);
  // A result of 0 means that no profile has this combination of streams.
  return profile ? profile->GetBitrate() : 0;
}

bool CDirectShowSystem::HasProfile(USHORT version) const {
  for (int i = 0; i < GetProfileCount(); ++i)
    if (GetProfile(i)->GetVersion() == version) return true;
  return false;
}

void CDirectShowSystem::DumpProfiles() const {
  for (int i = 0; i < GetProfileCount(); ++i) GetProfile(i)->Dump();
}

bool CDirectShowSystem::RemoveLastProfile() {
  if (mProfiles.empty()) return false;
  // Pointers that GetProfile gave out earlier do not keep the removed profile alive.
  mProfiles.pop_back();
  return true;
}

// Device changes

bool CDirectShowSystem::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message != kDevicesChangedMessage) return CListener::ListenToMessage(message, p1, p2);
  // Uses the same flag as the constructor, so a program that does without video capture is not
  // made to probe for it. The audio captures are not read again here.
  if (sNeedsVideoCapture) {
    ClearVideoCaptures();
    PopulateVideoCaptures();
    // Sent once the list is full again, so listeners can read the new devices at once. The refill
    // itself sends no message for each device, though the clearing before it does.
    Broadcast(kVideoCapturesChangedMessage, nullptr, nullptr);
  }
  return true;
}
