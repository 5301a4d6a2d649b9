#pragma once
// The input side of every object that reads a video frame in place: whole frame size, the rectangle
// to process, line width, pixel format, data, row order, colour flag, grey chroma and an optional
// per-pixel mask, with the plane geometry of every pixel format. Base of the scalers, effects and
// detectors. Frame buffers belong to the caller; nothing is clipped, so the caller keeps the rectangle
// inside the frame and supplies frames of the size the geometry implies.
#include <cstddef>
#include <memory>

#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

class CVideoProcessor {
 public:
  CVideoProcessor() = default;
  CVideoProcessor(const CVideoProcessor&) = delete;
  CVideoProcessor& operator=(const CVideoProcessor&) = delete;
  virtual ~CVideoProcessor();

  // Geometry, format and row order. Each stores only a changed value and then tells the subclass
  // (InputChanged). A new original size also resets the rectangle to the whole width or height and
  // drops the mask, which was made for the old size.
  void SetOriginalWidth(USHORT width);
  void SetOriginalHeight(USHORT height);
  void SetInputX(USHORT x);
  void SetInputY(USHORT y);  // counted from the top of the picture, whatever the row order
  void SetInputWidth(USHORT width);
  void SetInputHeight(USHORT height);
  void SetInputImageWidth(SHORT width);  // line width in pixels; 0: the original width
  void SetInputImageHeight(SHORT height);  // kept for callers; nothing reads it
  void SetInputColor(EColorFormat color);
  // The input lines are read from the last stored line upward.
  void SetFlip(bool flip);

  virtual void SetInputData(unsigned char* data) { mInputData = data; }
  // When false, scalers and effects take their grey path.
  void SetColor(bool color) { mColor = color; }
  // Chroma that the grey paths write, and that a luma-only input reads as its chroma.
  void SetGreyU(BYTE u) { mGreyU = u; }
  void SetGreyV(BYTE v) { mGreyV = v; }

  // Copies original width x original height bytes (non-zero: the pixel may be written) at every call,
  // so the caller's mask may change between frames; null drops the copy.
  void SetMask(const unsigned char* mask);
  void ResetMask();

  USHORT GetOriginalWidth() const { return mOriginalWidth; }
  USHORT GetOriginalHeight() const { return mOriginalHeight; }
  USHORT GetInputX() const { return mInputX; }
  USHORT GetInputY() const { return mInputY; }
  USHORT GetInputWidth() const { return mInputWidth; }
  USHORT GetInputHeight() const { return mInputHeight; }
  SHORT GetInputImageWidth() const { return mInputImageWidth; }
  SHORT GetInputImageHeight() const { return mInputImageHeight; }
  EColorFormat GetInputColor() const { return mInputColor; }
  unsigned char* GetInputData() const { return mInputData; }
  bool GetFlip() const { return mFlip; }
  bool GetColor() const { return mColor; }
  BYTE GetGreyU() const { return mGreyU; }
  BYTE GetGreyV() const { return mGreyV; }
  bool HasMask() const { return mMask != nullptr; }

  // 255 (-1 as a signed byte) when flipped, else 1.
  BYTE GetSign() const { return mFlip ? 255 : 1; }
  // -v when flipped, else v.
  SHORT AddSign(USHORT v) const { return static_cast<SHORT>(mFlip ? -static_cast<int>(v) : v); }

  // Single-plane frames. Stepping from the data start by the line size visits the rectangle's lines
  // from its top line downward in picture order, whichever way the lines are stored.
  BYTE GetInputBytePerPixel() const;
  SHORT GetInputLineSize() const;
  SHORT GetInputProcessingAreaLineSize() const;  // the bytes of one line of the rectangle
  unsigned char* GetInputDataStart() const;
  // The mask byte of the rectangle's top-left pixel; null without a mask.
  unsigned char* GetMaskDataStart() const;

  // Planes of the rectangle. Steps count from one sample group to the next (a 4:2:2 pair is 4 bytes
  // and holds two luma samples 2 bytes apart); the byte position inside a group is the reader's.
  // Line sizes are negative when flipped. A luma-only input (kYOnly) reads its chroma from the grey
  // U and V bytes with step and line size 0.
  USHORT GetInputYWidth() const { return mInputWidth; }
  USHORT GetInputUWidth() const;
  USHORT GetInputVWidth() const { return GetInputUWidth(); }
  USHORT GetInputYHeight() const { return mInputHeight; }
  USHORT GetInputUHeight() const;
  USHORT GetInputVHeight() const { return GetInputUHeight(); }
  BYTE GetInputYBytePerPixel() const;
  BYTE GetInputUBytePerPixel() const;
  BYTE GetInputVBytePerPixel() const { return GetInputUBytePerPixel(); }
  SHORT GetInputYLineSize() const;
  SHORT GetInputULineSize() const;
  SHORT GetInputVLineSize() const { return GetInputULineSize(); }
  unsigned char* GetInputYDataStart() const;
  unsigned char* GetInputUDataStart() const { return GetInputChromaStart(true); }
  unsigned char* GetInputVDataStart() const { return GetInputChromaStart(false); }

 protected:
  // A setter changed the input geometry, format or row order: state built from it is stale.
  virtual void InputChanged() {}

 private:
  template <typename T>
  void StoreInput(T& field, T value);
  USHORT GetInputLineWidth() const;
  unsigned char* GetInputChromaStart(bool u) const;
  // First byte of the rectangle in a plane that starts planeOffset bytes into the frame.
  unsigned char* GetInputPlaneStart(std::ptrdiff_t planeOffset, SHORT lineSize, BYTE step, BYTE columns,
                                    BYTE rows) const;

  BYTE mGreyU = 128;
  BYTE mGreyV = 128;
  USHORT mOriginalWidth = 0;
  USHORT mOriginalHeight = 0;
  USHORT mInputX = 0;
  USHORT mInputY = 0;
  USHORT mInputWidth = 0;
  USHORT mInputHeight = 0;
  SHORT mInputImageWidth = 0;
  SHORT mInputImageHeight = 0;
  EColorFormat mInputColor{};
  unsigned char* mInputData = nullptr;
  bool mFlip = false;
  bool mColor = true;
  std::unique_ptr<unsigned char[]> mMask;
  std::size_t mMaskSize = 0;
};
