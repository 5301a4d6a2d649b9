#pragma once
// The writer of every task that writes a video file: to the audio writer's settings it adds the
// video compressor, the output size, frame rate, aspect ratios, scaling and quality, and writes
// through the video set of the container: AVI (compressors, "Avi Mux", "File Writer") or Windows
// Media ("WMV Writer" by the profile).
//
// Subclass guide: ConfigOutputFilters hands the set every setting after the set is made and
// before it is created; a subclass that hands another picture or has-audio calls
// HandOutputSettings with them instead of this one, so that nothing is handed twice.
#include "mediaruntime/CAudioWriterAdministrator.h"
#include "mediaruntime/SVideoOutputSettings.h"

class CVideoOutputFilters;

class CVideoWriterAdministrator : public CAudioWriterAdministrator {
 public:
  CVideoWriterAdministrator() = default;

  // Each stores its value only; the picture's go into the settings the output set gets whole.
  virtual void SetVideoCodecDisplayName(const char* name) { mVideoCodecDisplayName = name; }
  virtual void SetUseInputSize(bool useInputSize) { mVideo.useInputSize = useInputSize; }
  virtual void SetWidth(USHORT width) { mVideo.width = width; }
  virtual void SetHeight(USHORT height) { mVideo.height = height; }
  virtual void SetUseInputFrameRate(bool useInputFrameRate) { mVideo.useInputFrameRate = useInputFrameRate; }
  virtual void SetFrameRate(double rate) { mVideo.frameRate = rate; }
  virtual void SetInputAspectRatio(double ratio) { mVideo.inputAspectRatio = ratio; }
  virtual void SetOutputAspectRatio(double ratio) { mVideo.outputAspectRatio = ratio; }
  virtual void SetScaling(TVideoScaling scaling) { mVideo.scaling = scaling; }
  virtual void SetQuality(unsigned char quality) { mVideo.quality = quality; }

  const CString& GetVideoCodecDisplayName() const { return mVideoCodecDisplayName; }
  const SVideoOutputSettings& GetVideoSettings() const { return mVideo; }
  bool GetUseInputSize() const { return mVideo.useInputSize; }
  USHORT GetWidth() const { return mVideo.width; }
  USHORT GetHeight() const { return mVideo.height; }
  bool GetUseInputFrameRate() const { return mVideo.useInputFrameRate; }
  double GetFrameRate() const { return mVideo.frameRate; }
  double GetInputAspectRatio() const { return mVideo.inputAspectRatio; }
  double GetOutputAspectRatio() const { return mVideo.outputAspectRatio; }
  TVideoScaling GetScaling() const { return mVideo.scaling; }
  unsigned char GetQuality() const { return mVideo.quality; }

  // Makes the output file's folders, the set of the container (1 AVI with the compressor names,
  // 4 Windows Media), ConfigOutputFilters, and creates the set. False without a
  // dialog when the folders cannot be made or the container is neither; false with an error box
  // when an AVI file with sound has no audio compressor named.
  bool CreateOutputFilters() override;
  // As the audio writer's, with the Windows Media wording that names a non-standard size.
  void PromptPlayFailure() override;
  // HandOutputSettings with the writer's own picture and has-audio.
  virtual void ConfigOutputFilters();

 protected:
  // The output set as the video sets share it; null without one.
  CVideoOutputFilters* GetVideoOutputFilters() const;
  // Hands the video set, once each, the file, the sound, the picture, has-audio and the profile.
  void HandOutputSettings(const SVideoOutputSettings& video, bool hasAudio);
  // An AVI set that gets sound.
  bool NeedsAudioCompressor() const override;

 private:
  CString mVideoCodecDisplayName;
  SVideoOutputSettings mVideo;
};
