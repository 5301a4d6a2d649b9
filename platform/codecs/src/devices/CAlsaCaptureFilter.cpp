/*
 * Streams sound from an ALSA device as PCM samples and lets a client choose and level the device's
 * input lines. Load sets the device, looks for its mixer and makes the line pins, so it has to
 * come before streaming. The capture stream's worker then opens the device in the connected
 * format, fills buffers, stamps them by the frames counted and paces them by the clock. Level
 * calls on a line pin go through the filter either to the mixer or to a software factor, which the
 * worker reads for each buffer.
 */
#include "CAlsaCaptureFilter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "CAlsaMixerLines.h"
#include "DeviceClassIds.h"
#include "alsaout/CAlsaCapture.h"
#include "avlayer/UAvMediaTypes.h"
#include "dshow/Errors.h"
#include "dshowbase/CBaseInputPin.h"
#include "win32/CodePage.h"

namespace {

// The order is the order of the offers, so 44100 is what a downstream filter is shown first.
constexpr DWORD kRates[] = {44100, 48000, 32000, 22050, 16000, 11025, 8000};
constexpr LONG kDefaultBuffers = 4;
constexpr double kAutomaticGain = -1.0;

// Gives 7 x 2 x 2 = 28 types with the rate changing slowest: position 0 is 44100 stereo 16-bit, 1
// the same in 8-bit, 2 is 44100 mono 16-bit, and 4 starts 48000.
std::vector<CMediaType> Offers() {
  std::vector<CMediaType> offers;
  for (DWORD rate : kRates)
    for (WORD channels : {WORD{2}, WORD{1}})
      for (WORD bits : {WORD{16}, WORD{8}}) {
        offers.emplace_back();
        UAvMediaTypes::BuildPcmType(rate, channels, bits, &offers.back());
      }
  return offers;
}

// Scales 8-bit (unsigned) or 16-bit samples in place, clipping at full scale.
void Scale(BYTE* data, LONG bytes, WORD bits, double level) {
  if (bits == 8) {
    // 8-bit silence is 128, so the scaling is done around it: 228 at level 0.5 gives 100 * 0.5 +
    // 128 = 178.
    for (LONG i = 0; i < bytes; ++i)
      data[i] = static_cast<BYTE>(std::clamp(std::lround((data[i] - 128) * level) + 128, 0L, 255L));
    return;
  }
  // Samples are put together low byte first; the bound i + 1 < bytes leaves an odd last byte as it
  // is instead of reading past the end.
  for (LONG i = 0; i + 1 < bytes; i += 2) {
    const auto sample = static_cast<int16_t>(data[i] | (data[i + 1] << 8));
    const auto scaled = static_cast<int16_t>(std::clamp(std::lround(sample * level), -32768L, 32767L));
    data[i] = static_cast<BYTE>(scaled & 0xFF);
    data[i + 1] = static_cast<BYTE>((scaled >> 8) & 0xFF);
  }
}

}  // namespace

// An input line: it never connects, and answers IAMAudioInputMixer for its line.
class CAudioLinePin : public CBaseInputPin, public IAMAudioInputMixer {
 public:
  // The pin's name is the wide form of the line's name; mName keeps the UTF-8 form, by which the
  // mixer finds its element.
  CAudioLinePin(CAlsaCaptureFilter* filter, CCritSec* lock, HRESULT* phr, const std::string& name)
      : CBaseInputPin("audio line", filter, lock, phr, Utf8ToWide(name.c_str()).c_str()),
        mFilter(filter),
        mName(name) {}

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IAMAudioInputMixer) return GetInterface(static_cast<IAMAudioInputMixer*>(this), object);
    return CBaseInputPin::NonDelegatingQueryInterface(iid, object);
  }
  HRESULT CheckMediaType(const CMediaType*) override { return VFW_E_TYPE_NOT_ACCEPTED; }
  // Switching a line off does nothing and succeeds: a line goes off when another one is enabled.
  HRESULT put_Enable(BOOL enable) override { return enable ? mFilter->EnableLine(mName) : S_OK; }
  HRESULT put_MixLevel(double level) override { return mFilter->SetLineLevel(mName, level); }

 private:
  CAlsaCaptureFilter* mFilter;
  const std::string mName;
};

