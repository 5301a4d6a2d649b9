#pragma once
// An installed video compressor as the catalogue lists it, with what the probe found out.
#include "mediaruntime/CMediaCatalogue.h"
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

class CVideoCompressor : public CCatalogueCompressor {
 public:
  // The friendly name, and the moniker's display name.
  const CString& GetDisplayName() const { return mDisplayName; }
  void SetDisplayName(const char* name) { mDisplayName = name; }
  const CString& GetDeviceName() const { return mDeviceName; }
  void SetDeviceName(const char* name) { mDeviceName = name; }
  // The granularity of the frame sizes it takes; 0 when none was found.
  USHORT GetBlockSize() const override { return mBlockSize; }
  void SetBlockSize(USHORT blockSize) { mBlockSize = blockSize; }
  // The fixed frame sizes it takes, one bit each.
  ULONG GetFixedSizes() const { return mFixedSizes; }
  void SetFixedSizes(ULONG fixedSizes) { mFixedSizes = fixedSizes; }
  // Whether it produces DV.
  bool GetIsDv() const override { return mIsDv; }
  void SetIsDv(bool isDv) { mIsDv = isDv; }
  // Only AVI is tracked: every other container answers kMuxUnsupported and is not stored.
  EMuxSupport GetMuxSupport(ESplitterType type) const;
  void SetMuxSupport(EMuxSupport support, ESplitterType type);

  // The list order: the names byte-wise, an equal name counting as greater (the newer first).
  static int Compare(const void* existing, const void* added);
  // Names byte-wise, never equal: 1 when `existing` is not below `added`, else -1.
  static int CompareNames(const char* existing, const char* added);

 private:
  CString mDisplayName;
  CString mDeviceName;
  USHORT mBlockSize = 0;
  ULONG mFixedSizes = 0;
  bool mIsDv = false;
  EMuxSupport mAviSupport = kMuxUntested;
};
