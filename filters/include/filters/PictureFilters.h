#pragma once
// Class id and settings interface of the picturefilter module's still-pictures source, shared by
// the module and the media runtime that creates it.
#include "com/Unknown.h"
#include "enginebase/EColorFormat.h"

inline constexpr CLSID CLSID_StillPicturesSource = MakeGuid("{817983C2-9CD0-4BAE-8884-48991F78C3AA}");
inline constexpr IID IID_IStillPictures = MakeGuid("{6A62FE38-6AAD-4060-B249-F4DA6D49222F}");

// The slide show the source plays, filled while the filter is stopped. Paths are UTF-16. Each
// answers S_OK except as said; the getters answer E_POINTER for a null out pointer.
struct IStillPictures : IUnknown {
  // Empties the picture list.
  virtual HRESULT Reset() = 0;
  // Appends a picture shown for `duration` seconds; an aspect ratio of 0 takes the picture's own.
  virtual HRESULT AddFile(LPCOLESTR path, double duration, double aspectRatio) = 0;
  // The frame's colour, size (640 x 480 until set) and display aspect ratio (4/3), which the
  // pictures are letterboxed into. A connection sets colour, size and row order from its type.
  virtual HRESULT SetColor(EColorFormat color) = 0;
  virtual HRESULT SetWidth(USHORT width) = 0;
  virtual HRESULT SetHeight(USHORT height) = 0;
  virtual HRESULT SetAspectRatio(double aspectRatio) = 0;
  virtual HRESULT GetFileCount(int* count) = 0;
  // The picture's path (at most `pathSize` units with its terminator), duration and aspect
  // ratio. E_FAIL when there is no picture at `index`; E_NOT_SUFFICIENT_BUFFER, with nothing
  // copied, when the path does not fit.
  virtual HRESULT GetFile(int index, LPOLESTR path, int pathSize, double* duration, double* aspectRatio) = 0;
  virtual HRESULT GetColor(EColorFormat* color) = 0;
  virtual HRESULT GetWidth(USHORT* width) = 0;
  virtual HRESULT GetHeight(USHORT* height) = 0;
  virtual HRESULT GetAspectRatio(double* aspectRatio) = 0;
  // The picture that ended the last run because it could not be read: S_OK with its index;
  // S_FALSE with -1 when no picture failed since the run began.
  virtual HRESULT GetFailedFile(int* index) = 0;
};
