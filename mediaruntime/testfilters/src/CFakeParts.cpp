/*
 * Implements the optional interfaces that a fake pin or filter can answer, all on one object.
 * Query hands out an interface only when its bit is in mParts; otherwise the owning pin or filter
 * falls back to its base class. Seeking, dialogs, codec state and the transport mode keep values
 * that later calls read back. The settings interfaces mostly just append their calls to mLog,
 * which a test reads as one line of text. Calls are generally recorded before they are judged, so
 * a test can also see those that failed.
 */
#include "CFakeParts.h"

#include <unistd.h>

#include <cstring>
#include <sstream>
#include <type_traits>

#include "dshowbase/CUnknown.h"
#include "win32/CodePage.h"
#include "win32/Error.h"

namespace {

std::string Text(LPCOLESTR text) { return text ? WideToUtf8(text) : std::string("(null)"); }

// A stream prints an unsigned char as a character, so a BYTE of 1 would put a control character in
// the log instead of "1".
template <typename T>
void Write(std::ostringstream& out, T value) {
  if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, bool>)
    out << static_cast<int>(value);
  else
    out << value;
}

}  // namespace

CFakeParts::CFakeParts(IUnknown* owner, DWORD parts) : mOwner(owner), mParts(parts) {
  const char state[] = "fake codec state";
  // sizeof counts the terminator, so the initial state is 17 bytes long.
  mState.assign(state, state + sizeof state);
}

HRESULT CFakeParts::Query(REFIID iid, void** object) {
  // Either bit is enough for seeking; kLxFakeFrames also makes IsFormatSupported take frames.
  if (iid == IID_IMediaSeeking && (mParts & (kLxFakeSeeking | kLxFakeFrames)))
    return GetInterface(static_cast<IMediaSeeking*>(this), object);
  if (iid == IID_IAMVideoCompression && (mParts & kLxFakeCompression))
    return GetInterface(static_cast<IAMVideoCompression*>(this), object);
  if (iid == IID_IAMStreamControl && (mParts & kLxFakeStreamControl))
    return GetInterface(static_cast<IAMStreamControl*>(this), object);
  if (iid == IID_IAMVfwCompressDialogs && (mParts & kLxFakeDialogs))
    return GetInterface(static_cast<IAMVfwCompressDialogs*>(this), object);
  if (iid == IID_IDMOWrapperFilter && (mParts & kLxFakeDmo))
    return GetInterface(static_cast<IDMOWrapperFilter*>(this), object);
  if (iid == IID_IVideoWindow && (mParts & kLxFakeVideoWindow))
    return GetInterface(static_cast<IVideoWindow*>(this), object);
  if (iid == IID_IPassTime && (mParts & kLxFakePassTime)) return GetInterface(static_cast<IPassTime*>(this), object);
  struct SPart {
    DWORD part;
    const IID* iid;
    IUnknown* object;
  };
  // Each cast picks the base subobject of its own interface. The pointer handed out must have that
  // interface's method table, and a direct conversion to IUnknown would be ambiguous among so many
  // bases. kLxFakeTransport has two rows, so that one bit offers both transport interfaces.
  const SPart logged[] = {
      {kLxFakeInterleaving, &IID_IConfigInterleaving, static_cast<IConfigInterleaving*>(this)},
      {kLxFakeFileSink, &IID_IFileSinkFilter, static_cast<IFileSinkFilter*>(this)},
      {kLxFakeFileSource, &IID_IFileSourceFilter, static_cast<IFileSourceFilter*>(this)},
      {kLxFakeMpegAudio, &IID_IMpegAudioDecoder, static_cast<IMpegAudioDecoder*>(this)},
      {kLxFakeDvEncoder, &IID_IDVEnc, static_cast<IDVEnc*>(this)},
      {kLxFakeScreenCapture, &IID_IScreenCaptureSettings, static_cast<IScreenCaptureSettings*>(this)},
      {kLxFakeStillPictures, &IID_IStillPictures, static_cast<IStillPictures*>(this)},
      {kLxFakeCdTrack, &IID_IAudioCdTrackSource, static_cast<IAudioCdTrackSource*>(this)},
      {kLxFakeVideoTest, &IID_IVideoTestSource, static_cast<IVideoTestSource*>(this)},
      {kLxFakeMixer, &IID_IAMAudioInputMixer, static_cast<IAMAudioInputMixer*>(this)},
      {kLxFakeBuffers, &IID_IAMBufferNegotiation, static_cast<IAMBufferNegotiation*>(this)},
      {kLxFakeTransport, &IID_IAMExtDevice, static_cast<IAMExtDevice*>(this)},
      {kLxFakeTransport, &IID_IAMExtTransport, static_cast<IAMExtTransport*>(this)},
      {kLxFakeColorConverter, &IID_IColorConverterFilter, static_cast<IColorConverterFilter*>(this)},
  };
  for (const SPart& part : logged)
    if (iid == *part.iid && (mParts & part.part)) return GetInterface(part.object, object);
  // This failure is the signal for the callers in CFakeFilter.cpp to ask their base class.
  return E_NOINTERFACE;
}

