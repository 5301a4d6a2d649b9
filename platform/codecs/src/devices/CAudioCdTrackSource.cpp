/*
 * Plays one audio track of a CD as a stream of PCM samples and answers questions about the drives
 * and their tracks. The ids and the track number are only stored when set; they are resolved to a
 * drive each time one is needed, so they have to be set before the pin is connected. Connecting
 * probes the track with a disc object of its own, and the stream's worker later opens the disc
 * again and reads sectors until none is left. Each query likewise opens the disc for itself.
 */
#include "CAudioCdTrackSource.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "avlayer/UAvMediaTypes.h"
#include "cdaudio/CCdDisc.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"

namespace {

// The fixed format of CD audio; the offered type and the time stamps are both built from it.
constexpr DWORD kRate = 44100;
constexpr WORD kChannels = 2, kBits = 16;
// Sectors a sample carries: about a tenth of a second.
constexpr std::size_t kSectorsPerSample = 8;

// The output pin. It has a single type, and its disc is opened and closed by the worker, so the
// drive is not held while the graph is merely connected.
class CCdTrackStream final : public CSourceStream {
 public:
  CCdTrackStream(HRESULT* phr, CAudioCdTrackSource* filter)
      : CSourceStream("CD track pin", phr, filter, u"Audio"), mFilter(filter) {}

  HRESULT CheckMediaType(const CMediaType* type) override {
    // If the track cannot be read, GetMediaType leaves this type empty and a PCM type does not
    // match it. The check therefore also goes to the disc.
    CMediaType offered;
    GetMediaType(0, &offered);
    return *type == offered ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  HRESULT GetMediaType(int position, CMediaType* type) override {
    if (position < 0) return E_INVALIDARG;
    // A track that cannot be read offers nothing, so that a graph of it does not connect.
    if (position > 0 || !mFilter->TrackReadable()) return VFW_S_NO_MORE_ITEMS;
    UAvMediaTypes::BuildPcmType(kRate, kChannels, kBits, type);
    return S_OK;
  }
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override {
    properties->cBuffers = std::max(properties->cBuffers, LONG{4});
    // Room for at least one full sample: with the 2352 bytes of a CD audio sector, 8 sectors are
    // 18816 bytes, or 4704 frames.
    properties->cbBuffer = std::max(properties->cbBuffer, static_cast<LONG>(kSectorsPerSample * CCdDisc::kSectorBytes));
    if (properties->cbAlign < 1) properties->cbAlign = 1;
    ALLOCATOR_PROPERTIES granted{};
    if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
    return granted.cbBuffer >= properties->cbBuffer ? S_OK : E_FAIL;
  }

 protected:
  HRESULT OnThreadCreate() override {
    const std::string drive = mFilter->Drive();
    std::string error = "no such drive";
    // The order matters: the disc is opened only for a drive that exists, and the track is started
    // only on an open disc.
    if (drive.empty() || !mDisc.Open(drive, &error) || !mDisc.StartTrack(mFilter->Track())) {
      std::fprintf(stderr, "codecs: CD track %u of drive \"%s\" cannot be read: %s\n", unsigned{mFilter->Track()},
                   drive.c_str(), error.c_str());
      mDisc.Close();
      return E_FAIL;
    }
    // The count starts anew with the worker, so the stamps run from the track's start again.
    mBytes = 0;
    return S_OK;
  }
  HRESULT OnThreadDestroy() override {
    mDisc.Close();
    return S_OK;
  }
  HRESULT FillBuffer(IMediaSample* sample) override {
    BYTE* buffer = nullptr;
    if (const HRESULT hr = sample->GetPointer(&buffer); FAILED(hr)) return hr;
    // Only whole sectors are read, so a remainder of the buffer smaller than a sector stays
    // unused.
    const std::size_t room = static_cast<std::size_t>(sample->GetSize()) / CCdDisc::kSectorBytes;
    std::size_t sectors = 0;
    // The room is tested before the read, which keeps a sector from being written past the buffer.
    // The first failed read ends the loop; sectors already read still go out as a shorter sample,
    // and the next call, if it gets none, ends the stream.
    while (sectors < std::min(room, kSectorsPerSample) && mDisc.ReadSector(buffer + sectors * CCdDisc::kSectorBytes))
      ++sectors;
    if (sectors == 0) return S_FALSE;  // the track's end
    const LONG bytes = static_cast<LONG>(sectors * CCdDisc::kSectorBytes);
    const LONG frameBytes = kChannels * (kBits / 8);
    // Stamps come from the total of bytes, so rounding does not add up over the track. After a
    // first sample of 18816 bytes the stop is 4704 * 10000000 / 44100 = 1066666 units, which is
    // also the next start.
    REFERENCE_TIME start = mBytes / frameBytes * kUnitsPerSecond / kRate;
    mBytes += bytes;
    REFERENCE_TIME stop = mBytes / frameBytes * kUnitsPerSecond / kRate;
    sample->SetActualDataLength(bytes);
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    sample->SetDiscontinuity(start == 0 ? TRUE : FALSE);
    return S_OK;
  }

 private:
  CAudioCdTrackSource* mFilter;
  CCdDisc mDisc;
  int64_t mBytes = 0;
};

}  // namespace

CUnknown* CAudioCdTrackSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* source = new (std::nothrow) CAudioCdTrackSource(outer, phr);
  if (!source) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  // The pin joins the filter's list, which deletes it.
  if (SUCCEEDED(*phr) && !new (std::nothrow) CCdTrackStream(phr, source)) *phr = E_OUTOFMEMORY;
  // Reached with a failure from either constructor or from the pin's allocation; the filter is
  // deleted so that the caller gets an object or null, never half of one.
  if (FAILED(*phr)) {
    delete source;
    return nullptr;
  }
  return source;
}

