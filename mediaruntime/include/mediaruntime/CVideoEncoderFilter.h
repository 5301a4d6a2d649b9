#pragma once
// Base of the video encoder wrappers: "Video In" and "Video Out" (any type), the frame rate and
// quality given to the codec, and the codec's own dialogs and settings blob.
#include "dshow/Codecs.h"
#include "enginebase/CHandle.h"
#include "mediaruntime/CProcessingFilter.h"
#include "win32/Window.h"

class CVideoEncoderFilter : public CProcessingFilter {
 public:
  CVideoEncoderFilter(CDirectShowGraph* graph, const char* name);
  ~CVideoEncoderFilter() override;

  // The filter runs without a reference clock; the quality goes to the output pin's
  // IAMVideoCompression when it has one. Only a failed creation answers false.
  bool Create() override;
  // The codec interfaces, then the pins and the filter.
  void Release() override;
  // Whether the codec is a DV encoder; not here.
  virtual bool IsDv() { return false; }

  // Read by subclasses that choose their codec's standard by it; 30 by default.
  void SetFrameRate(double frameRate) { mFrameRate = frameRate; }
  // 0 to 100 (more is taken as 100); 50 by default. Applied by Create.
  void SetQuality(unsigned char quality);
  double GetFrameRate() const { return mFrameRate; }
  unsigned char GetQuality() const { return mQuality; }

  // Whether the codec has the dialog (its query answers S_OK); false without dialogs.
  bool HasAboutDialog();
  bool HasSettingDialog();
  // Shows the codec's modal dialog over the window; true when it was shown.
  bool PromptAboutDialog(HWND parent);
  bool PromptSettingDialog(HWND parent);
  // The codec's opaque settings, to keep and give back later; false (handle untouched) when the
  // codec has no dialogs or cannot tell the size.
  bool GetData(CHandle* data);
  bool SetData(CHandle* data);

 protected:
  // Takes the codec's dialogs and its output pin's compression settings, and gives it the quality.
  void TakeCodecInterfaces();

  double mFrameRate = 30.0;
  unsigned char mQuality = 50;
  IAMVfwCompressDialogs* mCompressDialogs = nullptr;  // one reference each, taken by Create
  IAMVideoCompression* mVideoCompression = nullptr;

 private:
  bool Dialog(int request, HWND parent);
};
