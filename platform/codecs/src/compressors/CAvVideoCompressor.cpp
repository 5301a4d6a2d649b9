/*
 * Turns uncompressed pictures into the packets of one FFmpeg encoder, picked by the class id the
 * filter is created for. While connecting, an input type is reduced to layout, size and frame
 * time; a trial open decides whether the encoder takes it, and the type that trial yields becomes
 * the one output type offered. Starting a stream opens the encoders with the same settings and the
 * pixel format the trial settled on. From then on each sample goes through the framer and on to
 * the base class as a frame. Quality and key-frame rate come in through the output pin and are
 * read whenever settings are built.
 */
#include "CAvVideoCompressor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UAvTime.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "dshowbase/CQueuedTransformOutputPin.h"

namespace {

// The layouts a compressor takes in; the framer brings them to the encoder's own.
const GUID* const kInputLayouts[] = {&MEDIASUBTYPE_YV12, &MEDIASUBTYPE_IYUV, &MEDIASUBTYPE_YUY2,
                                     &MEDIASUBTYPE_UYVY, &MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_RGB32};

// The output pin, which carries the compression settings. It delivers through a queue of its
// own, so the mux and the File Writer work beside the encoding thread, not on it.
class CVideoCompressorPin final : public CQueuedTransformOutputPin, public IAMVideoCompression {
 public:
  CVideoCompressorPin(LPCSTR objectName, CAvVideoCompressor* filter, HRESULT* phr, LPCWSTR pinName)
      : CQueuedTransformOutputPin(objectName, filter, phr, pinName), mCompressor(filter) {}

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IAMVideoCompression) return GetInterface(static_cast<IAMVideoCompression*>(this), object);
    return CQueuedTransformOutputPin::NonDelegatingQueryInterface(iid, object);
  }

  // The pin keeps no settings of its own: range checks and storage are the filter's, so what is
  // read back is what the filter made of the value.
  HRESULT put_Quality(double quality) override { return mCompressor->SetQuality(quality); }
  HRESULT get_Quality(double* quality) override {
    if (!quality) return E_POINTER;
    *quality = mCompressor->Quality();
    return S_OK;
  }
  HRESULT put_KeyFrameRate(LONG rate) override { return mCompressor->SetKeyFrameRate(rate); }
  HRESULT get_KeyFrameRate(LONG* rate) override {
    if (!rate) return E_POINTER;
    *rate = mCompressor->KeyFrameRate();
    return S_OK;
  }

 private:
  CAvVideoCompressor* const mCompressor;
};

// Rates are kept within 16-bit terms: MPEG-4 takes no time base beyond them, and a frame time
// in whole 100 ns units (666,667 for 15 per second) would otherwise give one.
constexpr int kLargestRateTerm = 65535;

// The frame rate of a frame time; pictures without one run at the rate their size suggests.
AVRational RateOf(REFERENCE_TIME frameTime, LONG height) {
  // The nearest fraction within the limit: 400000 gives 25/1, and 666667 gives 15/1 although the
  // quotient is 14.99999.
  if (frameTime > 0) return av_d2q(static_cast<double>(kUnitsPerSecond) / frameTime, kLargestRateTerm);
  // Expects a height without sign, as Settings passes it; a top-down -480 would otherwise miss the
  // NTSC rate and run at 25.
  return height == 240 || height == 480 ? AVRational{30000, 1001} : AVRational{25, 1};
}

}  // namespace

CUnknown* CAvVideoCompressor::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  // A class id missing from the table and a kind whose encoder this FFmpeg build lacks get the
  // same answer, so the caller sees an unregistered class in both cases.
  const SVideoCompressorKind* kind = UCompressorKinds::Video(clsid);
  if (!kind || !UCompressorKinds::Installed(*kind)) {
    *phr = REGDB_E_CLASSNOTREG;
    return nullptr;
  }
  return new (std::nothrow) CAvVideoCompressor(outer, clsid, kind);
}

CAvVideoCompressor::CAvVideoCompressor(LPUNKNOWN outer, REFCLSID clsid, const SVideoCompressorKind* kind)
    // A video encoder is a conversion's slowest stage: it gets a thread that does nothing else.
    : CAvCompressorFilter("video compressor", outer, clsid, true), mKind(kind) {}

HRESULT CAvVideoCompressor::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IAMVfwCompressDialogs) return GetInterface(static_cast<IAMVfwCompressDialogs*>(this), object);
  // The class inherits IDVEnc for every kind, but only a DV kind admits to it; the others fall
  // through to the base class.
  if (iid == IID_IDVEnc && mKind->dv) return GetInterface(static_cast<IDVEnc*>(this), object);
  return CAvCompressorFilter::NonDelegatingQueryInterface(iid, object);
}

