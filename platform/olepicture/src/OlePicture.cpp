/*
 * Loads a picture from a stream into a COM object. OleLoadPicture checks its arguments, collects
 * the stream's bytes in memory with ReadBytes, has CPicture decode them, and moves the result into
 * a CPictureObject, which hands out the bitmap handle from then on.
 */
#include "olepicture/OlePicture.h"

#include <memory>
#include <new>
#include <vector>

#include "com/TComObject.h"
#include "olepicture/CPicture.h"

namespace {

class CPictureObject final : public TComObject<IPicture> {
 public:
  explicit CPictureObject(std::unique_ptr<CPicture> picture) : mPicture(std::move(picture)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IPicture ? static_cast<IPicture*>(this) : nullptr, object);
  }
  HRESULT get_Handle(OLE_HANDLE* handle) override {
    // The handle comes straight from mPicture, without a copy, and mPicture goes when this object
    // does.
    if (!handle) return E_POINTER;
    *handle = reinterpret_cast<OLE_HANDLE>(mPicture->Bitmap());
    return S_OK;
  }

 private:
  const std::unique_ptr<CPicture> mPicture;
};

// The stream's bytes from its position: `size` of them, or all that are left for 0; false when
// fewer come.
bool ReadBytes(IStream* stream, LONG size, std::vector<BYTE>& bytes) {
  constexpr ULONG kChunk = 64 * 1024;
  // With size 0 only an empty read ends the loop, so a short one does not: 100000 bytes may come
  // as 65536, 34464 and 0.
  for (;;) {
    const size_t had = bytes.size();
    const ULONG wanted = size > 0 ? static_cast<ULONG>(size) : kChunk;
    bytes.resize(had + wanted);
    ULONG read = 0;
    if (FAILED(stream->Read(bytes.data() + had, wanted, &read))) return false;
    bytes.resize(had + read);
    if (size > 0) return read == wanted;
    if (read == 0) return true;
  }
}

}  // namespace

HRESULT OleLoadPicture(LPSTREAM stream, LONG size, BOOL, REFIID iid, void** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  if (!stream) return E_POINTER;
  if (iid != IID_IPicture && iid != IID_IUnknown) return E_NOINTERFACE;
  std::vector<BYTE> bytes;
  // A negative size is refused here, since ReadBytes would take it as a read to the end.
  if (size < 0 || !ReadBytes(stream, size, bytes)) return CTL_E_INVALIDPICTURE;
  std::unique_ptr<CPicture> decoded = CPicture::Load(bytes.data(), bytes.size());
  if (!decoded) return CTL_E_INVALIDPICTURE;
  auto* object = new (std::nothrow) CPictureObject(std::move(decoded));
  if (!object) return E_OUTOFMEMORY;
  *picture = static_cast<IPicture*>(object);
  return S_OK;
}
