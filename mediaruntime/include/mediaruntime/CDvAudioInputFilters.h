#pragma once
// DV camcorders as inputs: the camcorder's interleaved stream through the DV splitter, with the
// tape transport passed through; and its sound alone, through a tee whose capture branch is
// the audio handed on and whose preview branch draws the level as video. Where no camcorder
// exists, Create fails.
#include "mediaruntime/CDecodingInputFilters.h"
#include "mediaruntime/CInfinitePinTeeFilter.h"
#include "mediaruntime/RendererWrappers.h"
#include "mfc/CString.h"

class CDvCaptureHelper;

class CDvCamcorderInputFilters : public CDecodingInputFilters {
 public:
  using CDecodingInputFilters::CDecodingInputFilters;

  // The camcorder's friendly name and moniker display name.
  void SetDisplayName(const char* name) { mDisplayName = name; }
  void SetDeviceName(const char* name) { mDeviceName = name; }

  // The camcorder "DV Camcorder" (its "A/V" pin) and the DV splitter "Splitter", once.
  bool CreateWrappers() override;
  // The DV decoder for the video; the sound is PCM already.
  void FillVideoCandidates(CVideoCandidates& list, const GUID& majorType, const GUID& subType,
                           const GUID& formatType) override;

  // The tape transport; each does nothing, or answers false, without one.
  bool HasTransport();
  void Play();
  void Pause();
  void Stop();
  void Rewind();
  void FastForward();
  void StepBackward();
  void StepForward();

 private:
  // Null before the camcorder is made.
  CDvCaptureHelper* GetTransport();
  // The transport's command when there is a transport.
  void Command(void (CDvCaptureHelper::*command)());

  CString mDisplayName;
  CString mDeviceName;
};

class CDvAudioInputFilters : public CDvCamcorderInputFilters {
 public:
  explicit CDvAudioInputFilters(CDirectShowGraph* graph);
  ~CDvAudioInputFilters() override;

  // The video stays DV: nothing to decode.
  void FillVideoCandidates(CVideoCandidates&, const GUID&, const GUID&, const GUID&) override {}
  // The camcorder and splitter, then the tee and the indicator; a failure releases the set.
  bool CreateFilters() override;
  // The camcorder's streams, the splitter's sound into the tee, the tee's preview into the
  // indicator; the result is the last connection's.
  bool ConnectFilters() override;
  void Release() override;
  void Disconnect() override;
  // The tee's capture branch.
  CFilterPin* GetAudioOutPin() override;
  // The level picture while the indicator is connected; null without.
  CFilterPin* GetVideoOutPin() override;

 private:
  CInfinitePinTeeFilter mTee;
  CAudioIndicatorWrapper mIndicator;
};
