#pragma once
// The process-wide catalogue of what the machine offers the media runtime: the capture devices,
// the installed video and audio compressors with what their probes found, the display names of
// the containers and the compressors that stand behind the video and audio type codes. One is
// made at start-up and is complete when its constructor returns; the first one alive is
// `sSystem` and the runtime's catalogue (CMediaCatalogue). UI thread only.
//
// The compressors and the video capture devices come from the probes (CCatalogueProbes: by
// default the machine's, CCompressorTestAdministrator and CVideoCaptureTestAdministrator, the
// compressors' answers cached in "codecs.ini" by CCodecCache). The catalogue owns its records.
#include <memory>
#include <vector>

#include "com/Moniker.h"
#include "dshow/Filters.h"
#include "enginebase/CBroadcaster.h"
#include "mediaruntime/CAudioCompressor.h"
#include "mediaruntime/CCaptureDevice.h"
#include "mediaruntime/CCatalogueProbes.h"
#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/CVideoCompressor.h"
#include "mediaruntime/CWmProfile.h"
#include "mediaruntime/TOwnedList.h"
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

// Broadcasts of the catalogue (first pointer, second pointer).
constexpr LONG kVideoDeviceAddedMessage = 4000000;      // the device, null
constexpr LONG kVideoDeviceRemovedMessage = 4000001;    // the device, null
constexpr LONG kAudioDeviceAddedMessage = 4000002;      // the device, null
constexpr LONG kAudioDeviceRemovedMessage = 4000003;    // the device, null
constexpr LONG kVideoCapturesChangedMessage = 4000010;  // null, null

class CDirectShowSystem : public CBroadcaster, public CListener, public CMediaCatalogue {
 public:
  // What IteratorThroughDevices hands over for each named moniker: the context, the moniker
  // (no reference added), its display name, its friendly name, and 0.
  using DeviceCallback = void (*)(void* context, IMoniker* moniker, const char* displayName,
                                  const char* friendlyName, LONG reserved);

  // Lists what the flags below ask for, with the machine's probes or with `probes` (which must
  // outlive the catalogue), fills the name tables, becomes sSystem when there is none, and turns
  // the filters' create-error prompts on.
  CDirectShowSystem();
  explicit CDirectShowSystem(CCatalogueProbes& probes);
  // Gives up sSystem; deletes the devices, the compressors and the name tables.
  ~CDirectShowSystem() override;

  static CDirectShowSystem* sSystem;
  static bool sNeedsVideoCapture;  // list the video capture devices (default false)
  static bool sNeedsVideo;         // list the video compressors (default true)
  static bool sNeedsAudio;         // list the audio compressors (default true)

  // Capture devices. Adding and removing broadcast (4000000 to 4000003); removal hands the record
  // back to the caller, clearing removes and deletes each.
  void PopulateVideoCaptures();
  // Every device of the audio input category, in enumeration order.
  void PopulateAudioCaptures();
  void ClearVideoCaptures();
  void ClearAudioCaptures();
  void AddVideoDevice(std::unique_ptr<CVideoCaptureDevice> device);
  std::unique_ptr<CVideoCaptureDevice> RemoveVideoDevice(CVideoCaptureDevice* device);
  void AddAudioDevice(std::unique_ptr<CAudioCaptureDevice> device);
  std::unique_ptr<CAudioCaptureDevice> RemoveAudioDevice(CAudioCaptureDevice* device);
  // A new record of the device and display names, added.
  CVideoCaptureDevice* AddVideoCaptureDevice(const char* deviceName, const char* displayName);
  CAudioCaptureDevice* AddAudioCaptureDevice(const char* deviceName, const char* displayName);
  LONG GetVideoDeviceCount() const { return mVideoCaptures.GetCount(); }
  // Null outside the range.
  CVideoCaptureDevice* GetVideoDevice(LONG index) const;
  LONG GetAudioDeviceCount() const { return mAudioCaptures.GetCount(); }
  CAudioCaptureDevice* GetAudioDevice(LONG index) const;
  // The first audio device of sSystem of exactly that device name; null when none.
  static CAudioCaptureDevice* GetAudioDeviceByName(const char* name);
  // The first video capture device's device name, or empty.
  CString FindFirstVideoCapture() const;
  // The first audio capture device's device name, or empty. With one, its line to record from
  // ("Microphone", else "Line-in", regardless of case, else the first) goes to `line`, which
  // stays as it is when the device has no lines.
  CString FindFirstAudioCapture(CString& line) const;
  // Empties `devices` and lists the video capture devices with the DV flag (not owned by it).
  void GetDvList(CPointerList& devices) const;
  // Calls back for each moniker of the system device enumerator's category that has a friendly
  // name; nothing when the category cannot be enumerated.
  void IteratorThroughDevices(REFCLSID category, DeviceCallback callback, void* context) const;

