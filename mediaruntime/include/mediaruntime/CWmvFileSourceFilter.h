#pragma once
// Sources that read a file themselves (IFileSourceFilter::Load) and deliver its video and audio
// on pins of their own: the Windows Media source (its pins by index: first and second output),
// the Windows Media ASF reader and the program's QuickTime source (their pins by type).
#include <memory>

#include "dshow/ClassIds.h"
#include "filters/QtFilters.h"
#include "mediaruntime/CFileSourceFilter.h"
#include "mediaruntime/CFilterPin.h"

class CWmvFileSourceFilter : public CFileSourceFilter {
 public:
  CWmvFileSourceFilter(CDirectShowGraph* graph, const char* name);
  ~CWmvFileSourceFilter() override;

  CFilterPin* GetVideoOutPin() const { return mVideoOutPin.get(); }
  CFilterPin* GetAudioOutPin() const { return mAudioOutPin.get(); }

  // Creates the filter by class id and loads the file into it; false, released, when either
  // fails.
  bool Create() override;
  // The loader, the two pins, then the output pin and the filter.
  void Release() override;

 protected:
  // The two pins found by their major types instead.
  void FindPinsByType();

  IFileSourceFilter* mLoader = nullptr;  // one reference
  std::unique_ptr<CFilterPin> mVideoOutPin;
  std::unique_ptr<CFilterPin> mAudioOutPin;
};

class CAsfReader : public CWmvFileSourceFilter {
 public:
  CAsfReader(CDirectShowGraph* graph, const char* name);
};

class CQuickTimeDecoder : public CWmvFileSourceFilter {
 public:
  CQuickTimeDecoder(CDirectShowGraph* graph, const char* name);
};