namespace {

// The output pin. Its worker calls the OnThread methods and FillBuffer; the format members are
// refreshed from the connected type before they are used for sizes or for opening the device.
class CAlsaCaptureStream : public CSourceStream, public IAMBufferNegotiation {
 public:
  CAlsaCaptureStream(HRESULT* phr, CAlsaCaptureFilter* filter)
      : CSourceStream("sound capture pin", phr, filter, u"Capture"), mFilter(filter) {}

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IAMBufferNegotiation) return GetInterface(static_cast<IAMBufferNegotiation*>(this), object);
    return CSourceStream::NonDelegatingQueryInterface(iid, object);
  }
  HRESULT SuggestAllocatorProperties(const ALLOCATOR_PROPERTIES* properties) override {
    if (!properties) return E_POINTER;
    // DecideBufferSize copies the suggestion under the same lock, so it never sees one half
    // written. A suggestion has effect only when buffers are next negotiated.
    const CAutoLock lock(pMediaTypeLock());
    mSuggested = *properties;
    return S_OK;
  }

  HRESULT CheckMediaType(const CMediaType* type) override {
    const std::vector<CMediaType> offers = Offers();
    // The type has to equal one of the offers; a rate or sample size outside the list is refused
    // even if the device could give it.
    return std::find(offers.begin(), offers.end(), *type) != offers.end() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  HRESULT GetMediaType(int position, CMediaType* type) override {
    if (position < 0) return E_INVALIDARG;
    const std::vector<CMediaType> offers = Offers();
    if (position >= static_cast<int>(offers.size())) return VFW_S_NO_MORE_ITEMS;
    *type = offers[static_cast<std::size_t>(position)];
    return S_OK;
  }
  // A tenth of a second a buffer unless asked otherwise.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override {
    // Has to come first: the tenth of a second below is worked out from the connected format.
    ReadFormat();
    ALLOCATOR_PROPERTIES suggested{};
    {
      const CAutoLock lock(pMediaTypeLock());
      suggested = mSuggested;
    }
    // A positive suggestion wins outright, even over a larger wish from downstream; otherwise the
    // larger of that wish and the default is taken.
    properties->cBuffers = suggested.cBuffers > 0 ? suggested.cBuffers : std::max(properties->cBuffers, kDefaultBuffers);
    // The frames are rounded up before they are multiplied, which keeps whole frames: 44100 stereo
    // 16-bit gives 4410 * 2 * 2 = 17640 bytes, and 11025 mono 8-bit gives 1103.
    const LONG tenth = static_cast<LONG>((mRate + 9) / 10 * mChannels * (mBits / 8));
    properties->cbBuffer = suggested.cbBuffer > 0 ? suggested.cbBuffer : std::max(properties->cbBuffer, tenth);
    if (properties->cbAlign < 1) properties->cbAlign = 1;
    ALLOCATOR_PROPERTIES granted{};
    if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
    // An allocator may grant less than asked without failing, so the granted size is checked as
    // well.
    return granted.cbBuffer >= properties->cbBuffer ? S_OK : E_FAIL;
  }

 protected:
  HRESULT OnThreadCreate() override {
    ReadFormat();
    std::string error;
    if (!mCapture.Open(mFilter->Device(), mRate, mChannels, mBits, &error)) {
      fprintf(stderr, "codecs: sound capture: \"%s\" does not open: %s\n", mFilter->Device().c_str(), error.c_str());
      return E_FAIL;
    }
    return S_OK;
  }
  HRESULT OnThreadDestroy() override {
    mCapture.Close();
    return S_OK;
  }
  HRESULT OnThreadStartPlay() override {
    // The frame count and the clock's origin are reset together, as HoldToTheClock compares stamps
    // made from the one with the other.
    mFrames = 0;
    mStarted = std::chrono::steady_clock::now();
    return S_OK;
  }
  HRESULT FillBuffer(IMediaSample* sample) override {
    BYTE* buffer = nullptr;
    if (const HRESULT hr = sample->GetPointer(&buffer); FAILED(hr)) return hr;
    const std::size_t frameBytes = static_cast<std::size_t>(mChannels) * (mBits / 8);
    // A buffer larger than a tenth of a second is filled only in part, so that a large suggested
    // size does not delay the sound.
    const std::size_t wanted = std::min<std::size_t>(sample->GetSize(), (mRate + 9) / 10 * frameBytes);
    const std::size_t read = mCapture.Read(buffer, wanted);
    // S_FALSE makes the base class end the stream rather than report an error.
    if (read == 0) return S_FALSE;  // the device stopped giving sound
    const double level = mFilter->SoftwareLevel();
    if (level != 1.0) Scale(buffer, static_cast<LONG>(read), mBits, level);
    // Both stamps come from the running total, not from added durations, so rounding does not
    // build up and each start equals the stop before it. At 44100, 4410 frames give a stop of
    // 1000000 units, a tenth of a second.
    REFERENCE_TIME start = mFrames * kUnitsPerSecond / mRate;
    mFrames += read / frameBytes;
    REFERENCE_TIME stop = mFrames * kUnitsPerSecond / mRate;
    HoldToTheClock(start);
    sample->SetActualDataLength(static_cast<LONG>(read));
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    sample->SetDiscontinuity(start == 0 ? TRUE : FALSE);
    return S_OK;
  }

 private:
  void ReadFormat() { UAvMediaTypes::ReadPcmType(CurrentMediaType(), &mRate, &mChannels, &mBits); }
  void HoldToTheClock(REFERENCE_TIME start) {
    // The stamp is in units of 100 ns, hence the division by 10 to microseconds. A buffer starting
    // at 1000000 is held until 100 ms after the start; when that time has passed already, as with
    // a device that delivers in real time, there is no wait.
    std::this_thread::sleep_until(mStarted + std::chrono::microseconds(start / 10));
  }

  CAlsaCaptureFilter* mFilter;
  CAlsaCapture mCapture;
  // Values of -1 mean that nothing was suggested; DecideBufferSize takes only positive ones.
  ALLOCATOR_PROPERTIES mSuggested{-1, -1, -1, -1};  // under the media type lock
  DWORD mRate = 44100;
  WORD mChannels = 2, mBits = 16;
  int64_t mFrames = 0;
  std::chrono::steady_clock::time_point mStarted;
};

}  // namespace

