#pragma once
// A Windows Media profile the catalogue lists: the runtime's profile with its format version and
// what its streams hold, read once at construction.
#include <memory>

#include "mediaruntime/CMediaCatalogue.h"
#include "mfc/CString.h"
#include "wmformat/WmFormat.h"

class CWmProfile : public CCatalogueProfile {
 public:
  // Takes over the profile's reference and adds one to the manager (either may be null); reads
  // the profile's name, stream kinds and bitrate. `version`: 4, 7, 8, 9, or 0 when unknown.
  CWmProfile(IWMProfileManager* manager, IWMProfile* profile, USHORT version);
  CWmProfile(const CWmProfile&) = delete;
  CWmProfile& operator=(const CWmProfile&) = delete;
  ~CWmProfile() override;

  IWMProfile* GetProfile() const override { return mProfile; }
  USHORT GetVersion() const { return mVersion; }
  const CString& GetName() const { return mName; }
  // The sum of the streams' bitrates, bits per second.
  ULONG GetBitrate() const { return mBitrate; }
  bool HasAudio() const { return mHasAudio; }
  bool HasVideo() const { return mHasVideo; }

  // Reads the name, the stream kinds and the bitrate from the profile again.
  void GetProfileInfo();
  // A copy through the profile's text, of the same manager and version; null when that fails.
  std::unique_ptr<CWmProfile> Clone() const;
  // Removes every stream that is not video (one whose type cannot be read stays). The name,
  // flags and bitrate are left as they were read.
  void MakeVideoOnly();
  // Clone, then MakeVideoOnly on the copy: it still reports this profile's flags and bitrate.
  std::unique_ptr<CCatalogueProfile> CloneVideoOnly() const override;
  // Writes the profile's text as "<name>.prx" (the name made one safe file name) into the
  // per-user profile folder, made when missing; an existing file is replaced only by a whole
  // one. Nothing when the profile cannot be saved or the file written.
  void Dump() const;

  // The folders of the custom profiles: the application's (read-only) and the per-user one,
  // where Dump writes. Each ends in '/'.
  static CString GetApplicationProfileFolder();
  static CString GetUserProfileFolder();

  // The name as one file name: no folder separators or control characters, no leading dot, not
  // empty, at most 200 bytes.
  static CString SafeFileName(const char* name);

 private:
  // The profile's text with its terminating zero; empty when it cannot be saved.
  std::u16string SaveText() const;

  IWMProfileManager* mManager;  // one reference
  IWMProfile* mProfile;         // one reference
  USHORT mVersion;
  CString mName;
  bool mHasAudio = false;
  bool mHasVideo = false;
  ULONG mBitrate = 0;
};
