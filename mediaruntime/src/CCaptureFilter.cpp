/*
 * Finds a capture device of the given category by its display or device name, binds its filter and
 * adds it to the graph. It also compares line names without regard to case or to a prefix before a
 * backslash.
 */
#include "mediaruntime/CCaptureFilter.h"

#include <strings.h>

#include <string>

#include "RuntimeLog.h"

#include "DeviceSearch.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/CDirectShowGraph.h"

namespace {

// Names are compared in buffers of 1,024 bytes.
constexpr std::size_t kNameLimit = 1023;

std::string LinePart(const char* name) {
  std::string text(name ? name : "");
  text.resize(std::min(text.size(), kNameLimit));
  // Only the text after the first backslash counts, so "Card\Line In" and "line in" are the same
  // name to SameName.
  const std::size_t backslash = text.find('\\');
  return backslash == std::string::npos ? text : text.substr(backslash + 1);
}

}  // namespace

CCaptureFilter::CCaptureFilter(CDirectShowGraph* graph, const char* name, REFCLSID category)
    : CInputFilter(graph, name), mCategory(category) {}

bool CCaptureFilter::CreateHardwareFilter() {
  IGraphBuilder* builder = mGraph ? mGraph->GetGraph() : nullptr;
  // The filter must not exist yet: a call with one already bound releases it and fails.
  if (!mFilter && builder && CreateHardwareFilterByCategory(mCategory) &&
      Succeeds(builder->AddFilter(mFilter, UStringBuffer::ToWide(mName)), "Create", "\"" + mName + "\" into the graph"))
    return true;
  Release();
  return false;
}

bool CCaptureFilter::CreateHardwareFilterByCategory(REFCLSID category) {
  mFilter = BindByNames(category, mDisplayName, mDeviceName);
  return mFilter != nullptr;
}

bool CCaptureFilter::SameName(const char* a, const char* b) {
  return strcasecmp(LinePart(a).c_str(), LinePart(b).c_str()) == 0;
}
