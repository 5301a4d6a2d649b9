#pragma once
// A capture device the catalogue lists. Selecting it builds a private graph with its capture
// filter, which is what makes the device's own details (an audio card's lines) readable.
#include <memory>

#include "mediaruntime/CCaptureConnector.h"
#include "mfc/CString.h"

class CCaptureFilter;
class CAudioCapture;
class CDirectShowGraph;

// What the two names hold differs by kind: an audio capture device's device name is its friendly
// name and its display name the moniker's; a video capture device has them the other way round.
class CCaptureDevice {
 public:
  CCaptureDevice();
  CCaptureDevice(const CCaptureDevice&) = delete;
  CCaptureDevice& operator=(const CCaptureDevice&) = delete;
  // Deselects.
  virtual ~CCaptureDevice();

  const CString& GetDeviceName() const { return mDeviceName; }
  const CString& GetDisplayName() const { return mDisplayName; }
  void SetDeviceName(const char* name) { mDeviceName = name; }
  void SetDisplayName(const char* name) { mDisplayName = name; }

  // Nothing when selected already. Otherwise makes the private graph and, once it is created,
  // the capture filter (CreateCaptureFilter) named by the display name; whether that filter was
  // created.
  bool Select();
  // The capture filter goes, then the private graph.
  void Deselect();
  // The capture filter of this kind on the private graph, not yet created; the base has none.
  virtual std::unique_ptr<CCaptureFilter> CreateCaptureFilter();

 protected:
  CDirectShowGraph* GetPrivateGraph() const { return mGraph.get(); }
  CCaptureFilter* GetCaptureFilter() const { return mCaptureFilter.get(); }

 private:
  CString mDeviceName;
  CString mDisplayName;
  std::unique_ptr<CDirectShowGraph> mGraph;
  std::unique_ptr<CCaptureFilter> mCaptureFilter;
};

class CVideoCaptureDevice : public CCaptureDevice {
 public:
  // Whether the capture filter has a connectable stream output.
  bool GetHasStream() const { return mHasStream; }
  void SetHasStream(bool hasStream) { mHasStream = hasStream; }
  // Whether the capture filter offers tape transport control (a DV camcorder).
  bool GetIsDv() const { return mIsDv; }
  void SetIsDv(bool isDv) { mIsDv = isDv; }

 private:
  bool mHasStream = false;
  bool mIsDv = false;
};

class CAudioCaptureDevice : public CCaptureDevice {
 public:
  // An audio capture filter named "Audio Capture".
  std::unique_ptr<CCaptureFilter> CreateCaptureFilter() override;

  // The selected device's input lines; 0 or null when it is not selected.
  LONG GetAudioConnectorCount() const;
  CCaptureConnector* GetAudioConnector(LONG index) const;
  // The first line of the same name (CCaptureFilter::SameName).
  CCaptureConnector* FindAudioConnector(const char* name) const;

 private:
  CAudioCapture* GetAudioCapture() const;
};
