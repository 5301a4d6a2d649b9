/*
 * Keeps one profile's streams as plain values in mData and trades copies of them with callers. A
 * stream goes out wrapped in a new configuration object; AddStream and ReconfigStream read the
 * values back out of such an object and copy them in. Changes to a configuration therefore reach
 * the profile only when it is passed back. Streams are looked up by number, and AddStream refuses
 * a number already present.
 */
#include "CWmfProfile.h"

#include <algorithm>
#include <new>

#include "CWmfStreamConfig.h"
#include "UWmfText.h"

namespace {

HRESULT HandOut(const SWmStream& stream, IWMStreamConfig** config) {
  if (!config) return E_POINTER;
  *config = new (std::nothrow) CWmfStreamConfig(stream);
  return *config ? S_OK : E_OUTOFMEMORY;
}

// Gives null for a null object or one that does not answer IID_IWmfStreamData. The pointer leads
// into the configuration's own data, so it is good only while the caller keeps that object.
const SWmStream* StreamOf(IWMStreamConfig* config) {
  IWmfStreamData* data = QueryData<IWmfStreamData>(config, IID_IWmfStreamData);
  return data ? &data->StreamData() : nullptr;
}

}  // namespace

HRESULT CWmfProfile::QueryInterface(REFIID iid, void** object) {
  // Both bases carry their own IUnknown, so each id must get the pointer cast through the matching
  // base. IUnknown goes through IWMProfile every time, because COM identity needs one fixed
  // address.
  IUnknown* found = nullptr;
  if (iid == IID_IUnknown || iid == IID_IWMProfile)
    found = static_cast<IWMProfile*>(this);
  else if (iid == IID_IWmfProfileData)
    found = static_cast<IWmfProfileData*>(this);
  return Answer(found, object);
}

HRESULT CWmfProfile::GetVersion(WMT_VERSION* version) {
  if (!version) return E_POINTER;
  *version = mData.version;
  return S_OK;
}

HRESULT CWmfProfile::GetName(WCHAR* name, DWORD* length) { return CopyOutText(mData.name, name, length); }
HRESULT CWmfProfile::GetDescription(WCHAR* description, DWORD* length) {
  return CopyOutText(mData.description, description, length);
}

HRESULT CWmfProfile::SetName(const WCHAR* name) {
  if (!IsStorableText(name)) return E_INVALIDARG;
  mData.name = WideToUtf8(name);
  return S_OK;
}

HRESULT CWmfProfile::SetDescription(const WCHAR* description) {
  if (!IsStorableText(description)) return E_INVALIDARG;
  mData.description = WideToUtf8(description);
  return S_OK;
}

HRESULT CWmfProfile::GetStreamCount(DWORD* count) {
  if (!count) return E_POINTER;
  *count = static_cast<DWORD>(mData.streams.size());
  return S_OK;
}

HRESULT CWmfProfile::GetStream(DWORD index, IWMStreamConfig** config) {
  // Cleared before the checks so that a refused index leaves null behind; a null config itself is
  // reported by HandOut.
  if (config) *config = nullptr;
  if (index >= mData.streams.size()) return E_INVALIDARG;
  return HandOut(mData.streams[index], config);
}

std::vector<SWmStream>::iterator CWmfProfile::FindStream(WORD number) {
  return std::find_if(mData.streams.begin(), mData.streams.end(),
                      [number](const SWmStream& stream) { return stream.number == number; });
}

HRESULT CWmfProfile::GetStreamByNumber(WORD number, IWMStreamConfig** config) {
  if (config) *config = nullptr;
  const auto found = FindStream(number);
  if (found == mData.streams.end()) return E_INVALIDARG;
  return HandOut(*found, config);
}

HRESULT CWmfProfile::RemoveStream(IWMStreamConfig* config) {
  // Only the number in the configuration counts; its other values need not match the stored
  // stream.
  const SWmStream* stream = StreamOf(config);
  return stream ? RemoveStreamByNumber(stream->number) : E_INVALIDARG;
}

HRESULT CWmfProfile::RemoveStreamByNumber(WORD number) {
  const auto found = FindStream(number);
  if (found == mData.streams.end()) return E_INVALIDARG;
  mData.streams.erase(found);
  return S_OK;
}

HRESULT CWmfProfile::AddStream(IWMStreamConfig* config) {
  const SWmStream* stream = StreamOf(config);
  // A stream from CreateNewStream still has number 0 and fails here until SetStreamNumber gives it
  // one from 1 to 63.
  if (!stream || !IsUsableStream(*stream) || FindStream(stream->number) != mData.streams.end()) return E_INVALIDARG;
  mData.streams.push_back(*stream);
  return S_OK;
}

HRESULT CWmfProfile::ReconfigStream(IWMStreamConfig* config) {
  const SWmStream* stream = StreamOf(config);
  if (!stream || !IsUsableStream(*stream)) return E_INVALIDARG;
  const auto found = FindStream(stream->number);
  // The major type is fixed for a stored stream. The assignment below overwrites it in place, so
  // stream indexes do not shift.
  if (found == mData.streams.end() || found->majorType != stream->majorType) return E_INVALIDARG;
  *found = *stream;
  return S_OK;
}

HRESULT CWmfProfile::CreateNewStream(REFGUID type, IWMStreamConfig** config) {
  if (config) *config = nullptr;
  if (type != MEDIATYPE_Video && type != MEDIATYPE_Audio) return E_INVALIDARG;
  SWmStream stream;
  stream.majorType = type;
  // The audio figure agrees with the default format: 8000 bytes per second times 8 is 64000 bits.
  stream.bitrate = type == MEDIATYPE_Video ? 300000 : 64000;
  return HandOut(stream, config);
}
