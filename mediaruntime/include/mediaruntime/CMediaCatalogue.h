#pragma once
// The lookups of the system catalogue (its installed compressors and Windows Media profiles)
// that the wrappers make. The catalogue implements them and puts itself in place while it lives;
// until then every lookup finds nothing.
#include <memory>

#include "win32/Types.h"

struct IWMProfile;

// A Windows Media profile the catalogue lists.
class CCatalogueProfile {
 public:
  virtual ~CCatalogueProfile() = default;
  // The runtime's profile; no reference added.
  virtual IWMProfile* GetProfile() const = 0;
  // A copy without the streams that are not video, owned by the caller; null when it fails.
  virtual std::unique_ptr<CCatalogueProfile> CloneVideoOnly() const = 0;
};

// An installed video compressor as the catalogue's probe found it.
class CCatalogueCompressor {
 public:
  virtual ~CCatalogueCompressor() = default;
  virtual bool GetIsDv() const = 0;
  // The granularity of the frame sizes it takes.
  virtual USHORT GetBlockSize() const = 0;
};

class CMediaCatalogue {
 public:
  virtual ~CMediaCatalogue() = default;

  // The catalogue in place, or null. UI thread only, like the wrappers.
  static CMediaCatalogue* Get();
  // Puts the catalogue in place (null: none) and answers the one before; not owned.
  static CMediaCatalogue* Set(CMediaCatalogue* catalogue);

  // Results stay owned by the catalogue; null when none qualifies.
  // Of the profiles of `version` (0: every version) with that video and audio presence, the one
  // whose bitrate is nearest `bitrate`, the first listed on a tie.
  virtual CCatalogueProfile* FindCloseMatch(USHORT version, ULONG bitrate, bool video, bool audio) = 0;
  // The first profile of the name (case-sensitive) and version; version 0 takes any.
  virtual CCatalogueProfile* GetProfile(USHORT version, const char* name) = 0;
  // The last listed compressor of the friendly name (case-sensitive).
  virtual CCatalogueCompressor* FindVideoCompressor(const char* name) = 0;
};
