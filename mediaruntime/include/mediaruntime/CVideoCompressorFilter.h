#pragma once
// An installed video codec, found by its friendly name among the video compressors, given the
// quality and, when it is the DV encoder, the DV standard that the frame rate implies.
#include "dshow/Codecs.h"
#include "mediaruntime/CVideoEncoderFilter.h"

class CVideoCompressorFilter : public CVideoEncoderFilter {
 public:
  CVideoCompressorFilter(CDirectShowGraph* graph, const char* name);
  ~CVideoCompressorFilter() override;

  // The friendly name to look for, exactly; the moniker's display name too when not empty.
  void SetFriendlyName(const char* name) { mFriendlyName = name; }
  void SetDisplayName(const char* name) { mDisplayName = name; }
  const CString& GetFriendlyName() const { return mFriendlyName; }

  // Binds the first compressor with the names, takes its dialogs and quality settings, adds it
  // to the graph and sets a DV encoder to NTSC (27.5 frames per second or more) or PAL. False,
  // released, when none matches or a filter is held already; no prompt. The reference clock is
  // left as it is.
  bool Create() override;
  // The DV encoder interface, then the codec interfaces, pins and filter.
  void Release() override;
  // Once created, whether the codec is a DV encoder; before, what the catalogue knows of it.
  bool IsDv() override;

 private:
  CString mFriendlyName;
  CString mDisplayName;
  IDVEnc* mDvEncoder = nullptr;  // one reference
};
