#pragma once
// Converts one video frame at a time between pixel formats, frame sizes and rectangles. It does no
// pixel work itself: on the first Convert after any change of its settings it builds one scaler for
// the format pair, or two joined by an intermediate frame (the bridge) so that a colour conversion
// that also enlarges runs at the smaller size, and sets them up. Until the next change each Convert
// only hands the buffers to the scalers.
//
// The caller provides an input frame that matches the input colour, original size and line width, and
// an output frame of at least GetOutputBufferSize() bytes; frame buffers stay the caller's.
// One thread at a time; nothing is locked.
#include <memory>

#include "enginebase/CVideoScaler.h"
#include "win32/Types.h"

class CVideoConverter {
 public:
  CVideoConverter();
  CVideoConverter(const CVideoConverter&) = delete;
  CVideoConverter& operator=(const CVideoConverter&) = delete;
  virtual ~CVideoConverter();

  // Each setter stores only a changed value and then calls Reset(), so the scalers are built again at
  // the next Convert. A new original or target size also resets the input or output rectangle to the
  // whole width or height.
  void SetOriginalWidth(USHORT width);
  void SetOriginalHeight(USHORT height);
  void SetInputX(USHORT x);
  void SetInputY(USHORT y);
  void SetInputWidth(USHORT width);
  void SetInputHeight(USHORT height);
  void SetInputImageWidth(USHORT width);  // line width in pixels; 0: the original width
  void SetInputImageHeight(USHORT height);
  void SetTargetWidth(USHORT width);
  void SetTargetHeight(USHORT height);
  void SetOutputX(USHORT x);
  void SetOutputY(USHORT y);
  void SetOutputWidth(USHORT width);
  void SetOutputHeight(USHORT height);
  void SetOutputImageWidth(USHORT width);  // line width in pixels; 0: the target width
  void SetOutputImageHeight(USHORT height);
  void SetInputColor(EColorFormat color);
  void SetOutputColor(EColorFormat color);
  // Colour, then original (target) width and height.
  void SetInputFormat(EColorFormat color, USHORT width, USHORT height);
  void SetOutputFormat(EColorFormat color, USHORT width, USHORT height);

  // Row orders of the two buffers; Convert reads the input in the output's order.
  void SetInputTopDown(bool topDown) { mInputTopDown = topDown; }
  void SetOutputTopDown(bool topDown) { mOutputTopDown = topDown; }
  // The input is read from its last stored line upward. A change drops the scalers, as the base
  // Reset does, without calling an override of Reset.
  void SetFlip(bool flip);
  // A per-pixel mask over the original frame (non-zero: may be written), used when one scaler does
  // the whole conversion. The caller keeps it alive while converting.
  void SetMask(const unsigned char* mask) { mMask = mask; }

  USHORT GetOriginalWidth() const { return mOriginalWidth; }
  USHORT GetOriginalHeight() const { return mOriginalHeight; }
  USHORT GetInputX() const { return mInputX; }
  USHORT GetInputY() const { return mInputY; }
  USHORT GetInputWidth() const { return mInputWidth; }
  USHORT GetInputHeight() const { return mInputHeight; }
  USHORT GetInputImageWidth() const { return mInputImageWidth; }
  USHORT GetTargetWidth() const { return mTargetWidth; }
  USHORT GetTargetHeight() const { return mTargetHeight; }
  USHORT GetOutputX() const { return mOutputX; }
  USHORT GetOutputY() const { return mOutputY; }
  USHORT GetOutputWidth() const { return mOutputWidth; }
  USHORT GetOutputHeight() const { return mOutputHeight; }
  EColorFormat GetInputColor() const { return mInputColor; }
  EColorFormat GetOutputColor() const { return mOutputColor; }
  bool GetFlip() const { return mFlip; }

  // Bytes of a whole frame of a pixel format, worked out in 64 bits; 0 when that does not fit 32.
  static ULONG GetBufferSize(EColorFormat color, USHORT width, USHORT height);
  // The output image size when both its width and height are set, else the target size.
  ULONG GetOutputBufferSize() const;

  // Converts one frame from `in` into `out`; `time` is for subclasses that follow the picture over
  // time. Writes nothing when no scaler could be built, or when a line of the input, the output or the
  // bridge frame is longer than the scalers' 16-bit line steps hold (32,767 bytes for frames that are
  // read, 65,535 for the output): such a frame is refused, never addressed with a wrapped size.
  virtual void Convert(unsigned char* in, unsigned char* out, double time);
  // Drops the scalers and the bridge frame.
  virtual void Reset();

 protected:
  // Builds and sets up the scalers from the current settings; nothing while they exist.
  virtual void Initialize();
  // Whether the conversion goes through a bridge frame, and its colour and size.
  virtual bool NeedBridge(EColorFormat& color, USHORT& width, USHORT& height);
  virtual void InitializeScalers();
  virtual void InitializeWithBridge(EColorFormat color, USHORT width, USHORT height);
  virtual void InitializeWithoutBridge();
  // The converter's input (output) side into a scaler; nothing for null. Sizes come first, since a new
  // size resets the rectangle that the calls after it set.
  virtual void CopyInputInfo(CVideoScaler* scaler);
  virtual void CopyOutputInfo(CVideoScaler* scaler);
  virtual void ScaleWithBridge(unsigned char* in, unsigned char* out);
  virtual void ScaleWithoutBridge(unsigned char* in, unsigned char* out);

  void BuildScalers(bool bridge, EColorFormat bridgeColor);
  // The scaler class for a pair of formats, by the families of the two.
  static std::unique_ptr<CVideoScaler> BuildScaler(EColorFormat input, EColorFormat output);

  // The rectangles as a placement computes them, written without dropping the scalers: a placement
  // depends only on settings whose change already did.
  void PlaceInput(USHORT x, USHORT y, USHORT width, USHORT height);
  void PlaceOutput(USHORT x, USHORT y, USHORT width, USHORT height);

  CVideoScaler* GetScaler1() const { return mScaler1.get(); }
  CVideoScaler* GetScaler2() const { return mScaler2.get(); }
  const unsigned char* GetBridgeBuffer() const { return mBridgeBuffer.get(); }

 private:
  void Store(USHORT& field, USHORT value);
  // Whether every frame of the conversion has lines the scalers can address.
  bool FramesFit(bool bridge, EColorFormat bridgeColor, USHORT bridgeWidth) const;
  void DropScalers();

  USHORT mOriginalWidth = 0;
  USHORT mOriginalHeight = 0;
  USHORT mInputX = 0;
  USHORT mInputY = 0;
  USHORT mInputWidth = 0;
  USHORT mInputHeight = 0;
  USHORT mInputImageWidth = 0;
  USHORT mInputImageHeight = 0;
  USHORT mTargetWidth = 320;
  USHORT mTargetHeight = 240;
  USHORT mOutputX = 0;
  USHORT mOutputY = 0;
  USHORT mOutputWidth = 320;
  USHORT mOutputHeight = 240;
  USHORT mOutputImageWidth = 0;
  USHORT mOutputImageHeight = 0;
  EColorFormat mInputColor{};
  EColorFormat mOutputColor{};
  bool mInputTopDown = true;
  bool mOutputTopDown = true;
  bool mFlip = false;
  std::unique_ptr<CVideoScaler> mScaler1;  // reads the input frame
  std::unique_ptr<CVideoScaler> mScaler2;  // with a bridge: reads it and writes the output
  std::unique_ptr<unsigned char[]> mBridgeBuffer;
  const unsigned char* mMask = nullptr;
};
