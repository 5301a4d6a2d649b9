#pragma once
// The test sources of the codec probes: a tone, and pictures in one of two test modes.
#include "dshow/ClassIds.h"
#include "dshow/Sources.h"
#include "mediaruntime/TFixedFilter.h"
#include "mediaruntime/TSettingsSource.h"

class CAudioTestFilter : public TFixedFilter<CInputFilter, CLSID_AudioTestSource, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};

class CVideoTestFilter : public TSettingsSource<IVideoTestSource, IID_IVideoTestSource> {
 public:
  CVideoTestFilter(CDirectShowGraph* graph, const char* name);

  // Creates the source in test mode 0; true also when it has no IVideoTestSource.
  bool Create() override;
  // Switches the created source's mode; false before Create or without the interface.
  bool SetTestMode(int mode);
};
