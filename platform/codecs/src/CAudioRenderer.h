#pragma once
// The audio renderer ("Audio"): takes PCM and hands each sample to the sound device when its time
// comes on the clock, so a graph with it plays at the pace of the sound. It is a reference clock
// too, which the graph chooses for playback: the machine's monotonic time.
//
// The device is ALSA's "default" (LX_AUDIO_DEVICE names another), opened from stopped to paused
// for the connection's layout and closed at stop. When none opens the renderer goes on as the
// clock without sound and says so once per process on standard error.
//
// mPlayback is used under m_ReceiveLock (the streaming thread writes while it holds it; opening,
// discarding and closing wait for it).
#include "alsaout/CAlsaPlayback.h"
#include "dshowbase/CBaseReferenceClock.h"
#include "dshowbase/CBaseRenderer.h"

class CAudioRenderer final : public CBaseRenderer {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);

  // IReferenceClock is the renderer's clock.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckMediaType(const CMediaType* type) override;
  // From stopped: the device opens for the connection's PCM.
  HRESULT Pause() override;
  // The device closes; what it had not played yet is dropped.
  HRESULT Stop() override;
  // Sound of the old position that the device holds is dropped.
  HRESULT BeginFlush() override;
  // The sample's time has come: its sound goes to the device (when one is open).
  HRESULT DoRenderSample(IMediaSample* sample) override;

 private:
  CAudioRenderer(LPUNKNOWN outer, HRESULT* phr);
  void OpenDevice();

  CBaseReferenceClock mClock;
  CAlsaPlayback mPlayback;
};
