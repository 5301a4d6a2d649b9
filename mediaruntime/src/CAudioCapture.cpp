/*
 * Runs an audio capture device: binds it by friendly name, lists its input pins as named
 * connectors, enables the chosen one, and sets the mix level and the buffer count. Create takes
 * these steps in that order once the base has made the filter. The chosen connector is kept as a
 * name and looked up among the filter's pins at each use, not in the connector list. A missing
 * mixer or buffer interface is passed over, so Create still succeeds.
 */
#include "mediaruntime/CAudioCapture.h"

#include <algorithm>

#include "DeviceSearch.h"
#include "OfferedTypes.h"
#include "dshow/Devices.h"
#include "enginebase/UStringBuffer.h"

namespace {

constexpr LONG kCaptureBuffers = 3;
// Given to put_MixLevel in place of a level to ask for automatic gain.
constexpr double kAutomaticGain = -1.0;

std::string PinName(IPin* pin) {
  PIN_INFO info{};
  if (FAILED(pin->QueryPinInfo(&info))) return {};
  // QueryPinInfo adds a reference to the owning filter; without this release the filter would stay
  // alive.
  if (info.pFilter) info.pFilter->Release();
  return UStringBuffer::ToMultiByte(info.achName);
}

}  // namespace

CAudioCapture::CAudioCapture(CDirectShowGraph* graph, const char* name)
    : CCaptureFilter(graph, name, CLSID_AudioInputDeviceCategory) {}

CAudioCapture::~CAudioCapture() { CAudioCapture::Release(); }

void CAudioCapture::SetVolume(bool automaticGain, unsigned char volume) {
  if (automaticGain == mAutomaticGain && volume == mVolume) return;
  // The values are kept as well as applied, because Create applies them again to a newly made
  // filter.
  mAutomaticGain = automaticGain;
  mVolume = volume;
  AdjustVolume();
}

bool CAudioCapture::Create() {
  if (!CCaptureFilter::Create()) return false;
  PopulateAudioConnectors();
  ActivateAudioConnector();
  AdjustVolume();
  AdjustBuffer();
  return true;
}

void CAudioCapture::Release() {
  ClearAudioConnectors();
  CInputFilter::Release();
}

bool CAudioCapture::CreateHardwareFilterByCategory(REFCLSID category) {
  // A device without a friendly name never matches, whatever name is being looked for.
  mFilter = BindDevice(category, [this](const SDeviceNames& names) {
    return names.hasFriendlyName && SameName(mDeviceName, names.friendlyName.c_str());
  });
  return mFilter != nullptr;
}

void CAudioCapture::PopulateAudioConnectors() {
  ClearAudioConnectors();
  FindFirstPin(mFilter, [this](IPin* pin) {
    if (HasDirection(pin, true)) {
      auto connector = std::make_unique<CCaptureConnector>();
      connector->SetName(PinName(pin).c_str());
      AddAudioConnector(std::move(connector));
    }
    // Answering false for each pin keeps the search going to the last one, so the walk serves as a
    // loop and finds nothing to release.
    return false;
  });
}

void CAudioCapture::AddAudioConnector(std::unique_ptr<CCaptureConnector> connector) {
  if (connector) mConnectors.push_back(std::move(connector));
}

std::unique_ptr<CCaptureConnector> CAudioCapture::RemoveAudioConnector(const CCaptureConnector* connector) {
  const auto found = std::find_if(mConnectors.begin(), mConnectors.end(),
                                  [&](const auto& listed) { return listed.get() == connector; });
  if (found == mConnectors.end()) return nullptr;
  // Ownership is moved out before the erase, which would otherwise delete the connector the caller
  // is to receive.
  std::unique_ptr<CCaptureConnector> removed = std::move(*found);
  mConnectors.erase(found);
  return removed;
}

CCaptureConnector* CAudioCapture::GetAudioConnector(LONG index) const {
  return index >= 0 && index < GetAudioConnectorCount() ? mConnectors[static_cast<std::size_t>(index)].get()
                                                        : nullptr;
}

CCaptureConnector* CAudioCapture::FindAudioConnector(const char* name) const {
  for (const auto& connector : mConnectors)
    if (SameName(connector->GetName(), name)) return connector.get();
  return nullptr;
}

void CAudioCapture::ActivateAudioConnector() {
  TComRef<IPin> pin(GetActivePin());
  if (pin) ActivateInputPin(pin.Get());
}

// The pin comes with a reference that the caller must release; both callers hold it in a TComRef.
// Null when no connector name is set or no input pin bears it.
IPin* CAudioCapture::GetActivePin() const {
  if (mConnectorName.IsEmpty()) return nullptr;
  return FindFirstPin(mFilter, [this](IPin* pin) {
    return HasDirection(pin, true) && PinName(pin) == static_cast<const char*>(mConnectorName);
  });
}

void CAudioCapture::ActivateInputPin(IPin* pin) {
  if (TComRef<IAMAudioInputMixer> mixer = QueryRef<IAMAudioInputMixer>(pin, IID_IAMAudioInputMixer))
    mixer->put_Enable(TRUE);
}

void CAudioCapture::AdjustVolume() {
  TComRef<IPin> pin(GetActivePin());
  if (TComRef<IAMAudioInputMixer> mixer = QueryRef<IAMAudioInputMixer>(pin.Get(), IID_IAMAudioInputMixer))
    mixer->put_MixLevel(mAutomaticGain ? kAutomaticGain : mVolume * 0.01);
}

void CAudioCapture::AdjustBuffer() {
  // Only the count of three buffers is requested; -1 leaves size, alignment and prefix to the
  // filter. The suggestion has to come before the output pin is connected, hence its place in
  // Create.
  const ALLOCATOR_PROPERTIES wanted{kCaptureBuffers, -1, -1, -1};
  if (TComRef<IAMBufferNegotiation> buffers =
          QueryRef<IAMBufferNegotiation>(mOutputPin->GetPin(), IID_IAMBufferNegotiation))
    buffers->SuggestAllocatorProperties(&wanted);
}
