#pragma once
// The Windows Media writer: encodes its "Video" and "Audio" inputs by a Windows Media profile of
// the catalogue, chosen by name or as the closest match, into an indexed file.
#include <memory>

#include "mediaruntime/CFileSinkFilter.h"
#include "mediaruntime/CFilterPin.h"

class CWmAsfWriter : public CFileSinkFilter {
 public:
  CWmAsfWriter(CDirectShowGraph* graph, const char* name);
  ~CWmAsfWriter() override;

  // Before Create. Without audio a named profile is used without its audio streams.
  void SetWantVideo(bool want) { mWantVideo = want; }
  void SetWantAudio(bool want) { mWantAudio = want; }
  // Empty: the profile closest to the bitrate with the wanted streams.
  void SetProfileName(const char* name) { mProfileName = name; }

  // The writer's pins by their tags; the owners connect these, not "Input".
  CFilterPin* GetVideoInPin() const { return mVideoPin.get(); }
  CFilterPin* GetAudioInPin() const { return mAudioPin.get(); }

  // Creates the writer on the file, then ConfigureProfile. False without a profile or when the
  // writer refuses it; no prompt then.
  bool Create() override;
  // The configuration, the two pins, then the file sink.
  void Release() override;
  // Its own message: the Windows Media runtime is missing, with its download.
  void PromptCreateError() override;

  // Applies the chosen profile and asks for an index; false without a catalogue or profile, or
  // when the writer refuses it.
  virtual bool ConfigureProfile();

 private:
  IConfigAsfWriter* mConfig = nullptr;  // one reference
  std::unique_ptr<CFilterPin> mVideoPin;
  std::unique_ptr<CFilterPin> mAudioPin;
  bool mWantVideo = true;
  bool mWantAudio = true;
  ULONG mBitrate = 65536;  // bits per second the close match aims at
  CString mProfileName;
};
