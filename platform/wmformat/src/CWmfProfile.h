/*
 * Declares the profile object, which serves callers through IWMProfile and the runtime itself
 * through IWmfProfileData, both working on the same values.
 */
#pragma once
// A profile: its version, name, description and streams, held as values.
#include "IWmfData.h"
#include "com/TComObject.h"

class CWmfProfile final : public TComObject<IWMProfile, IWmfProfileData> {
 public:
  explicit CWmfProfile(SWmProfileData data) : mData(std::move(data)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;

  HRESULT GetVersion(WMT_VERSION* version) override;
  HRESULT GetName(WCHAR* name, DWORD* length) override;
  HRESULT SetName(const WCHAR* name) override;
  HRESULT GetDescription(WCHAR* description, DWORD* length) override;
  HRESULT SetDescription(const WCHAR* description) override;
  HRESULT GetStreamCount(DWORD* count) override;
  HRESULT GetStream(DWORD index, IWMStreamConfig** config) override;
  HRESULT GetStreamByNumber(WORD number, IWMStreamConfig** config) override;
  HRESULT RemoveStream(IWMStreamConfig* config) override;
  HRESULT RemoveStreamByNumber(WORD number) override;
  HRESULT AddStream(IWMStreamConfig* config) override;
  HRESULT ReconfigStream(IWMStreamConfig* config) override;
  HRESULT CreateNewStream(REFGUID type, IWMStreamConfig** config) override;

  // Returns the live values, not a snapshot: the reference shows later edits and ends with the
  // profile, so a user that needs the data longer must copy it.
  const SWmProfileData& ProfileData() override { return mData; }

 private:
  // The stream with that number, or end().
  std::vector<SWmStream>::iterator FindStream(WORD number);

  // Streams stay in the order they were added or loaded, and that order is the index GetStream
  // takes.
  SWmProfileData mData;
};
