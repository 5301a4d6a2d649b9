#pragma once
// The sound capture filter of the devices ALSA lists ("Audio Capture"): an output pin, "Capture",
// offering PCM at the usual rates, and one input pin per input line of the device, each with
// IAMAudioInputMixer. A line of a sound card is its capture control in the card's mixer; a
// device without one (a defined PCM, a sound server) has the one line "Capture", whose level is
// applied to the samples. The device is the "DevicePath" of the property bag its moniker loads.
//
// The pin streams from pause until stop on the source's worker, stamped by the samples counted
// from the start. A device that gives samples faster than they play (a file or a null device)
// is held to the wall clock, so a recording lasts as long as the user recorded.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "com/PropertyBag.h"
#include "dshow/Devices.h"
#include "dshowbase/CSource.h"

class CAudioLinePin;
class CAlsaMixerLines;

class CAlsaCaptureFilter : public CSource, public IPersistPropertyBag {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CAlsaCaptureFilter() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // The output pin, then the lines.
  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  // Takes the device from "DevicePath" and lists its lines; E_INVALIDARG without one.
  HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) override;

  const std::string& Device() const { return mDevice; }
  // The factor the samples are scaled by: the software line's level, 1 with a mixer.
  double SoftwareLevel() const { return mSoftwareLevel; }
  // From a line pin: enable it (the card's capture source) and set its level.
  HRESULT EnableLine(const std::string& line);
  HRESULT SetLineLevel(const std::string& line, double level);

 private:
  CAlsaCaptureFilter(LPUNKNOWN outer, HRESULT* phr);
  void MakeLines(const std::vector<std::string>& names);

  std::string mDevice;
  std::unique_ptr<CAlsaMixerLines> mMixer;  // null: the software line
  std::vector<std::unique_ptr<CAudioLinePin>> mLines;
  std::atomic<double> mSoftwareLevel{1.0};
};
