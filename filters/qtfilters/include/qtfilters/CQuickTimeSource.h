#pragma once
// The QuickTime movie source: Load opens a movie file (QuickTime, MPEG-4, 3GPP, raw DV ...) and
// makes one pin per track, "Video Pin" for video and "Audio Pin" for sound, each with a worker
// and a track reader of its own. A file that is no movie loads with no pins (the file player
// tries the next kind of input). Seekable in seconds through CSeekableSource.
//
// Locks: Load and the seeks take the state lock; a seek stops every running worker (flushing
// downstream) before the tracks move, then runs them again with times from the new start.
#include <string>

#include "dshow/Filters.h"
#include "qtfilters/CQuickTimeMovie.h"
#include "sourcebase/CSeekableSource.h"

class CQuickTimeOutputPin;

class CQuickTimeSource : public CSeekableSource, public IFileSourceFilter {
 public:
  // File names up to this many characters, the terminator not counted.
  static constexpr size_t kMaxName = 259;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CQuickTimeSource(LPUNKNOWN outer, HRESULT* phr);
  ~CQuickTimeSource() override;

  DECLARE_IUNKNOWN
  // IFileSourceFilter, then the seeking source's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // S_OK also when the file is no movie (no pins then). E_INVALIDARG for a name longer than
  // kMaxName; E_UNEXPECTED while the filter runs or a pin of an earlier load is connected (the
  // old pins are deleted otherwise); E_OUTOFMEMORY when a pin cannot be made.
  HRESULT Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  // The loaded name (CoTaskMemAlloc); the type, when given, is a byte stream of no subtype.
  HRESULT GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

  double GetDuration() override;
  double GetCurrentPosition() override;
  double GetStopPosition() override;
  // Restarts the running workers around the move; every pin's times then count from `seconds`.
  bool SetStartPosition(double seconds) override;
  bool SetStopPosition(double seconds) override;

 private:
  void DeletePins();
  CQuickTimeOutputPin* Pin(size_t index) const;

  CQuickTimeMovie mMovie;
  std::u16string mFileName;
};
