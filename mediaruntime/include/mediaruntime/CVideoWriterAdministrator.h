#pragma once
// The writer of every task that writes a video file: to the audio writer's settings it adds the
// video compressor, the output size, frame rate, aspect ratios, scaling and quality, and writes
// through the video set of the container: AVI (compressors, "Avi Mux", "File Writer") or Windows
// Media ("WMV Writer" by the profile).
//
// Subclass guide: ConfigOutputFilters hands the set every setting, in a fixed order, after the
// set is made and before it is created; a subclass adds its own after calling this one.
#include "enginebase/TVideoScaling.h"
#include "mediaruntime/CAudioWriterAdministrator.h"

class CVideoOutputFilters;

class CVideoWriterAdministrator : public CAudioWriterAdministrator {
 public:
  CVideoWriterAdministrator() = default;

  // Each stores its value only.
  void SetVideoCodecDisplayName(const char* name) { mVideoCodecDisplayName = name; }
  void SetUseInputSize(bool useInputSize) { mUseInputSize = useInputSize; }
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  void SetUseInputFrameRate(bool useInputFrameRate) { mUseInputFrameRate = useInputFrameRate; }
  void SetFrameRate(double rate) { mFrameRate = rate; }
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mScaling = scaling; }
  void SetQuality(unsigned char quality) { mQuality = quality; }

  const CString& GetVideoCodecDisplayName() const { return mVideoCodecDisplayName; }
  bool GetUseInputSize() const { return mUseInputSize; }
  USHORT GetWidth() const { return mWidth; }
  USHORT GetHeight() const { return mHeight; }
  bool GetUseInputFrameRate() const { return mUseInputFrameRate; }
  double GetFrameRate() const { return mFrameRate; }
  double GetInputAspectRatio() const { return mInputAspectRatio; }
  double GetOutputAspectRatio() const { return mOutputAspectRatio; }
  TVideoScaling GetScaling() const { return mScaling; }
  unsigned char GetQuality() const { return mQuality; }

  // Makes the output file's folders, the set of the container (1 AVI with the compressor names
  // and the quality, 4 Windows Media), ConfigOutputFilters, and creates the set. False without a
  // dialog when the folders cannot be made or the container is neither.
  bool CreateOutputFilters() override;
  // As the audio writer's, with the Windows Media wording that names a non-standard size.
  void PromptPlayFailure() override;
  // The file, the audio format, the size, rate, aspect and scaling, has-audio and the profile.
  virtual void ConfigOutputFilters();

 protected:
  // The output set as the video sets share it; null without one.
  CVideoOutputFilters* GetVideoOutputFilters() const;

 private:
  CString mVideoCodecDisplayName;
  bool mUseInputSize = false;
  USHORT mWidth = 0;
  USHORT mHeight = 0;
  bool mUseInputFrameRate = false;
  double mFrameRate = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  TVideoScaling mScaling = kScaleToFit;
  unsigned char mQuality = 50;
};
