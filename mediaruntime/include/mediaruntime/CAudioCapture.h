#pragma once
// A sound card's input: its lines (input pins), the one to record from, the recording level and
// three capture buffers.
#include <memory>
#include <vector>

#include "mediaruntime/CCaptureConnector.h"
#include "mediaruntime/CCaptureFilter.h"

class CAudioCapture : public CCaptureFilter {
 public:
  CAudioCapture(CDirectShowGraph* graph, const char* name);
  ~CAudioCapture() override;

  // The line to record from; empty leaves the lines as they are.
  void SetAudioConnector(const char* name) { mConnectorName = name; }
  // Automatic gain (on by default) or the level in percent (50); applied at once when changed.
  void SetVolume(bool automaticGain, unsigned char volume);

  // Binds the device (its friendly name the same line as the device name), lists its lines,
  // enables the chosen line at its level and asks for 3 buffers.
  bool Create() override;
  // The lines, then the output pin and the filter.
  void Release() override;
  // The device whose friendly name is the same line as the device name (SameName).
  bool CreateHardwareFilterByCategory(REFCLSID category) override;

  // The input pins of the filter as new lines.
  void PopulateAudioConnectors();
  void ClearAudioConnectors() { mConnectors.clear(); }
  // Takes ownership.
  void AddAudioConnector(std::unique_ptr<CCaptureConnector> connector);
  // Hands the line to the caller; null when it is not listed.
  std::unique_ptr<CCaptureConnector> RemoveAudioConnector(const CCaptureConnector* connector);
  LONG GetAudioConnectorCount() const { return static_cast<LONG>(mConnectors.size()); }
  CCaptureConnector* GetAudioConnector(LONG index) const;
  // The first line that is the same by SameName; null when none.
  CCaptureConnector* FindAudioConnector(const char* name) const;

  // Enables the chosen line's input pin.
  void ActivateAudioConnector();
  // The input pin named exactly as the chosen line (a reference the caller releases); null for
  // an empty name or none.
  IPin* GetActivePin() const;
  void ActivateInputPin(IPin* pin);
  // The chosen line's mix level: -1 (automatic gain) or the volume as a fraction.
  void AdjustVolume();
  // Asks the output pin for 3 buffers, the rest left to it.
  void AdjustBuffer();

 private:
  CString mConnectorName;
  std::vector<std::unique_ptr<CCaptureConnector>> mConnectors;
  bool mAutomaticGain = true;
  unsigned char mVolume = 50;
};
