/*
 * Gives a newly set video source the first DirectShow video device if it names none; a device
 * already chosen is kept.
 */
#include "mediaui/CVideoSourceMonitor.h"

#include "mediaruntime/CDirectShowSystem.h"

void CVideoSourceMonitor::SetVideoSource(CVideoSource* source) {
  mSource.Set(*this, source);
  FirstDevice();
}

void CVideoSourceMonitor::FirstDevice() {
  CVideoSource* source = mSource.Get();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (source && source->GetDevice().IsEmpty() && system && system->GetVideoDeviceCount() > 0)
    source->SetDevice(system->GetVideoDevice(0)->GetDeviceName());
}
