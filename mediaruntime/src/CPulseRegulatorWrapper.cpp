/*
 * Wraps a filter that regulates the frame rate of a stream.
 */
#include "mediaruntime/CPulseRegulatorWrapper.h"

#include "mediaruntime/TComRef.h"

CPulseRegulatorWrapper::~CPulseRegulatorWrapper() { CPulseRegulatorWrapper::Release(); }

bool CPulseRegulatorWrapper::Create() {
  if (!CDirectShowFilter::Create()) return false;
  if (!mRegulator) mFilter->QueryInterface(IID_IPulseRegulator, reinterpret_cast<void**>(&mRegulator));
  // Without the interface the rate could not be set, so creation fails.
  if (!mRegulator) return false;
  mRegulator->SetFrameRate(mFrameRate);
  mRegulator->SetRegulate(mRegulate);
  return true;
}

void CPulseRegulatorWrapper::Release() {
  // The interface is given up before the filter that provided it.
  ReleaseRef(mRegulator);
  CProcessingFilter::Release();
}