void CFakeParts::SetSeeking(LONGLONG duration, LONGLONG position, LONGLONG frameTime) {
  mDuration = duration;
  // The stop position restarts at the end of the new duration, dropping an earlier SetPositions.
  mStop = duration;
  mCurrent = position;
  // Zero or a negative value keeps the frame time already set.
  if (frameTime > 0) mFrameTime = frameTime;
}

void CFakeParts::SetDialogAnswers(HRESULT about, HRESULT config) {
  mAboutAnswer = about;
  mConfigAnswer = config;
}

void CFakeParts::LastDialog(int* dialog, HWND* parent) const {
  if (dialog) *dialog = mLastDialog;
  if (parent) *parent = mLastParent;
}

void CFakeParts::DmoInit(CLSID* dmo, GUID* category) const {
  if (dmo) *dmo = mDmo;
  if (category) *category = mDmoCategory;
}

HRESULT CFakeParts::GetCapabilities(DWORD* capabilities) {
  *capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
  return S_OK;
}

HRESULT CFakeParts::CheckCapabilities(DWORD* capabilities) {
  DWORD own = 0;
  GetCapabilities(&own);
  // S_OK means that every requested capability is there. One missing bit gives S_FALSE, and the
  // caller's mask is not narrowed to the supported bits.
  return (*capabilities & own) == *capabilities ? S_OK : S_FALSE;
}

HRESULT CFakeParts::IsFormatSupported(const GUID* format) {
  return *format == TIME_FORMAT_MEDIA_TIME || (*format == TIME_FORMAT_FRAME && (mParts & kLxFakeFrames)) ? S_OK
                                                                                                        : S_FALSE;
}

HRESULT CFakeParts::QueryPreferredFormat(GUID* format) {
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

HRESULT CFakeParts::GetTimeFormat(GUID* format) {
  *format = mTimeFormat;
  return S_OK;
}

HRESULT CFakeParts::IsUsingTimeFormat(const GUID* format) { return *format == mTimeFormat ? S_OK : S_FALSE; }

HRESULT CFakeParts::SetTimeFormat(const GUID* format) {
  // The comparison is with S_OK because an unsupported format gives S_FALSE, which SUCCEEDED would
  // accept.
  if (IsFormatSupported(format) != S_OK) return E_INVALIDARG;
  mTimeFormat = *format;
  return S_OK;
}

HRESULT CFakeParts::GetDuration(LONGLONG* duration) {
  *duration = ToFormat(mDuration);
  return S_OK;
}

HRESULT CFakeParts::GetStopPosition(LONGLONG* stop) {
  *stop = ToFormat(mStop);
  return S_OK;
}

HRESULT CFakeParts::GetCurrentPosition(LONGLONG* current) {
  *current = ToFormat(mCurrent);
  return S_OK;
}

HRESULT CFakeParts::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  // The record is made before the check, so refused calls count too. It holds the values as
  // passed, in the format then in force, with -1 for a null pointer.
  mSeekRecord = {mSeekRecord.calls + 1, current ? *current : -1, currentFlags, stop ? *stop : -1, stopFlags, mTimeFormat};
  const auto absolute = [](DWORD flags) {
    // The mask strips modifier flags, leaving only the positioning mode to compare.
    return (flags & AM_SEEKING_PositioningBitsMask) == AM_SEEKING_AbsolutePositioning;
  };
  // As a source's seeking, a position past the end is refused.
  if (current && absolute(currentFlags) && FromFormat(*current) > mDuration) return E_INVALIDARG;
  // Only absolute positions move anything; other modes are just recorded. The refusal above comes
  // before both assignments, so a refused call changes neither position. With a duration of 100, a
  // current position of 100 passes and 101 is refused.
  if (current && absolute(currentFlags)) mCurrent = FromFormat(*current);
  if (stop && absolute(stopFlags)) mStop = FromFormat(*stop);
  return S_OK;
}

HRESULT CFakeParts::GetPositions(LONGLONG* current, LONGLONG* stop) {
  if (current) *current = ToFormat(mCurrent);
  if (stop) *stop = ToFormat(mStop);
  return S_OK;
}

HRESULT CFakeParts::put_Quality(double quality) {
  mQuality = quality;
  return S_OK;
}

HRESULT CFakeParts::ShowDialog(int dialog, HWND parent) {
  // Queries are remembered as well, so a query after a real dialog replaces it as the last
  // request.
  mLastDialog = dialog;
  mLastParent = parent;
  if (dialog == VfwCompressDialog_QueryAbout) return mAboutAnswer;
  if (dialog == VfwCompressDialog_QueryConfig) return mConfigAnswer;
  return S_OK;
}

