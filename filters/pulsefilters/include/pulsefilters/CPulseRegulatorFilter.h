#pragma once
// The pulse regulator: re-times video to a constant frame rate. In regulate mode each sample
// goes into the next free slot of a grid at the target rate and copies of it fill the further
// slots up to its end, one copy each (made before the sample goes on, so an in-place change
// downstream never reaches them); samples that reach no new slot are dropped. In pass mode each sample is
// held until the next one comes and stamped to stop where that one starts.
//
// Threads and locks: Receive, EndOfStream and NewSegment run on the upstream streaming thread
// under the receive lock (m_csReceive); Stop (StopStreaming) and the flush calls take it too, so
// the regulation state below is only touched under it. The settings (rate, mode) are atomics
// set from any thread; a change takes effect with the next sample.
#include <atomic>
#include <memory>

#include "dshow/PropertyPages.h"
#include "filters/PulseFilters.h"
#include "filterbase/CPassThroughFilter.h"
#include "pulsefilters/CPulseGrid.h"

class CPulseRegulatorInputPin;
class CPulseRegulatorOutputPin;

class CPulseRegulatorFilter : public CPassThroughFilter, public IPulseRegulator, public ISpecifyPropertyPages {
  friend class CPulseRegulatorInputPin;
  friend class CPulseRegulatorOutputPin;

 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CPulseRegulatorFilter(LPUNKNOWN outer, HRESULT* phr);
  ~CPulseRegulatorFilter() override;

  DECLARE_IUNKNOWN
  // IPulseRegulator under both its ids, ISpecifyPropertyPages, then the filter's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetFrameRate(double rate) override;
  HRESULT GetFrameRate(double* rate) override;
  HRESULT SetRegulate(bool regulate) override;
  // The regulator's page.
  HRESULT GetPages(CAUUID* pages) override;

  // Both pins on the first call: 0 the input, 1 the output.
  CBasePin* GetPin(int n) override;
  // Both sides VIDEOINFO or VIDEOINFOHEADER2, else E_FAIL.
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  // The in-place sizing with one buffer more.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Takes the rate from the upstream frame time while none is set, then keeps the input on the
  // upstream's own type and the output on the re-timed one (reconnecting the other side).
  HRESULT CompleteConnect(PIN_DIRECTION direction, IPin* receivePin) override;
  // Drops what the run held: held sample, grid.
  HRESULT StopStreaming() override;
  // Regulates or passes one sample (E_FAIL for none).
  HRESULT Receive(IMediaSample* sample) override;
  // Delivers a held sample (one last duration long), then the end of stream.
  HRESULT EndOfStream() override;
  // Passed downstream first; then the held sample of the old position is released.
  HRESULT BeginFlush() override;
  // The grid starts again for the new position; then passed downstream.
  HRESULT EndFlush() override;
  // A held sample is closed and delivered, the grid starts again; then passed downstream.
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

 private:
  // The rate of the grid, from the upstream frame time of a connected input (0 without one).
  double UpstreamRate() const;
  // The first upstream type equal to `like` apart from the frame time.
  bool FindUpstreamType(const AM_MEDIA_TYPE& like, CMediaType* found) const;
  // `type` re-timed to the target rate when one is set.
  CMediaType Retimed(const AM_MEDIA_TYPE& type) const;
  void AttachFirstType(IMediaSample* sample);
  HRESULT Regulate(IMediaSample* sample, double rate);
  HRESULT Pass(IMediaSample* sample);
  // Delivers the sample with the times of one slot of the grid.
  HRESULT DeliverInSlot(IMediaSample* sample, LONGLONG slot, double rate);
  // Makes a copy of an interlaced frame progressive, for the slots it fills.
  void Deinterlace(IMediaSample* copy);
  HRESULT DeliverHeldClosed();
  void ReleaseHeld();
  CPulseRegulatorOutputPin* RegulatorOutput() const;

  std::atomic<double> mFrameRate{0.0};  // 0: not set
  std::atomic<bool> mRegulate{true};
  // Under m_csReceive:
  IMediaSample* mHeld = nullptr;  // pass mode: waits for its successor (one reference)
  REFERENCE_TIME mLastDuration = 0;
  CPulseGrid mGrid;
  bool mFirstSample = true;
};