CAudioCdTrackSource::CAudioCdTrackSource(LPUNKNOWN outer, HRESULT* phr)
    : CSource("CD track source", outer, CLSID_AudioCdTrackSource, phr) {}

HRESULT CAudioCdTrackSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IAudioCdTrackSource) return GetInterface(static_cast<IAudioCdTrackSource*>(this), object);
  if (iid == IID_IAudioCdDisc) return GetInterface(static_cast<IAudioCdDisc*>(this), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

namespace {

// The null check shared by the getters; nothing is written when it fails.
HRESULT Give(unsigned char value, unsigned char* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace

// The setters take any value and succeed. An id that names no drive shows only later, when Drive()
// gives an empty name.
HRESULT CAudioCdTrackSource::SetAdapterId(unsigned char id) {
  mAdapter = id;
  return S_OK;
}
HRESULT CAudioCdTrackSource::GetAdapterId(unsigned char* id) { return Give(mAdapter, id); }
HRESULT CAudioCdTrackSource::SetScsiId(unsigned char id) {
  mScsi = id;
  return S_OK;
}
HRESULT CAudioCdTrackSource::GetScsiId(unsigned char* id) { return Give(mScsi, id); }
HRESULT CAudioCdTrackSource::SetTrackNumber(unsigned char track) {
  mTrack = track;
  return S_OK;
}
HRESULT CAudioCdTrackSource::GetTrackNumber(unsigned char* track) { return Give(mTrack, track); }

// The drive list is fetched at each call, so the adapter id is an index into the list as it is
// now: with two drives, 0 and 1 give a name and 2 gives an empty string, as does any SCSI id other
// than 0.
std::string CAudioCdTrackSource::Drive() const {
  const std::vector<std::string> drives = CCdDisc::Drives();
  return mScsi == 0 && mAdapter < drives.size() ? drives[mAdapter] : std::string();
}

// Uses a local disc object, not the stream's, so it can run before the worker exists.
bool CAudioCdTrackSource::TrackReadable() const {
  CCdDisc disc;
  std::string error;
  const std::string drive = Drive();
  return !drive.empty() && disc.Open(drive, &error) && disc.StartTrack(mTrack);
}

HRESULT CAudioCdTrackSource::GetDriveCount(unsigned char* count) {
  // Limited to 255 before the cast: 300 would otherwise wrap round to 44.
  return Give(static_cast<unsigned char>(std::min<std::size_t>(CCdDisc::Drives().size(), 255)), count);
}

HRESULT CAudioCdTrackSource::GetTrackCount(unsigned char* count) {
  if (!count) return E_POINTER;
  CCdDisc disc;
  std::string error;
  const std::string drive = Drive();
  // An empty name or a disc that does not open gives E_FAIL, and the count is left as it was.
  if (drive.empty() || !disc.Open(drive, &error)) return E_FAIL;
  *count = static_cast<unsigned char>(std::min<std::size_t>(disc.Tracks().size(), 255));
  return S_OK;
}

HRESULT CAudioCdTrackSource::GetTrack(unsigned char track, BOOL* audio, DWORD* sectors) {
  if (!audio || !sectors) return E_POINTER;
  CCdDisc disc;
  std::string error;
  const std::string drive = Drive();
  if (drive.empty() || !disc.Open(drive, &error)) return E_FAIL;
  // The track is an index from 0: with 12 tracks, 0 to 11 are accepted and 12 gives E_INVALIDARG.
  // Both outputs are written only after this check.
  if (track >= disc.Tracks().size()) return E_INVALIDARG;
  *audio = disc.Tracks()[track].audio ? TRUE : FALSE;
  *sectors = disc.Tracks()[track].sectors;
  return S_OK;
}