CBasePin* CAvVideoCompressor::GetPin(int n) {
  if (!MakePins<CTransformInputPin, CVideoCompressorPin>(this, u"Input", u"Output")) return nullptr;
  return PinAt(n);
}

// Fills the picture from the type alone, without asking the encoder. It may leave the picture
// partly written when it returns false, so callers use it only after true.
bool CAvVideoCompressor::ReadPicture(const CMediaType& type, SPicture* picture) {
  if (*type.Type() != MEDIATYPE_Video || *type.FormatType() != FORMAT_VideoInfo) return false;
  if (std::none_of(std::begin(kInputLayouts), std::end(kInputLayouts),
                   [&](const GUID* layout) { return *layout == *type.Subtype(); }))
    return false;
  if (!UPixelLayouts::Read(type, &picture->layout, &picture->width, &picture->height)) return false;
  // The cast rests on the FORMAT_VideoInfo test at the top. A frame time of 0 is let through, and
  // RateOf then chooses a rate by height.
  picture->frameTime = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format())->AvgTimePerFrame;
  return true;
}

// Reads the quality and key-frame rate as they are now, so two calls for one picture can differ
// when the application changed a setting in between.
SAvVideoSettings CAvVideoCompressor::Settings(const SPicture& picture) const {
  SAvVideoSettings settings;
  settings.codec = mKind->codec;
  settings.width = picture.width;
  settings.height = std::labs(picture.height);
  settings.frameRate = RateOf(picture.frameTime, settings.height);
  settings.codecTag = mKind->fourCC;
  // The stored -1 becomes 0, which leaves the interval to the encoder.
  settings.keyFrameInterval = std::max<LONG>(mKeyFrameRate, 0);
  // Maps quality 0 to 1 onto quantisers 31 to 2, where a lower one means better pictures: 1.0
  // gives 2, 0.5 gives 31 - 15 = 16, 0 gives 31. A negative quality leaves qscale at its default.
  if (mKind->qscale && mQuality >= 0) settings.qscale = 31 - static_cast<int>(std::lround(29 * mQuality));
  return settings;
}

// The question spells out each setting that varies between trials, so a new quality or key-frame
// rate is a new question and not an outdated answer. A setting added to Settings that can change
// the outcome must be added to this text too.
SEncoderAnswer CAvVideoCompressor::Answer(const SPicture& picture) {
  SAvVideoSettings settings = Settings(picture);
  char question[192];
  std::snprintf(question, sizeof question, "%s %dx%d %d/%d key %d q %d tag %08X from %s",
                avcodec_get_name(settings.codec), settings.width, settings.height, settings.frameRate.num,
                settings.frameRate.den, settings.keyFrameInterval, settings.qscale, settings.codecTag,
                av_get_pix_fmt_name(picture.layout->format));
  return mAnswers.Answer(question, [&] {
    settings.threads = 1;
    // The picture's own format first, then the encoder's order.
    std::vector<AVPixelFormat> formats = CAvEncoder::PixelFormats(mKind->codec);
    const auto own = std::find(formats.begin(), formats.end(), picture.layout->format);
    // Moves the picture's own format to the front and keeps the order of the rest: A, B, C with B
    // as its own becomes B, A, C.
    if (own != formats.end()) std::rotate(formats.begin(), own, own + 1);
    SEncoderAnswer answer;
    for (AVPixelFormat format : formats) {
      if (!UPixelLayouts::Fits(format, settings.width, settings.height)) continue;
      settings.pixelFormat = format;
      CAvEncoder trial;
      const int result = trial.OpenVideo(settings, false);
      // Running out of memory ends the search at once with an answer that is not kept; any other
      // failure only rules out this pixel format, and the loop tries the next.
      answer.passing = result == AVERROR(ENOMEM);
      if (result < 0 && !answer.passing) continue;
      if (answer.passing || !UAvMediaTypes::EncodedType(*trial.Context(), &answer.type)) return answer;
      // Kinds can share an encoder (XVID and DX50 are both MPEG-4), so the kind's FOURCC replaces
      // the one derived from the context. Subtype and biCompression must name the same code.
      const GUID subtype = FourCCGuid(mKind->fourCC);
      answer.type.SetSubtype(&subtype);
      reinterpret_cast<VIDEOINFOHEADER*>(answer.type.Format())->bmiHeader.biCompression = mKind->fourCC;
      answer.opened = true;
      answer.pixelFormat = format;
      return answer;
    }
    return answer;
  });
}

