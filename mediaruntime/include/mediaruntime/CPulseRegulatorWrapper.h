#pragma once
// The program's pulse regulator ("Pulse Regulator"): re-times video onto a constant frame rate.
#include "filters/PulseFilters.h"
#include "mediaruntime/RendererWrappers.h"

class CPulseRegulatorWrapper
    : public TFixedFilter<CVideoProcessingFilter, CLSID_PulseRegulatorFilter, EPromptKind::kReinstall> {
 public:
  using TFixedFilter::TFixedFilter;
  ~CPulseRegulatorWrapper() override;

  // Frames per second; 0 (the default) takes the upstream rate. Reaches the filter at Create.
  void SetFrameRate(double rate) { mFrameRate = rate; }

  // Creates the filter and gives it the rate and the regulation; false, the filter kept, when
  // it has no IPulseRegulator.
  bool Create() override;
  // The regulator interface, then the pins and the filter.
  void Release() override;

 private:
  IPulseRegulator* mRegulator = nullptr;  // one reference
  double mFrameRate = 0;
  bool mRegulate = true;
};
