#pragma once
// Class id and settings interface of the picturefilter module's still-pictures source, shared by
// the module and the media runtime that creates it.
#include "com/Unknown.h"

inline constexpr CLSID CLSID_StillPicturesSource = MakeGuid("{817983C2-9CD0-4BAE-8884-48991F78C3AA}");
inline constexpr IID IID_IStillPictures = MakeGuid("{6A62FE38-6AAD-4060-B249-F4DA6D49222F}");

// The slide show the source plays; each answers S_OK.
struct IStillPictures : IUnknown {
  // The frame size (640 x 480 until set).
  virtual HRESULT SetWidth(USHORT width) = 0;
  virtual HRESULT SetHeight(USHORT height) = 0;
  // Appends a picture shown for `duration` seconds; an aspect ratio of 0 takes the picture's own.
  virtual HRESULT AddFile(LPCOLESTR path, double duration, double aspectRatio) = 0;
};