HRESULT CAvVideoCompressor::CheckInputType(const CMediaType* type) {
  SPicture picture;
  return ReadPicture(*type, &picture) && Answer(picture).opened ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAvVideoCompressor::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  // There is nothing to offer until SetMediaType has accepted an input type, since the output type
  // is derived from it.
  if (position > 0 || !mOutput.IsValid()) return VFW_S_NO_MORE_ITEMS;
  *type = mOutput;
  return S_OK;
}

HRESULT CAvVideoCompressor::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  if (direction == PINDIR_OUTPUT) return S_OK;
  SPicture picture;
  if (!ReadPicture(*type, &picture)) return VFW_E_TYPE_NOT_ACCEPTED;
  SEncoderAnswer answer = Answer(picture);
  if (!answer.opened) return VFW_E_TYPE_NOT_ACCEPTED;
  // Both members change together and only after every test has passed, so a refused type leaves
  // the earlier pair intact.
  mInput = picture;
  mOutput = std::move(answer.type);
  return S_OK;
}

HRESULT CAvVideoCompressor::BreakConnect(PIN_DIRECTION direction) {
  if (direction == PINDIR_INPUT) {
    // Clearing both undoes the input's SetMediaType: no output type is offered any more, and
    // OpenStream fails on the null layout.
    mOutput = CMediaType();
    mInput = SPicture();
  }
  return S_OK;
}

int CAvVideoCompressor::OpenStream() {
  if (!mInput.layout) return AVERROR(EINVAL);
  // Asked again because the settings may have changed since the pins connected; unchanged ones are
  // answered from memory without a trial.
  const SEncoderAnswer answer = Answer(mInput);
  if (!answer.opened) return AVERROR(EINVAL);
  SAvVideoSettings settings = Settings(mInput);
  settings.pixelFormat = answer.pixelFormat;
  const int result = OpenEncoders(settings, mKind->turns);
  if (result < 0) return result;
  // Copied before any frame is sent, because the encoder's context belongs to the encoding threads
  // once they run. The framer opens last, as it needs the open context.
  mFrameQuality = EncoderContext()->global_quality;
  return mFramer.Open(*mInput.layout, mInput.width, mInput.height, *EncoderContext());
}

int CAvVideoCompressor::EncodeSample(BYTE* data, int size, std::optional<REFERENCE_TIME> start) {
  AVFrame* frame = mFramer.Frame(data, size, start);
  // No frame from the framer is not an error: the sample yields nothing and the stream goes on.
  if (!frame) return 0;
  // A fixed quantiser is taken from each frame.
  frame->quality = mFrameQuality;
  return SendFrame(frame);
}

LONG CAvVideoCompressor::PacketBufferSize() const {
  // Lossless and intra-only codecs can exceed the raw picture.
  return static_cast<LONG>(mInput.width * std::labs(mInput.height) * 6 + 64 * 1024);
}

HRESULT CAvVideoCompressor::SetQuality(double quality) {
  // A kind without a quantiser refuses before the value is looked at. Values above 1 are errors,
  // while any negative one is stored as -1 and returns the choice to the encoder.
  if (!mKind->qscale) return E_NOTIMPL;
  if (quality > 1.0) return E_INVALIDARG;
  mQuality = quality < 0 ? -1.0 : quality;
  return S_OK;
}

HRESULT CAvVideoCompressor::SetKeyFrameRate(LONG rate) {
  mKeyFrameRate = rate > 0 ? rate : -1;
  return S_OK;
}

HRESULT CAvVideoCompressor::ShowDialog(int dialog, HWND) {
  return dialog == VfwCompressDialog_QueryConfig || dialog == VfwCompressDialog_QueryAbout ? S_FALSE : E_NOTIMPL;
}

HRESULT CAvVideoCompressor::GetState(LPVOID, int*) { return E_NOTIMPL; }

HRESULT CAvVideoCompressor::SetState(LPVOID, int) { return E_NOTIMPL; }

HRESULT CAvVideoCompressor::put_IFormatResolution(int videoFormat, int dvFormat, int resolution, BYTE hasDvInfo,
                                                  DVINFO*) {
  // Nothing is stored: the call only confirms what the encoder does anyway. The 720x480 constant
  // stands for full size under PAL as well.
  const bool standard = videoFormat == DVENCODERVIDEOFORMAT_NTSC || videoFormat == DVENCODERVIDEOFORMAT_PAL;
  if (!standard || dvFormat != DVENCODERFORMAT_DVSD || resolution != DVENCODERRESOLUTION_720x480 || hasDvInfo)
    return E_INVALIDARG;
  return S_OK;
}
