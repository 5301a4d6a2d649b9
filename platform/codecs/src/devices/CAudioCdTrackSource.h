#pragma once
// The CD track source: one track of the disc in a drive, read through cdparanoia's reader and
// streamed on one pin, "Audio", as 16-bit stereo PCM at 44.1 kHz, stamped from the track's start,
// until the track's end. The drive is the adapter id's entry of the drive list (CCdDisc::Drives);
// the SCSI id must be 0. A drive without a disc, a track that is not there or not audio give the
// pin no type, so that the graph does not connect. IAudioCdDisc lists the drives and tracks.
#include <atomic>

#include "dshow/Sources.h"
#include "dshowbase/CSource.h"

class CAudioCdTrackSource : public CSource, public IAudioCdTrackSource, public IAudioCdDisc {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetAdapterId(unsigned char id) override;
  HRESULT GetAdapterId(unsigned char* id) override;
  HRESULT SetScsiId(unsigned char id) override;
  HRESULT GetScsiId(unsigned char* id) override;
  HRESULT SetTrackNumber(unsigned char track) override;
  HRESULT GetTrackNumber(unsigned char* track) override;

  HRESULT GetDriveCount(unsigned char* count) override;
  HRESULT GetTrackCount(unsigned char* count) override;
  HRESULT GetTrack(unsigned char track, BOOL* audio, DWORD* sectors) override;

  // The drive the ids name; empty when there is none.
  std::string Drive() const;
  unsigned char Track() const { return mTrack; }
  // Whether the disc in the drive has the track, as audio.
  bool TrackReadable() const;

 private:
  CAudioCdTrackSource(LPUNKNOWN outer, HRESULT* phr);

  std::atomic<unsigned char> mAdapter{0};
  std::atomic<unsigned char> mScsi{0};
  std::atomic<unsigned char> mTrack{0};
};
