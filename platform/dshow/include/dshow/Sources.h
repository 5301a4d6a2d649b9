#pragma once
// Settings interfaces of sources outside the system that the runtime reaches by class id: the
// audio CD track source and the video test source of the codec probes.
#include "dshow/Types.h"

// Which track of which drive the CD source reads; each setting before the graph runs.
struct IAudioCdTrackSource : IUnknown {
  virtual HRESULT SetAdapterId(unsigned char id) = 0;
  virtual HRESULT GetAdapterId(unsigned char* id) = 0;
  virtual HRESULT SetScsiId(unsigned char id) = 0;
  virtual HRESULT GetScsiId(unsigned char* id) = 0;
  virtual HRESULT SetTrackNumber(unsigned char track) = 0;
  virtual HRESULT GetTrackNumber(unsigned char* track) = 0;
};
inline constexpr IID IID_IAudioCdTrackSource = MakeGuid("{2FA24AF9-44B3-43E8-97AB-5F83E557AD14}");

// What the CD source of this platform also tells: the drives, and the tracks of the disc in the
// drive its adapter id names (the drive's place in the list; the SCSI id is 0). Tracks count
// from 0; a length is in sectors of 1/75 s.
struct IAudioCdDisc : IUnknown {
  virtual HRESULT GetDriveCount(unsigned char* count) = 0;
  // S_OK with the count, or E_FAIL when the drive has no disc that can be read.
  virtual HRESULT GetTrackCount(unsigned char* count) = 0;
  virtual HRESULT GetTrack(unsigned char track, BOOL* audio, DWORD* sectors) = 0;
};
inline constexpr IID IID_IAudioCdDisc = MakeGuid("{6C78A0D2-58D4-4B3A-9C21-0E5F3B7A1D01}");

// What the video test source draws: mode 0 and mode 1 are two picture kinds the probes try.
struct IVideoTestSource : IUnknown {
  virtual HRESULT SetTestMode(int mode) = 0;
};
inline constexpr IID IID_IVideoTestSource = MakeGuid("{41CB05AD-4152-4091-BB7A-CE869BB6D4BE}");
