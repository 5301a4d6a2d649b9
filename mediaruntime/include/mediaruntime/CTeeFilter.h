#pragma once
// What the two tee wrappers share: the input, a preview and a capture branch found by their tags,
// and the capture pin's stream control, with which capture starts and stops while the preview
// runs on.
#include <memory>

#include "dshow/Writers.h"
#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CFilterPin.h"

class CTeeFilter : public CDirectShowFilter {
 public:
  ~CTeeFilter() override;

  // The stream control, the capture, preview and input pins, then the filter.
  void Release() override;
  CFilterPin* GetInputPin() const { return mInputPin.get(); }
  CFilterPin* GetPreviewPin() const { return mPreviewPin.get(); }
  CFilterPin* GetCapturePin() const { return mCapturePin.get(); }
  // No reference added; null before Create or when the capture pin has none.
  IAMStreamControl* GetStreamControl() const { return mStreamControl; }

 protected:
  // A tee of the class whose outputs are found by the two tags.
  CTeeFilter(CDirectShowGraph* graph, const char* name, REFCLSID classId, const char* previewTag,
             const char* captureTag);
  // Creates the filter and takes the capture pin's stream control. Without it the tee is
  // released and fails when `needed`, else it stays.
  bool CreateTee(bool needed);

  std::unique_ptr<CFilterPin> mInputPin;
  std::unique_ptr<CFilterPin> mPreviewPin;
  std::unique_ptr<CFilterPin> mCapturePin;
  IAMStreamControl* mStreamControl = nullptr;  // one reference
};
