#pragma once
// The system's picture decoder as the Windows utilities' loaders call it: the bytes of a picture
// file read from a stream become a picture object that hands out its bitmap (a top-down 32-bit
// DIB section, CPicture's), which belongs to the picture and goes with its last reference.
#include "com/Stream.h"
#include "win32/Bitmap.h"

// Pointer-wide: a handle is a pointer here.
using OLE_HANDLE = UINT_PTR;

struct IPicture : IUnknown {
  // The picture's bitmap (an HBITMAP).
  virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
};
using LPPICTURE = IPicture*;
inline constexpr IID IID_IPicture = MakeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");

// The bytes are no picture that the decoder reads.
constexpr HRESULT CTL_E_INVALIDPICTURE = static_cast<HRESULT>(0x800A017Cu);

// Reads `size` bytes of the stream from its position (0: up to its end), decodes them and hands
// out the picture under `iid` (IID_IPicture or IID_IUnknown). CTL_E_INVALIDPICTURE, with a null
// picture, when the stream holds fewer bytes or no picture; E_NOINTERFACE for another interface;
// E_POINTER for a null stream or out pointer. The original bytes are never kept, whatever
// `keepOriginalFormat` asks.
HRESULT OleLoadPicture(LPSTREAM stream, LONG size, BOOL keepOriginalFormat, REFIID iid, void** picture);
