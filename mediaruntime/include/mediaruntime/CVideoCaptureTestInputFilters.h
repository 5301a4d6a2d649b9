#pragma once
// The video capture probe's set: one capture device by its names, created to find out whether it
// delivers a stream and whether it offers DV tape control. It hands out no pins.
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CVideoCapture.h"
#include "mfc/CString.h"

class CVideoCaptureTestInputFilters : public CDirectShowInputFilters {
 public:
  explicit CVideoCaptureTestInputFilters(CDirectShowGraph* graph);
  ~CVideoCaptureTestInputFilters() override;

  // The friendly name and the moniker's display name of the device; taken by CreateWrappers.
  void SetDisplayName(const char* name) { mDisplayName = name; }
  void SetDeviceName(const char* name) { mDeviceName = name; }

  // Hands the capture wrapper the names.
  bool CreateWrappers() override;
  // Creates the device and reads its two flags; false when it cannot be created.
  bool CreateFilters() override;
  void Release() override { mCapture.Release(); }
  // Nothing inside the set to connect.
  bool ConnectFilters() override { return true; }

  // What the last CreateFilters found.
  bool GetHasStream() const { return mHasStream; }
  bool GetIsDv() const { return mIsDv; }

 private:
  CVideoCapture mCapture;
  CString mDisplayName;
  CString mDeviceName;
  bool mHasStream = false;
  bool mIsDv = false;
};
