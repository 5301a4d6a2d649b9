/*
 * Copies and frees media types that own a task memory format block and a counted pUnk.
 */
#include <cstring>

#include "com/Runtime.h"
#include "dshow/MediaTypes.h"

void FreeMediaType(AM_MEDIA_TYPE& type) {
  CoTaskMemFree(type.pbFormat);
  type.pbFormat = nullptr;
  type.cbFormat = 0;
  if (type.pUnk) {
    type.pUnk->Release();
    type.pUnk = nullptr;
  }
}

void DeleteMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return;
  FreeMediaType(*type);
  CoTaskMemFree(type);
}

// The target's old block and reference are overwritten without being freed, so it must come in
// empty or uninitialised.
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source) {
  if (!target || !source) return E_POINTER;
  *target = *source;
  // The struct copy duplicated only the pointer; this is the reference that FreeMediaType later
  // releases.
  if (target->pUnk) target->pUnk->AddRef();
  // A block that is not there is not copied, whatever the length says.
  if (!source->pbFormat || source->cbFormat == 0) {
    target->cbFormat = 0;
    target->pbFormat = nullptr;
    return S_OK;
  }
  target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
  if (!target->pbFormat) {
    // The target still holds its pUnk reference, so the caller frees it after this failure, as
    // CreateMediaType does.
    target->cbFormat = 0;
    return E_OUTOFMEMORY;
  }
  std::memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
  return S_OK;
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source) {
  if (!source) return nullptr;
  auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (type && FAILED(CopyMediaType(type, source))) {
    DeleteMediaType(type);
    return nullptr;
  }
  return type;
}
