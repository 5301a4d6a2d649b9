#pragma once
// A video capture device: its video pin, and for a DV camcorder the pin of the interleaved
// stream and the tape transport.
#include <memory>

#include "mediaruntime/CCaptureFilter.h"
#include "mediaruntime/CDvCaptureHelper.h"
#include "mediaruntime/CFilterPin.h"

class CVideoCapture : public CCaptureFilter {
 public:
  CVideoCapture(CDirectShowGraph* graph, const char* name);
  ~CVideoCapture() override;

  // Binds the device and its stream output pin.
  bool Create() override;
  // The transport, the stream pin, then the output pin and the filter.
  void Release() override;
  // The first output pin that offers no video: where a camcorder delivers its DV stream.
  void FindStreamOutput();
  CFilterPin* GetStreamOutputPin() const { return mStreamOutPin.get(); }
  // Made on first use; owned.
  CDvCaptureHelper* GetDvHelper();

 private:
  std::unique_ptr<CFilterPin> mStreamOutPin;
  std::unique_ptr<CDvCaptureHelper> mDvHelper;
};
