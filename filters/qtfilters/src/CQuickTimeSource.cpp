/*
 * Loads a movie by name, makes one output pin for each of its tracks, and hands durations,
 * positions and stops on to the movie. The pins point at tracks the movie owns, so they are
 * deleted before the movie lets its tracks go. A seek halts every pin, moves all tracks and then
 * restarts the pins, holding the state lock throughout.
 */
#include "qtfilters/CQuickTimeSource.h"

#include <cstring>
#include <new>

#include "com/Runtime.h"
#include "filters/QtFilters.h"
#include "qtfilters/CQuickTimeAudioPin.h"
#include "qtfilters/CQuickTimeVideoPin.h"
#include "win32/CodePage.h"

CUnknown* CQuickTimeSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CQuickTimeSource(outer, phr);
  if (!filter) *phr = E_OUTOFMEMORY;
  return filter;
}

CQuickTimeSource::CQuickTimeSource(LPUNKNOWN outer, HRESULT* phr)
    : CSeekableSource(nullptr, outer, CLSID_QuickTimeSource, phr) {}

// The pins go while the stream list and the movie still exist; both are destroyed only after this
// body.
CQuickTimeSource::~CQuickTimeSource() { DeletePins(); }

HRESULT CQuickTimeSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IFileSourceFilter) return GetInterface(static_cast<IFileSourceFilter*>(this), object);
  return CSeekableSource::NonDelegatingQueryInterface(iid, object);
}

// Null past the last pin, which is what ends the loops in SetStartPosition. The cast holds because
// Load puts only pins of this class in the list.
CQuickTimeOutputPin* CQuickTimeSource::Pin(size_t index) const {
  return index < m_paStreams.size() ? static_cast<CQuickTimeOutputPin*>(m_paStreams[index]) : nullptr;
}

void CQuickTimeSource::DeletePins() {
  // Each pin leaves the list as it goes.
  while (!m_paStreams.empty()) delete m_paStreams.back();
}

HRESULT CQuickTimeSource::Load(LPCOLESTR fileName, const AM_MEDIA_TYPE*) {
  if (!fileName) return E_POINTER;
  const std::u16string name(fileName);
  if (name.size() > kMaxName) return E_INVALIDARG;
  const CAutoLock lock(pStateLock());
  // Loading replaces the pins, so it is refused while they may be streaming or a connected peer
  // still refers to one.
  if (!IsStopped()) return E_UNEXPECTED;
  for (const CSourceStream* pin : m_paStreams)
    if (pin->IsConnected()) return E_UNEXPECTED;
  // Must come before mMovie.Close(), which destroys the tracks the pins point at.
  DeletePins();
  mFileName = name;
  mMovie.Close();
  // A movie that does not open still gives S_OK: the name is kept for GetCurFile and the filter
  // has no pins.
  if (!mMovie.SetFileName(WideToUtf8(fileName).c_str()) || !mMovie.Open()) return S_OK;
  for (int i = 0; i < mMovie.GetTrackCount(); ++i) {
    CQuickTimeTrack* track = mMovie.GetTrack(i);
    HRESULT hr = S_OK;
    CQuickTimeOutputPin* pin = nullptr;
    if (track->GetTrackType() == kQtVideoTrack)
      pin = new (std::nothrow) CQuickTimeVideoPin(this, &hr, static_cast<CQuickTimeVideoTrack*>(track));
    else
      pin = new (std::nothrow) CQuickTimeAudioPin(this, &hr, static_cast<CQuickTimeAudioTrack*>(track));
    // All or nothing: one pin that cannot be made takes those already made with it.
    if (!pin || FAILED(hr)) {
      delete pin;
      DeletePins();
      return E_OUTOFMEMORY;
    }
  }
  return S_OK;
}

HRESULT CQuickTimeSource::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) {
  if (!fileName) return E_POINTER;
  const CAutoLock lock(pStateLock());
  // Counts the closing zero: a name of five characters takes 6 * 2 = 12 bytes. The caller frees
  // the block with CoTaskMemFree.
  const size_t bytes = (mFileName.size() + 1) * sizeof(WCHAR);
  *fileName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*fileName) return E_OUTOFMEMORY;
  std::memcpy(*fileName, mFileName.c_str(), bytes);
  if (type) {
    *type = AM_MEDIA_TYPE{};
    type->majortype = MEDIATYPE_Stream;
    type->subtype = GUID_NULL;
  }
  return S_OK;
}

double CQuickTimeSource::GetDuration() { return mMovie.GetDuration(); }

double CQuickTimeSource::GetCurrentPosition() { return mMovie.GetCurrentPosition(); }

double CQuickTimeSource::GetStopPosition() { return mMovie.GetStopPosition(); }

bool CQuickTimeSource::SetStartPosition(double seconds) {
  const CAutoLock lock(pStateLock());
  // Every pin is halted before any track moves, so no worker reads at a mixture of old and new
  // positions.
  for (size_t i = 0; Pin(i); ++i) Pin(i)->BeginRestart();
  mMovie.SetStartPosition(seconds);
  // The seek target becomes each pin's zero point, so the first samples after it are stamped near
  // 0.
  for (size_t i = 0; Pin(i); ++i) Pin(i)->EndRestart(seconds);
  return true;
}

// No restart is needed: the stop is atomic and a track checks it at the start of each read.
bool CQuickTimeSource::SetStopPosition(double seconds) {
  mMovie.SetStopPosition(seconds);
  return true;
}
