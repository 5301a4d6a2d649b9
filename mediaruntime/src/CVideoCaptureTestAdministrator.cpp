/*
 * Probes the video capture devices one after another with a single input set and keeps a result
 * record for each one that can be created. Run drives the work: it clears the old results, builds
 * a fresh graph and input set, hands each device with a friendly name to ProbeDevice and releases
 * the graph again.
 */
#include "mediaruntime/CVideoCaptureTestAdministrator.h"

#include "DeviceSearch.h"
#include "dshow/Devices.h"
#include "mediaruntime/CVideoCaptureTestInputFilters.h"

CVideoCaptureTestAdministrator::CVideoCaptureTestAdministrator() = default;

CVideoCaptureTestAdministrator::~CVideoCaptureTestAdministrator() = default;

bool CVideoCaptureTestAdministrator::CreateInputFilters() {
  SetInputFilters(std::make_unique<CVideoCaptureTestInputFilters>(GetGraph()));
  return true;
}

void CVideoCaptureTestAdministrator::Run() {
  mResults.Clear();
  Release();
  if (CreateGraph() && CreateInputFilters()) {
    ForEachDevice(CLSID_VideoInputDeviceCategory, [&](IMoniker*, const SDeviceNames& names) {
      if (names.hasFriendlyName && !names.friendlyName.empty())
        ProbeDevice(names.friendlyName.c_str(), names.displayName.c_str());
      return true;
    });
  }
  Release();
}

void CVideoCaptureTestAdministrator::ProbeDevice(const char* friendlyName, const char* deviceName) {
  // The static_cast holds because CreateInputFilters installs this very type.
  auto* inputSet = static_cast<CVideoCaptureTestInputFilters*>(GetInputFilters());
  inputSet->SetDisplayName(friendlyName);
  inputSet->SetDeviceName(deviceName);
  if (inputSet->Create()) {
    auto device = std::make_unique<CVideoCaptureDevice>();
    device->SetDeviceName(deviceName);
    device->SetDisplayName(friendlyName);
    device->SetHasStream(inputSet->GetHasStream());
    device->SetIsDv(inputSet->GetIsDv());
    mResults.Add(std::move(device));
  }
  // Released after a failure as well, so that the next device starts without the filters of this
  // one.
  inputSet->Release();
}

