/*
 * Creates the video test source and puts it in test mode 0. A filter without the settings
 * interface still counts as created; SetTestMode then answers false.
 */
#include "mediaruntime/TestSourceFilters.h"

CVideoTestFilter::CVideoTestFilter(CDirectShowGraph* graph, const char* name) : TSettingsSource(graph, name) {
  Describe(CLSID_VideoTestSource, EPromptKind::kNone);
}

bool CVideoTestFilter::Create() {
  if (!CDirectShowFilter::Create()) {
    Release();
    return false;
  }
  if (!mSettings) mFilter->QueryInterface(IID_IVideoTestSource, reinterpret_cast<void**>(&mSettings));
  SetTestMode(0);
  return true;
}

bool CVideoTestFilter::SetTestMode(int mode) { return mSettings && SUCCEEDED(mSettings->SetTestMode(mode)); }