HRESULT CFakeParts::GetState(LPVOID state, int* size) {
  if (!size) return E_POINTER;
  const int own = static_cast<int>(mState.size());
  // A null buffer asks for the size, so a caller can call once to learn it, allocate, and call
  // again. For the initial state, 17 comes back; a buffer of 16 is then refused and one of 20 is
  // filled, with size set to 17.
  if (!state) {
    *size = own;
    return S_OK;
  }
  if (*size < own) return E_INVALIDARG;
  std::memcpy(state, mState.data(), mState.size());
  *size = own;
  return S_OK;
}

HRESULT CFakeParts::SetState(LPVOID state, int size) {
  if (!state || size < 0) return E_POINTER;
  const BYTE* bytes = static_cast<const BYTE*>(state);
  // The new bytes replace the whole state, so the next GetState reports their length; size 0
  // leaves it empty.
  mState.assign(bytes, bytes + size);
  return S_OK;
}

HRESULT CFakeParts::Init(REFCLSID dmo, REFCLSID category) {
  // The arguments are kept even when Init fails, so GetDmoInit can show what was refused.
  mDmo = dmo;
  mDmoCategory = category;
  return dmo == CLSID_LxFakeInstalledDmo ? S_OK : E_FAIL;
}

HRESULT CFakeParts::GetPassTime(double* seconds) {
  *seconds = kLxFakePassTimeSeconds;
  return S_OK;
}

// Appends one call as "Name(a,b)", with a space before every entry but the first. StopAt with no
// time, sendExtra 1 and cookie 7 gives "StopAt(now,1,7)". It always returns S_OK, so that a setter
// can log and succeed in one statement.
template <typename... Args>
HRESULT CFakeParts::Log(const char* name, Args... args) {
  std::ostringstream out;
  out << (mLog.empty() ? "" : " ") << name << '(';
  // Empty for the first argument and a comma afterwards, so no comma leads or trails.
  [[maybe_unused]] const char* separator = "";  // unread when there are no arguments
  ((out << separator, Write(out, args), separator = ","), ...);
  out << ')';
  mLog += out.str();
  return S_OK;
}

HRESULT CFakeParts::StartAt(const REFERENCE_TIME* start, DWORD cookie) {
  // A null time is written as "now", which keeps it distinct from a time of 0.
  return Log("StartAt", start ? std::to_string(*start) : "now", cookie);
}

HRESULT CFakeParts::StopAt(const REFERENCE_TIME* stop, BOOL sendExtra, DWORD cookie) {
  return Log("StopAt", stop ? std::to_string(*stop) : "now", sendExtra, cookie);
}

HRESULT CFakeParts::SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) {
  // Logged before the name is checked, so a refused name still shows in the log. The type appears
  // only as given or null.
  Log("SetFileName", Text(name), type ? "type" : "null");
  return name && *name ? S_OK : E_INVALIDARG;
}

HRESULT CFakeParts::Load(LPCOLESTR name, const AM_MEDIA_TYPE* type) {
  Log("Load", Text(name), type ? "type" : "null");
  // F_OK tests existence only, so an unreadable file or a directory also passes. The null test
  // must come first, because Text would turn null into the name "(null)".
  return name && access(Text(name).c_str(), F_OK) == 0 ? S_OK : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

HRESULT CFakeParts::put_IFormatResolution(int video, int dv, int resolution, BYTE hasInfo, DVINFO* info) {
  // The log says only whether info was given, since an address would differ from run to run.
  return Log("put_IFormatResolution", video, dv, resolution, static_cast<int>(hasInfo), info ? "info" : "null");
}

HRESULT CFakeParts::AddFile(LPCOLESTR path, double duration, double aspectRatio) {
  return Log("AddFile", Text(path), duration, aspectRatio);
}

HRESULT CFakeParts::SuggestAllocatorProperties(const ALLOCATOR_PROPERTIES* properties) {
  // Null is refused before logging, because the entry is built from the fields. Four buffers of
  // 1024 bytes with alignment 1 and no prefix give "SuggestAllocatorProperties(4,1024,1,0)".
  if (!properties) return E_POINTER;
  return Log("SuggestAllocatorProperties", properties->cBuffers, properties->cbBuffer, properties->cbAlign,
             properties->cbPrefix);
}

HRESULT CFakeParts::put_Mode(LONG mode) {
  // Any mode is accepted and takes effect at once for get_Mode.
  mTransportMode = mode;
  return Log("put_Mode", mode);
}

// Reading the mode is not logged, so polling it leaves the expected call log unchanged.
HRESULT CFakeParts::get_Mode(LONG* mode) {
  if (!mode) return E_POINTER;
  *mode = mTransportMode;
  return S_OK;
}
