#pragma once
// An installed audio compressor as the catalogue lists it: the formats it offers and the
// containers that take its output.
#include <memory>

#include "enginebase/CPointerList.h"
#include "mediaruntime/CAudioCompressorSetting.h"
#include "mediaruntime/TOwnedList.h"
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

class CAudioCompressor {
 public:
  CAudioCompressor();
  CAudioCompressor(const CAudioCompressor&) = delete;
  CAudioCompressor& operator=(const CAudioCompressor&) = delete;
  virtual ~CAudioCompressor();

  // The friendly name, and the moniker's display name.
  const CString& GetDisplayName() const { return mDisplayName; }
  void SetDisplayName(const char* name) { mDisplayName = name; }
  const CString& GetDeviceName() const { return mDeviceName; }
  void SetDeviceName(const char* name) { mDeviceName = name; }

  // Kept by bitrate, then sample rate, ascending, after the equal ones.
  void AddSetting(std::unique_ptr<CAudioCompressorSetting> setting) { mSettings.Add(std::move(setting)); }
  // Hands the setting back to the caller; null when it is not this compressor's.
  std::unique_ptr<CAudioCompressorSetting> RemoveSetting(const CAudioCompressorSetting* setting) {
    return mSettings.Remove(setting);
  }
  int GetSettingCount() const { return mSettings.GetCount(); }
  // Null outside the range.
  CAudioCompressorSetting* GetSetting(int index) const { return mSettings.GetAt(index); }

  // WAV, AVI, the MP3 file (kSplitterMpeg1) and Ogg are tracked; every other container answers
  // kMuxUnsupported and is not stored.
  EMuxSupport GetMuxSupport(ESplitterType type) const;
  void SetMuxSupport(EMuxSupport support, ESplitterType type);

  // Whether it leaves the sound uncompressed (PCM).
  bool GetUncompressed() const { return mUncompressed; }
  void SetUncompressed(bool uncompressed) { mUncompressed = uncompressed; }
  // Whether some format it offered had no average byte rate.
  bool GetHasBadSettings() const { return mHasBadSettings; }
  void SetHasBadSettings(bool bad) { mHasBadSettings = bad; }

  // Whether some setting has every given field.
  bool HasSetting(ULONG rate) const;
  bool HasSetting(ULONG rate, USHORT channels) const;
  bool HasSetting(ULONG rate, USHORT channels, USHORT bits) const;
  bool HasSetting(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate) const;
  // Whether some setting's rate is k times `rate` (k from 0 to 11) within 96000 Hz.
  bool HasCompatibleSetting(ULONG rate) const;
  // Appends the settings of the rate, channels and bits to `settings` (not owned by it); whether
  // the list holds any afterwards.
  bool CollectSettings(ULONG rate, USHORT channels, USHORT bits, CPointerList& settings) const;
  // The bitrate of those settings nearest `bitrate`, the lower on a tie; 0 when there are none.
  ULONG GetClosestBirate(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate) const;
  // The largest sample rate of the settings; 0 without settings.
  ULONG GetHighestSampleRate() const;

  // The list order: uncompressed ones first, then the names as CVideoCompressor::Compare.
  static int Compare(const void* existing, const void* added);

 private:
  // Whether some setting has the fields that are given (a negative one is not).
  bool HasMatching(LONGLONG rate, LONG channels, LONG bits, LONGLONG bitrate) const;

  TOwnedList<CAudioCompressorSetting> mSettings;
  CString mDisplayName;
  CString mDeviceName;
  EMuxSupport mWavSupport = kMuxUntested;
  EMuxSupport mAviSupport = kMuxUntested;
  EMuxSupport mMp3Support = kMuxUntested;
  EMuxSupport mOggSupport = kMuxUntested;
  bool mUncompressed = false;
  bool mHasBadSettings = false;
};
