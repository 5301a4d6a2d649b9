#pragma once
// The still-pictures source's one output pin ("Video Pin"): each sample is one picture of its
// slide show, letterboxed into the frame by the embedded feeder and stamped with the picture's
// own time span, so the times follow the pictures' durations, not a frame rate. Every run starts
// at the first picture; the stream ends after the last one, or at a picture that cannot be
// drawn, which GetFailedFile then names.
//
// The list and the frame settings are changed through IStillPictures on the application thread
// while the filter is stopped; the frame settings take the media type lock, since downstream
// reads the types on its own threads. FillBuffer runs on the worker.
#include <atomic>

#include "filters/PictureFilters.h"
#include "sourcebase/CSourcePin.h"
#include "winkit/CSlideShowFeeder.h"

class CStillPicturesPin : public CSourcePin, public IStillPictures {
 public:
  // The nominal rate written into the types.
  static constexpr double kFrameRate = 10.0;

  // A 640 x 480 frame.
  CStillPicturesPin(HRESULT* phr, CSource* filter);

  DECLARE_IUNKNOWN
  // IStillPictures, then the pin's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  CBitmapFeeder* GetFeeder() override { return &mFeeder; }
  // RGB32 bottom-up, RGB32 top-down, RGB24 bottom-up, RGB24 top-down (VIDEOINFOHEADER) at the
  // frame size, with the bit rate and frame time of the nominal rate; E_INVALIDARG below 0,
  // VFW_S_NO_MORE_ITEMS past them.
  HRESULT GetMediaType(int position, CMediaType* type) override;

  HRESULT Reset() override;
  HRESULT AddFile(LPCOLESTR path, double duration, double aspectRatio) override;
  HRESULT SetColor(EColorFormat color) override;
  HRESULT SetWidth(USHORT width) override;
  HRESULT SetHeight(USHORT height) override;
  HRESULT SetAspectRatio(double aspectRatio) override;
  HRESULT GetFileCount(int* count) override;
  HRESULT GetFile(int index, LPOLESTR path, int pathSize, double* duration, double* aspectRatio) override;
  HRESULT GetColor(EColorFormat* color) override;
  HRESULT GetWidth(USHORT* width) override;
  HRESULT GetHeight(USHORT* height) override;
  HRESULT GetAspectRatio(double* aspectRatio) override;
  HRESULT GetFailedFile(int* index) override;

 protected:
  // A type the sample brings sets the feeder up first; then the next picture, or S_FALSE (the
  // end of the stream) past the last one or at one that cannot be drawn.
  HRESULT FillBuffer(IMediaSample* sample) override;
  // Each run starts again at the first picture, with no failed one.
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;

 private:
  // Copies the drawn frame into the sample (at most what it holds) with the picture's times.
  void Deliver(IMediaSample* sample, BYTE* data, double start, double end);

  CSlideShowFeeder mFeeder;
  int mPictureIndex = -1;  // the last picture delivered; the worker's
  std::atomic<int> mFailedIndex{-1};
};
