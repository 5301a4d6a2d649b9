/*
 * Records what callers pass through a wide set of DirectShow interfaces, so that a test can read
 * it back afterwards. Window setters overwrite fields of one record, while many other setters
 * append a line to one shared text log; the getters a test has no use for answer E_NOTIMPL. Query
 * picks a part by interface id, and references taken on that part are counted by the owner, so the
 * object has no count of its own. The seeking methods share one current time format, with ToFormat
 * and FromFormat converting between it and 100 ns units.
 */
#pragma once
// The optional interfaces of a fake filter or pin, in one object that forwards its IUnknown to
// its owner. Used from the test's thread only.
#include <string>
#include <vector>

#include "dshow/Codecs.h"
#include "dshow/Devices.h"
#include "dshow/Filters.h"
#include "dshow/Seeking.h"
#include "dshow/Sources.h"
#include "dshow/Video.h"
#include "dshow/Writers.h"
#include "filters/PictureFilters.h"
#include "filters/QtFilters.h"
#include "filters/VideoFilters.h"
#include "lxfakefilters/FakeFilters.h"

// All bases derive from IUnknown, so a single set of QueryInterface, AddRef and Release overrides
// serves them together. Where two bases declare the same signature, as with SetWidth and
// SetHeight, one override answers for both, and the log line does not tell through which interface
// the call came.
class CFakeParts final : public IMediaSeeking,
                         public IAMVideoCompression,
                         public IAMStreamControl,
                         public IAMVfwCompressDialogs,
                         public IDMOWrapperFilter,
                         public IPassTime,
                         public IVideoWindow,
                         public IConfigInterleaving,
                         public IFileSinkFilter,
                         public IFileSourceFilter,
                         public IMpegAudioDecoder,
                         public IDVEnc,
                         public IScreenCaptureSettings,
                         public IStillPictures,
                         public IAudioCdTrackSource,
                         public IVideoTestSource,
                         public IAMAudioInputMixer,
                         public IAMBufferNegotiation,
                         public IAMExtDevice,
                         public IAMExtTransport,
                         public IColorConverterFilter {
 public:
  // The choice of parts is fixed here for the object's whole life, since mParts is const.
  CFakeParts(IUnknown* owner, DWORD parts);

  // Going to the owner keeps COM identity: the owner and its parts answer for the same IUnknown.
  // If the owner's QueryInterface turns to Query for the optional interfaces, Query must not come
  // back through this method, or the two would call each other without end.
  HRESULT QueryInterface(REFIID iid, void** object) override { return mOwner->QueryInterface(iid, object); }
  ULONG AddRef() override { return mOwner->AddRef(); }
  // This can drop the owner's last reference. If the owner holds this object, it is destroyed with
  // it, so no member may be touched after the call.
  ULONG Release() override { return mOwner->Release(); }

  // The part answering `iid`, with a reference; E_NOINTERFACE for a part not set.
  HRESULT Query(REFIID iid, void** object);

  void SetSeeking(LONGLONG duration, LONGLONG position, LONGLONG frameTime);
  // A reference to the live record: it shows later seeks too and is valid only as long as this
  // object. Copy it to compare the state before and after a call.
  const SLxSeekRecord& SeekRecord() const { return mSeekRecord; }
  double Quality() const { return mQuality; }
  void SetDialogAnswers(HRESULT about, HRESULT config);
  void LastDialog(int* dialog, HWND* parent) const;
  void DmoInit(CLSID* dmo, GUID* category) const;

  HRESULT GetCapabilities(DWORD* capabilities) override;
  HRESULT CheckCapabilities(DWORD* capabilities) override;
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT QueryPreferredFormat(GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT IsUsingTimeFormat(const GUID* format) override;
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  // The E_NOTIMPL answers written inline leave their output parameters untouched, so a caller has
  // to look at the HRESULT before it reads them.
  HRESULT ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT SetRate(double) override { return E_NOTIMPL; }
  HRESULT GetRate(double*) override { return E_NOTIMPL; }
  HRESULT GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

  HRESULT put_Quality(double quality) override;
  HRESULT get_Quality(double*) override { return E_NOTIMPL; }
  HRESULT put_KeyFrameRate(LONG) override { return E_NOTIMPL; }
  HRESULT get_KeyFrameRate(LONG*) override { return E_NOTIMPL; }

  HRESULT StartAt(const REFERENCE_TIME* start, DWORD cookie) override;
  HRESULT StopAt(const REFERENCE_TIME* stop, BOOL sendExtra, DWORD cookie) override;

  HRESULT ShowDialog(int dialog, HWND parent) override;
  HRESULT GetState(LPVOID state, int* size) override;
  HRESULT SetState(LPVOID state, int size) override;

  HRESULT Init(REFCLSID dmo, REFCLSID category) override;

  HRESULT GetPassTime(double* seconds) override;

  // The window properties keep just the last value set. Neither the number of calls nor their
  // order can be read from the record, unlike from the call log.
  HRESULT put_WindowStyle(LONG style) override { return Record(mWindow.style, style); }
  HRESULT put_Visible(LONG visible) override { return Record(mWindow.visible, visible); }
  HRESULT put_Left(LONG left) override { return Record(mWindow.left, left); }
  HRESULT put_Width(LONG width) override { return Record(mWindow.width, width); }
  HRESULT put_Top(LONG top) override { return Record(mWindow.top, top); }
  HRESULT put_Height(LONG height) override { return Record(mWindow.height, height); }
  HRESULT put_Owner(OAHWND owner) override { return Record(mWindow.owner, owner); }
  HRESULT put_MessageDrain(OAHWND drain) override { return Record(mWindow.drain, drain); }
  HRESULT put_FullScreenMode(LONG fullScreen) override { return Record(mWindow.fullScreen, fullScreen); }
  const SLxVideoWindowRecord& VideoWindow() const { return mWindow; }

  // Calls on different interfaces land in this one text in the order they came, so a test can
  // check an order that spans several interfaces, such as SetFileName after put_Mode.
  const std::string& CallLog() const { return mLog; }
  // One of two put_Mode overloads, told apart by parameter type alone: an InterleavingMode matches
  // this one exactly, a LONG the transport's below. Changing either parameter type would leave a
  // base method without its override.
  HRESULT put_Mode(InterleavingMode mode) override { return Log("put_Mode", mode); }
  HRESULT SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
  HRESULT Load(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
  HRESULT GetCurFile(LPOLESTR*, AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
  HRESULT put_DualMode(ULONG mode) override { return Log("put_DualMode", mode); }
  HRESULT put_IFormatResolution(int video, int dv, int resolution, BYTE hasInfo, DVINFO* info) override;
  HRESULT SetCapture(LONG capture) override { return Log("SetCapture", capture); }
  // Logged as an integer of pointer width, so the whole handle is kept as a number.
  HRESULT SetWindow(HWND window) override { return Log("SetWindow", reinterpret_cast<LONG_PTR>(window)); }
  HRESULT SetX(USHORT x) override { return Log("SetX", x); }
  HRESULT SetY(USHORT y) override { return Log("SetY", y); }
  HRESULT SetWidth(USHORT width) override { return Log("SetWidth", width); }
  HRESULT SetHeight(USHORT height) override { return Log("SetHeight", height); }
  HRESULT SetWantCursor(bool want) override { return Log("SetWantCursor", want); }
  HRESULT SetBlockSize(USHORT size) override { return Log("SetBlockSize", size); }
  HRESULT SetFrameRate(double rate) override { return Log("SetFrameRate", rate); }
  // The screen capture's getters; GetWidth and GetHeight are the video scaler's below.
  HRESULT GetCapture(LONG*) override { return E_NOTIMPL; }
  HRESULT GetX(USHORT*) override { return E_NOTIMPL; }
  HRESULT GetY(USHORT*) override { return E_NOTIMPL; }
  HRESULT GetWantCursor(bool*) override { return E_NOTIMPL; }
  HRESULT GetBlockSize(USHORT*) override { return E_NOTIMPL; }
  HRESULT GetFrameRate(double*) override { return E_NOTIMPL; }
  HRESULT AddFile(LPCOLESTR path, double duration, double aspectRatio) override;
  HRESULT Reset() override { return Log("Reset"); }
  // The cast makes the log hold the enumerator's number, so reordering EColorFormat would change
  // what a test reads there. SetVideoScaling does the same.
  HRESULT SetColor(EColorFormat color) override { return Log("SetColor", static_cast<int>(color)); }
  HRESULT SetAspectRatio(double ratio) override { return Log("SetAspectRatio", ratio); }
  HRESULT GetFileCount(int*) override { return E_NOTIMPL; }
  HRESULT GetFile(int, LPOLESTR, int, double*, double*) override { return E_NOTIMPL; }
  HRESULT GetColor(EColorFormat*) override { return E_NOTIMPL; }
  HRESULT GetAspectRatio(double*) override { return E_NOTIMPL; }
  HRESULT GetFailedFile(int*) override { return E_NOTIMPL; }
  HRESULT SetAdapterId(unsigned char id) override { return Log("SetAdapterId", id); }
  HRESULT GetAdapterId(unsigned char*) override { return E_NOTIMPL; }
  HRESULT SetScsiId(unsigned char id) override { return Log("SetScsiId", id); }
  HRESULT GetScsiId(unsigned char*) override { return E_NOTIMPL; }
  HRESULT SetTrackNumber(unsigned char track) override { return Log("SetTrackNumber", track); }
  HRESULT GetTrackNumber(unsigned char*) override { return E_NOTIMPL; }
  HRESULT SetTestMode(int mode) override { return Log("SetTestMode", mode); }
  HRESULT put_Enable(BOOL enable) override { return Log("put_Enable", enable); }
  HRESULT put_MixLevel(double level) override { return Log("put_MixLevel", level); }
  HRESULT SuggestAllocatorProperties(const ALLOCATOR_PROPERTIES* properties) override;
  // The external transport's mode, unrelated to the interleaving mode of the same name above.
  HRESULT put_Mode(LONG mode) override;
  HRESULT get_Mode(LONG* mode) override;
  // SetWidth and SetHeight are the screen capture's above.
  HRESULT SetAutoSize(bool autoSize) override { return Log("SetAutoSize", autoSize); }
  HRESULT SetUseStreamAspectRatio(bool use) override { return Log("SetUseStreamAspectRatio", use); }
  HRESULT SetUseInputAspectRatio(bool use) override { return Log("SetUseInputAspectRatio", use); }
  HRESULT SetInputAspectRatio(double ratio) override { return Log("SetInputAspectRatio", ratio); }
  HRESULT SetOutputAspectRatio(double ratio) override { return Log("SetOutputAspectRatio", ratio); }
  HRESULT SetVideoScaling(TVideoScaling scaling) override { return Log("SetVideoScaling", static_cast<int>(scaling)); }
  HRESULT GetAutoSize(bool*) override { return E_NOTIMPL; }
  HRESULT GetWidth(USHORT*) override { return E_NOTIMPL; }
  HRESULT GetHeight(USHORT*) override { return E_NOTIMPL; }
  HRESULT GetUseStreamAspectRatio(bool*) override { return E_NOTIMPL; }
  HRESULT GetUseInputAspectRatio(bool*) override { return E_NOTIMPL; }
  HRESULT GetInputAspectRatio(double*) override { return E_NOTIMPL; }
  HRESULT GetOutputAspectRatio(double*) override { return E_NOTIMPL; }
  HRESULT GetVideoScaling(TVideoScaling*) override { return E_NOTIMPL; }

 private:
  // T is deduced from both arguments, so a record field must have exactly the type of the setter's
  // parameter, LONG or OAHWND. Any other field type fails to compile instead of being narrowed
  // silently.
  template <typename T>
  static HRESULT Record(T& field, T value) {
    field = value;
    return S_OK;
  }
  // Appends "name(arguments)" to the call log; S_OK.
  template <typename... Args>
  HRESULT Log(const char* name, Args... args);
  // Frames are the one format that gets converted. Media time, or any other format stored, passes
  // through both helpers as plain 100 ns units.
  bool InFrames() const { return mTimeFormat == TIME_FORMAT_FRAME; }
  // Integer division drops a started frame: with a frame time of 400000, 1000000 units become
  // frame 2, and FromFormat turns that back into 800000. A round trip through frames can thus lose
  // almost one frame. mFrameTime must not be zero while the frame format is set.
  LONGLONG ToFormat(LONGLONG units) const { return InFrames() ? units / mFrameTime : units; }
  // With the default frame time, frame 250 becomes 100000000 units, ten seconds. The product is
  // not checked for overflow, so frame numbers have to stay below the LONGLONG maximum divided by
  // mFrameTime.
  LONGLONG FromFormat(LONGLONG value) const { return InFrames() ? value * mFrameTime : value; }

  // A plain pointer that takes part in no counting itself, so the owner has to outlive this
  // object. A counted reference would form a cycle with an owner that holds its parts.
  IUnknown* const mOwner;
  const DWORD mParts;
  LONGLONG mDuration = 0;
  LONGLONG mCurrent = 0;
  LONGLONG mStop = 0;
  // 40 ms in 100 ns units, which is 25 frames a second.
  LONGLONG mFrameTime = 400000;
  GUID mTimeFormat = TIME_FORMAT_MEDIA_TIME;
  SLxSeekRecord mSeekRecord{};
  // Starts outside the 0.0 to 1.0 of an explicit quality, so a test can tell the initial value
  // from such a setting.
  double mQuality = -1;
  HRESULT mAboutAnswer = S_OK;
  HRESULT mConfigAnswer = S_OK;
  int mLastDialog = 0;
  HWND mLastParent = nullptr;
  std::vector<BYTE> mState;
  // One -1 for each of the nine properties, so a 0 passed by a caller, such as OAFALSE for the
  // visible state, shows as a change.
  SLxVideoWindowRecord mWindow{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  CLSID mDmo = GUID_NULL;
  GUID mDmoCategory = GUID_NULL;
  std::string mLog;
  LONG mTransportMode = ED_MODE_STOP;
};
