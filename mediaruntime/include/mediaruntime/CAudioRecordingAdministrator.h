#pragma once
// Recording sound into a file by the audio writer's set: from an audio capture device of the
// catalogue, on its chosen line at its level, or else from the sound of the DV camcorder of
// that name, whose tape is started once the graph runs. The level is shown as video in the
// output set's preview. Where no such device exists, Create fails.
#include "mediaruntime/CAudioWriterAdministrator.h"

class CAudioRecordingAdministrator : public CAudioWriterAdministrator {
 public:
  CAudioRecordingAdministrator() = default;

  // The friendly name of a catalogue device, or the name of a DV camcorder.
  virtual void SetAudioSource(const char* source) { mAudioSource = source; }
  // The device's input line.
  virtual void SetAudioConnector(const char* connector) { mAudioConnector = connector; }
  // Automatic gain (on) or the level in percent (50); given to a running device at once.
  virtual void SetVolume(bool automaticGain, unsigned char volume);

  const CString& GetAudioSource() const { return mAudioSource; }
  const CString& GetAudioConnector() const { return mAudioConnector; }
  bool GetSetVolume() const { return mSetVolume; }
  unsigned char GetVolume() const { return mVolume; }

  // The device set when the catalogue has a device of exactly the source's name, else the DV
  // audio set of the camcorder of that name; created.
  bool CreateInputFilters() override;
  // The writer's settings, then the preview of the level picture.
  void SetupOutputFilters() override;
  // The writer's Play; from a camcorder, its tape then plays.
  bool Play() override;

 private:
  bool IsCatalogueDevice() const;

  CString mAudioSource;
  CString mAudioConnector;
  bool mSetVolume = true;
  unsigned char mVolume = 50;
};