CUnknown* CAlsaCaptureFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CAlsaCaptureFilter(outer, phr);
  if (!filter) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  // The pin joins the filter's list, which deletes it.
  if (SUCCEEDED(*phr) && !new (std::nothrow) CAlsaCaptureStream(phr, filter)) *phr = E_OUTOFMEMORY;
  // Covers a failure of the filter's constructor, of the pin's constructor and of the pin's
  // allocation; deleting the filter takes along a pin that has joined it.
  if (FAILED(*phr)) {
    delete filter;
    return nullptr;
  }
  return filter;
}

CAlsaCaptureFilter::CAlsaCaptureFilter(LPUNKNOWN outer, HRESULT* phr)
    : CSource("sound capture", outer, CLSID_LxAlsaCapture, phr) {}

CAlsaCaptureFilter::~CAlsaCaptureFilter() = default;

HRESULT CAlsaCaptureFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IPersistPropertyBag) return GetInterface(static_cast<IPersistPropertyBag*>(this), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

// The lines are counted after the base class's stream pins; GetPin has to keep the same order.
int CAlsaCaptureFilter::GetPinCount() { return CSource::GetPinCount() + static_cast<int>(mLines.size()); }

CBasePin* CAlsaCaptureFilter::GetPin(int n) {
  const int streams = CSource::GetPinCount();
  if (n < streams) return CSource::GetPin(n);
  // Line pins are numbered on from the streams: with one stream, pin 1 is mLines[0]. Past the last
  // line the result is null.
  const auto line = static_cast<std::size_t>(n - streams);
  return line < mLines.size() ? mLines[line].get() : nullptr;
}

HRESULT CAlsaCaptureFilter::Load(IPropertyBag* bag, IErrorLog*) {
  if (!bag) return E_POINTER;
  VARIANT value{};
  if (FAILED(bag->Read(u"DevicePath", &value, nullptr)) || value.vt != VT_BSTR || !value.bstrVal) return E_INVALIDARG;
  const CAutoLock lock(pStateLock());
  mDevice = WideToUtf8(value.bstrVal);
  VariantClear(&value);
  // Without a mixer the device gets the single line "Capture", and its level goes to the software
  // factor.
  mMixer = CAlsaMixerLines::OfDevice(mDevice);
  MakeLines(mMixer ? mMixer->Names() : std::vector<std::string>{"Capture"});
  return S_OK;
}

void CAlsaCaptureFilter::MakeLines(const std::vector<std::string>& names) {
  mLines.clear();
  for (const std::string& name : names) {
    HRESULT hr = S_OK;
    auto line = std::make_unique<CAudioLinePin>(this, pStateLock(), &hr, name);
    // A line whose pin fails to construct is left out, and Load still succeeds with the others.
    if (SUCCEEDED(hr)) mLines.push_back(std::move(line));
  }
}

HRESULT CAlsaCaptureFilter::EnableLine(const std::string& line) {
  // The software line has no switch and counts as enabled at all times.
  if (!mMixer) return S_OK;
  return mMixer->Enable(line) ? S_OK : E_FAIL;
}

HRESULT CAlsaCaptureFilter::SetLineLevel(const std::string& line, double level) {
  // Accepts 0 to 1 and the one special value -1; 1.5 or -0.5 gives E_INVALIDARG and changes
  // nothing.
  if (level != kAutomaticGain && (level < 0.0 || level > 1.0)) return E_INVALIDARG;
  // Without a gain control of the device's own, automatic gain leaves the sound as it comes.
  const double wanted = level == kAutomaticGain ? 1.0 : level;
  if (!mMixer) {
    // The factor is atomic because the worker reads it while streaming; a change is heard from the
    // next buffer on.
    mSoftwareLevel = wanted;
    return S_OK;
  }
  return mMixer->SetLevel(line, wanted) ? S_OK : E_FAIL;
}
