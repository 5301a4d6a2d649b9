/*
 * Fills in defaults for an audio source: the first capture device when none is named, and a
 * microphone connector when the device changes. Binding a source tries the device default at once,
 * while the connector follows when the source reports a device change.
 */
#include "mediaui/CAudioSourceMonitor.h"

#include "mediaruntime/CDirectShowSystem.h"

bool CAudioSourceMonitor::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (mSource.IsSentBy(sender) && code == kAudioSourceDeviceCode) {
    SideEffectDeviceChanged();
    return true;
  }
  return CModelMonitor::Respond(code, sender, value1, value2);
}

void CAudioSourceMonitor::SetAudioSource(CAudioSource* source) {
  mSource.Set(*this, source);
  FirstDevice();
}

void CAudioSourceMonitor::FirstDevice() {
  CAudioSource* source = mSource.Get();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  // A name already present is kept, even if no such device is attached.
  if (source && source->GetDevice().IsEmpty() && system && system->GetAudioDeviceCount() > 0)
    source->SetDevice(system->GetAudioDevice(0)->GetDeviceName());
}

namespace {

bool NamesAMicrophone(const CString& name) {
  const std::string text = static_cast<const char*>(name);
  // Matches "Microphone" and "Front mic", but not "MIC".
  return text.find("Mic") != std::string::npos || text.find("mic") != std::string::npos;
}

}  // namespace

void CAudioSourceMonitor::SideEffectDeviceChanged() {
  CAudioSource* source = mSource.Get();
  CAudioCaptureDevice* device = source ? CDirectShowSystem::GetAudioDeviceByName(source->GetDevice()) : nullptr;
  if (!device) return;
  CString microphone;
  device->Select();
  for (LONG i = 0; i < device->GetAudioConnectorCount(); ++i)
    if (NamesAMicrophone(device->GetAudioConnector(i)->GetName())) {
      microphone = device->GetAudioConnector(i)->GetName();
      // Leaves only the loop, so Deselect still runs. The first match wins.
      break;
    }
  device->Deselect();
  // Without a match the name is still empty, which clears the connector of the previous device.
  source->SetConnector(microphone);
}
