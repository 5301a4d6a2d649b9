#pragma once
// A slide show as the source side of a graph: the still-pictures source ("Slide Shows" in the
// graph) for the video, and the background audio file, when there is one, through the file
// input set of its container for the audio. The audio-file part holds that file's path,
// container and audio type. A soundtrack that cannot be opened fails Create.
//
// The source gives one sample per picture, lasting the picture's duration. When asked, a "Pulse
// Regulator" re-times them onto that constant rate, for an output set that would
// otherwise store one frame per picture and lose the last picture's duration.
#include <memory>

#include "mediaruntime/CAudioFileHandler.h"
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CFileInputFilters.h"
#include "mediaruntime/CPulseRegulatorWrapper.h"
#include "mediaruntime/CSlideShowFilter.h"

class CSlideShowInputFilters : public CDirectShowInputFilters, public CAudioFileHandler {
 public:
  explicit CSlideShowInputFilters(CDirectShowGraph* graph);
  ~CSlideShowInputFilters() override;

  // Takes the slide show over (the frame size and the slides in order, which leave `slides`)
  // and the audio file of `audio`.
  void TakeSlideShow(CSlideShowHandler& slides, const CAudioFileHandler& audio);

  // The source's slide list and frame size, handed to it at Create.
  void SetSlideWidth(USHORT width) { mSource.SetSlideWidth(width); }
  void SetSlideHeight(USHORT height) { mSource.SetSlideHeight(height); }
  void AddSlide(const char* path, double aspectRatio, double duration) {
    mSource.AddSlide(path, aspectRatio, duration);
  }

  // Re-times the pictures onto `rate` frames per second (0: the source's nominal rate); without
  // this call they stay as the source gives them. Taken by CreateWrappers.
  void RegulateFrameRate(double rate) {
    mRegulate = true;
    mFrameRate = rate;
  }

  // The regulator, when the pictures are re-timed.
  bool CreateWrappers() override;
  // The source (and the regulator); then, with an audio file, a new audio set opened on it
  // (audio only). A failure releases the set.
  bool CreateFilters() override;
  // The audio set goes, then the source is released.
  void Release() override;
  // The source into the regulator, when there is one.
  bool ConnectFilters() override;
  // The regulator's input and the audio set's own connections.
  void Disconnect() override;
  // The regulator's output, else the source's.
  CFilterPin* GetVideoOutPin() override;
  // The audio set's audio, or null.
  CFilterPin* GetAudioOutPin() override;

  // The picture that ended the last run because it could not be read; empty when none did.
  CString GetFailedPicture() { return mSource.GetFailedFile(); }

 private:
  CSlideShowFilter mSource;
  std::unique_ptr<CPulseRegulatorWrapper> mRegulator;
  std::unique_ptr<CFileInputFilters> mAudio;
  bool mRegulate = false;
  double mFrameRate = 0;
};
