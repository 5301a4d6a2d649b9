#pragma once
// The optional interfaces of a fake filter or pin, in one object that forwards its IUnknown to
// its owner. Used from the test's thread only.
#include <vector>

#include "dshow/Codecs.h"
#include "dshow/Seeking.h"
#include "dshow/Video.h"
#include "dshow/Writers.h"
#include "lxfakefilters/FakeFilters.h"

class CFakeParts final : public IMediaSeeking,
                         public IAMVideoCompression,
                         public IAMStreamControl,
                         public IAMVfwCompressDialogs,
                         public IDMOWrapperFilter,
                         public IPassTime,
                         public IVideoWindow {
 public:
  CFakeParts(IUnknown* owner, DWORD parts);

  HRESULT QueryInterface(REFIID iid, void** object) override { return mOwner->QueryInterface(iid, object); }
  ULONG AddRef() override { return mOwner->AddRef(); }
  ULONG Release() override { return mOwner->Release(); }

  // The part answering `iid`, with a reference; E_NOINTERFACE for a part not set.
  HRESULT Query(REFIID iid, void** object);

  void SetSeeking(LONGLONG duration, LONGLONG position, LONGLONG frameTime);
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

  HRESULT StartAt(const REFERENCE_TIME*, DWORD) override { return S_OK; }
  HRESULT StopAt(const REFERENCE_TIME*, BOOL, DWORD) override { return S_OK; }

  HRESULT ShowDialog(int dialog, HWND parent) override;
  HRESULT GetState(LPVOID state, int* size) override;
  HRESULT SetState(LPVOID state, int size) override;

  HRESULT Init(REFCLSID dmo, REFCLSID category) override;

  HRESULT GetPassTime(double* seconds) override;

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

 private:
  template <typename T>
  static HRESULT Record(T& field, T value) {
    field = value;
    return S_OK;
  }
  bool InFrames() const { return mTimeFormat == TIME_FORMAT_FRAME; }
  LONGLONG ToFormat(LONGLONG units) const { return InFrames() ? units / mFrameTime : units; }
  LONGLONG FromFormat(LONGLONG value) const { return InFrames() ? value * mFrameTime : value; }

  IUnknown* const mOwner;
  const DWORD mParts;
  LONGLONG mDuration = 0;
  LONGLONG mCurrent = 0;
  LONGLONG mStop = 0;
  LONGLONG mFrameTime = 400000;
  GUID mTimeFormat = TIME_FORMAT_MEDIA_TIME;
  SLxSeekRecord mSeekRecord{};
  double mQuality = -1;
  HRESULT mAboutAnswer = S_OK;
  HRESULT mConfigAnswer = S_OK;
  int mLastDialog = 0;
  HWND mLastParent = nullptr;
  std::vector<BYTE> mState;
  SLxVideoWindowRecord mWindow{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  CLSID mDmo = GUID_NULL;
  GUID mDmoCategory = GUID_NULL;
};