  // Compressors. The lists keep their order on insert (CVideoCompressor::Compare,
  // CAudioCompressor::Compare); adding and removing broadcast nothing; removal hands the record
  // back to the caller.
  void PopulateVideoCompressors();
  void PopulateAudioCompressors();
  void ClearVideoCompressors();
  void ClearAudioCompressors();
  // A new record of the name (and block size), added.
  CVideoCompressor* CreateVideoCompressor(const char* name, USHORT blockSize);
  CAudioCompressor* CreateAudioCompressor(const char* name);
  void AddVideoCompressor(std::unique_ptr<CVideoCompressor> compressor) { mVideoCompressors.Add(std::move(compressor)); }
  std::unique_ptr<CVideoCompressor> RemoveVideoCompressor(CVideoCompressor* compressor) {
    return mVideoCompressors.Remove(compressor);
  }
  void AddAudioCompressor(std::unique_ptr<CAudioCompressor> compressor) { mAudioCompressors.Add(std::move(compressor)); }
  std::unique_ptr<CAudioCompressor> RemoveAudioCompressor(CAudioCompressor* compressor) {
    return mAudioCompressors.Remove(compressor);
  }
  int GetVideoCompressorCount() const { return mVideoCompressors.GetCount(); }
  // Null outside the range.
  CVideoCompressor* GetVideoCompressor(int index) const { return mVideoCompressors.GetAt(index); }
  int GetAudioCompressorCount() const { return mAudioCompressors.GetCount(); }
  CAudioCompressor* GetAudioCompressor(int index) const { return mAudioCompressors.GetAt(index); }
  // The last listed compressor of exactly that friendly name; null when none.
  CVideoCompressor* FindVideoCompressor(const char* name) override;
  CAudioCompressor* FindAudioCompressor(const char* name) const;
  // The first compressor the container takes (support 1). For AVI and WAV sound "PCM" comes
  // first when the container takes it.
  CVideoCompressor* FindVideoCompressor(ESplitterType type) const;
  CAudioCompressor* FindAudioCompressor(ESplitterType type) const;
  // The compressor's highest sample rate that the "ACM Wrapper" also offers, when that is
  // installed and another compressor; else its own highest. 0 when none.
  ULONG GetHighestSampleRate(CAudioCompressor* compressor);
  // A video compressor has no settings to read: true for a record, which stays as it is; false
  // for none.
  bool PopulateVideoCompressorSettings(CVideoCompressor* compressor) const;
  // A setting for each wave format the filter's first output pin (or the pin) offers; whether
  // any was added.
  bool PopulateAudioCompressorSettings(CAudioCompressor* compressor, IBaseFilter* filter) const;
  bool PopulateAudioCompressorSettings(CAudioCompressor* compressor, IPin* pin) const;

  // "PCM" and the "PCM/Uncompressed" the user sees; every other name as it is.
  static CString AudioCodecToFriendlyName(const char* name);
  static CString AudioCodecFromFriendlyName(const char* name);
  // The DV flag of sSystem's video compressor of that name; false without either.
  static bool IsDv(const char* name);

  // Name tables, in insertion order.
  int GetSplitterTypeCount() const { return static_cast<int>(mSplitterNames.size()); }
  // Empty outside the range.
  CString GetSplitterName(int index) const;
  // The first entry's name of the type; empty when none.
  CString GetSplitterTypeName(ESplitterType type) const;
  // The first entry's type of exactly that name; kSplitterAuto when none.
  ESplitterType GetSplitterType(const char* name) const;
  // The compressor name of the type's first entry when that compressor is installed; else empty.
  CString FindVideoCodec(EVideoType type) const;
  CString FindAudioCodec(EAudioType type) const;
  void AddSplitterType(ESplitterType type, const char* name);
  void AddVideoMap(EVideoType type, const char* name);
  void AddAudioMap(EAudioType type, const char* name);
  void ClearSplitterTypes() { mSplitterNames.clear(); }
  void ClearVideoMaps() { mVideoMaps.clear(); }
  void ClearAudioMaps() { mAudioMaps.clear(); }
  void PopulateSplitterTypes();
  void PopulateVideoMaps();
  void PopulateAudioMaps();

  // Windows Media profiles, in the order listed: a plain catalogue has none (CWindowsMediaSystem).
  virtual int GetProfileCount() const { return static_cast<int>(mProfiles.size()); }
  // The first of exactly that name and version; version 0 takes every version.
  CWmProfile* GetProfile(USHORT version, const char* name) override;
  // Null outside the range.
  virtual CWmProfile* GetProfile(int index) const;
  // Of the profiles of the version (0: every version) with exactly that video and audio
  // presence, the one whose bitrate is nearest, the first listed on a tie; null when none.
  CWmProfile* FindCloseMatch(USHORT version, ULONG bitrate, bool video, bool audio) override;
  // The bitrate of FindCloseMatch over every version; 0 when none.
  virtual ULONG FindClosestBitrate(ULONG bitrate, bool video, bool audio);
  // Whether some profile has exactly that version.
  bool HasProfile(USHORT version) const;
  // Dumps every profile (CWmProfile::Dump).
  void DumpProfiles() const;

  // kDevicesChangedMessage: with video capture wanted, the video capture devices are listed
  // again (each removal broadcast) and 4000010 follows. Handled either way.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  // Appends; the catalogue owns it.
  void AddProfile(std::unique_ptr<CWmProfile> profile) { mProfiles.push_back(std::move(profile)); }
  // Deletes the last profile; false when there is none.
  bool RemoveLastProfile();

 private:
  template <typename Type>
  struct SNameEntry {
    Type type;
    CString name;
    CString secondName = "Unknown";  // kept as the saved layout has it; never read
  };

  CCatalogueProbes& mProbes;
  TOwnedList<CVideoCaptureDevice> mVideoCaptures;
  TOwnedList<CAudioCaptureDevice> mAudioCaptures;
  TOwnedList<CVideoCompressor> mVideoCompressors{CVideoCompressor::Compare};
  TOwnedList<CAudioCompressor> mAudioCompressors{CAudioCompressor::Compare};
  std::vector<SNameEntry<ESplitterType>> mSplitterNames;
  std::vector<SNameEntry<EVideoType>> mVideoMaps;
  std::vector<SNameEntry<EAudioType>> mAudioMaps;
  std::vector<std::unique_ptr<CWmProfile>> mProfiles;
};
