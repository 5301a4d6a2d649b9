/*
 * Turns a pin into quoted filter and pin names for the log, such as "Video Scaler" "Output", with
 * "(no filter)" in place of a filter name it cannot get.
 */
#include "RuntimeLog.h"

#include "dshow/Graph.h"
#include "enginebase/UStringBuffer.h"

std::string DescribePin(IPin* pin) {
  PIN_INFO info{};
  if (!pin || FAILED(pin->QueryPinInfo(&info))) return "(none)";
  info.achName[MAX_PIN_NAME - 1] = 0;
  std::string filter = "(no filter)";
  if (info.pFilter) {
    FILTER_INFO filterInfo{};
    if (SUCCEEDED(info.pFilter->QueryFilterInfo(&filterInfo))) {
      filterInfo.achName[MAX_FILTER_NAME - 1] = 0;
      filter = UStringBuffer::ToMultiByte(filterInfo.achName);
      // QueryFilterInfo adds a reference to the graph, which must be given back.
      if (filterInfo.pGraph) filterInfo.pGraph->Release();
    }
    info.pFilter->Release();
  }
  return "\"" + filter + "\" \"" + UStringBuffer::ToMultiByte(info.achName) + "\"";
}
