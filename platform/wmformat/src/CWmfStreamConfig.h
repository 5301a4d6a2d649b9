/*
 * Declares the object that carries one stream between a profile and its user. Its three interface
 * bases share the single mStream, so a media type set through one is seen through the others.
 */
#pragma once
// A stream configuration: the values of one stream, answering the stream, media type and (for
// video) encoder-setting calls. Profiles hand out and take in copies of these.
#include "IWmfData.h"
#include "com/TComObject.h"

class CWmfStreamConfig final : public TComObject<IWMStreamConfig, IWMVideoMediaProps, IWmfStreamData> {
 public:
  // Takes the stream by value, which cuts the link to the profile it came from.
  explicit CWmfStreamConfig(SWmStream stream) : mStream(std::move(stream)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;

  HRESULT GetStreamType(GUID* type) override;
  HRESULT GetStreamNumber(WORD* number) override;
  HRESULT SetStreamNumber(WORD number) override;
  HRESULT GetStreamName(WCHAR* name, WORD* length) override;
  HRESULT SetStreamName(const WCHAR* name) override;
  HRESULT GetConnectionName(WCHAR* name, WORD* length) override;
  HRESULT SetConnectionName(const WCHAR* name) override;
  HRESULT GetBitrate(DWORD* bitrate) override;
  HRESULT SetBitrate(DWORD bitrate) override;
  HRESULT GetBufferWindow(DWORD* milliseconds) override;
  HRESULT SetBufferWindow(DWORD milliseconds) override;

  HRESULT GetType(GUID* type) override;
  HRESULT GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) override;
  HRESULT SetMediaType(WM_MEDIA_TYPE* type) override;
  HRESULT GetMaxKeyFrameSpacing(LONGLONG* spacing) override;
  HRESULT SetMaxKeyFrameSpacing(LONGLONG spacing) override;
  HRESULT GetQuality(DWORD* quality) override;
  HRESULT SetQuality(DWORD quality) override;

  // Refers to the live values without copying. The profile reads them through this call and copies
  // what it keeps, so the reference need not outlive the call that fetched it.
  const SWmStream& StreamData() override { return mStream; }

 private:
  // The major type is set at construction and stays; the other values change through the setters.
  SWmStream mStream;
};
