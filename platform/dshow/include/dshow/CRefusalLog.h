#pragma once
// A layer's refusal log: one line on standard error for each call the layer refuses, saying which
// call, why and the code it answered ("dshow: RemoveFilter: the graph is not stopped:
// VFW_E_NOT_STOPPED"), so that a conversion that will not build or a run that aborts can be
// diagnosed. Each layer has one, switched on by its own environment variable (LX_DSHOW_LOG for the
// runtime, LX_DSHOWBASE_LOG for the base classes; any value but "" or "0"), looked at on each
// refusal.
#include <string>

#include "dshow/Types.h"

class CRefusalLog {
 public:
  constexpr CRefusalLog(const char* layer, const char* variable) : mLayer(layer), mVariable(variable) {}

  // Logs the refusal when the log is on; answers `hr`, so a refusal reads
  // `return log.Refuse(VFW_E_NOT_STOPPED, "RemoveFilter", "the graph is not stopped");`.
  HRESULT Refuse(HRESULT hr, const char* call, const char* why) const;
  bool Enabled() const;

  // The code's name ("VFW_E_NOT_STOPPED"), or its hexadecimal value for one without a name here.
  static std::string ResultName(HRESULT hr);

 private:
  const char* const mLayer;
  const char* const mVariable;
};
