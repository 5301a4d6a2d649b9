#pragma once
// Abstract frame scaler: reads the input frame described by CVideoProcessor and writes it, resized by
// nearest neighbour, into a rectangle of an output frame of the same or another pixel format. The base
// owns the output geometry, the once-per-setup initialisation, the blacking of the borders once per
// output buffer, the colour/grey dispatch, the per-pixel mask test and the addressing of every output
// layout; a subclass per format family does the pixel work.
//
// Driving a scaler (the owner): set the input side (CVideoProcessor) and the output side below, then
// per frame SetInputData, SetOutputData and Scale(). Nothing is clipped: the caller keeps the output
// rectangle inside the target frame and provides buffers of the sizes the geometry implies.
//
// Writing a subclass. Scale() runs, in this order:
//   1. once per setup: Initialize(), i.e. InitializeInputOffset, InitializeOutputOffset,
//      InitializeTempData, InitializeXMaps, InitializeYMaps. Override the steps you need; overrides of
//      InitializeXMaps/InitializeYMaps call the base first (it builds the mask maps). Build every
//      CResizeMap/CMemoryMap here (CResizeMap::Initialize(in, out, gap)): a setup runs again only
//      after a setting changed, so per-frame work is lookup without allocation.
//   2. once per output buffer: Black(), which blacks everything outside the output rectangle.
//   3. every frame: ScaleSelf() -> ColorScaleSelf() when GetColor(), else GreyScaleScaleSelf()
//      (whose base calls ColorScaleSelf(), so a subclass without a grey path always scales in colour).
//      Grey paths write GetGreyU()/GetGreyV() as chroma.
// Setup runs again after any setter of either side changes a value (ResetFlags); a new input or
// output buffer only re-blacks.
//
// What a subclass writes: exactly the output rectangle, through the addressing below.
//   - Single-plane outputs (kRgb8 to kRgb32): GetOutputDataStart() is output line 0 of the rectangle;
//     line i is GetOutputLineSize() bytes further per line, pixel j GetOutputBytePerPixel() bytes per
//     pixel. Channel positions in a pixel: GetRgbPositions(colour).
//   - YUV outputs: per plane P in {Y, U, V}, GetOutputPDataStart() is the first sample of the rectangle,
//     GetOutputPBytePerPixel() the step between samples, GetOutputPLineSize() the step between lines,
//     GetOutputPWidth() x GetOutputPHeight() the samples to write. Add the byte position inside a
//     packed group from GetOutputYuvPositions() (the second luma of a 4:2:2 pair is 2 bytes further,
//     which the Y step of 2 gives).
//   The rectangle is kept on the chroma grid of the output layout (see SetOutputX): in 4:2:2 and 4:2:0
//   the width is even, in 4:2:0 the top and height are even, in 4:1:0 all four are multiples of 4. So
//   W/2 pixel pairs and H/2 line pairs cover the rectangle exactly: no last column or line is left to
//   a subclass, and what the grid cuts off is border, which Black() covers.
//   Write an output pixel (j, i) of the rectangle only when GetMask(j, i); skipped bytes keep what the
//   buffer held. GetMask is inline and true without a mask; test HasMask() once per frame to take an
//   unmasked fast loop.
//   The input side: CVideoProcessor's GetInputDataStart/GetInputLineSize (single plane) or its plane
//   accessors (YUV), with input sample positions from GetYuvPositions/GetRgbPositions(GetInputColor()).
//   The flip is taken on the input side: with GetFlip() the input line sizes are negative, so reading
//   input lines through a y map of that gap and writing output lines downward turns the picture.
#include "enginebase/CMemoryMap.h"
#include "enginebase/CVideoProcessor.h"

// Byte positions of the samples inside one group of a packed YUV layout (planar layouts: 0, 0, 0).
struct SYuvPositions {
  BYTE y, u, v;
};

// Byte positions of the colour channels inside one 24- or 32-bit RGB pixel.
struct SRgbPositions {
  BYTE red, green, blue;
};

class CVideoScaler : public CVideoProcessor {
 public:
  ~CVideoScaler() override;

  // Output geometry. Each setter stores only a changed value and then drops the built state
  // (ResetFlags). A new target size also resets the rectangle to the whole width or height.
  void SetTargetWidth(USHORT width);
  void SetTargetHeight(USHORT height);
  // The rectangle's edges pass through the Adjust functions: the left edge is always even, and the
  // rectangle is rounded down onto the chroma grid of the output colour, so no luma sample of the
  // picture lacks its chroma and no line or column is left neither painted nor blacked. A new output
  // colour re-applies the grid to the stored rectangle.
  void SetOutputX(USHORT x);
  void SetOutputY(USHORT y);  // counted from the top of the picture
  void SetOutputWidth(USHORT width);
  void SetOutputHeight(USHORT height);
  void SetOutputImageWidth(SHORT width);  // line width in pixels; 0: the target width
  void SetOutputImageHeight(SHORT height);  // kept for callers; nothing reads it
  void SetOutputColor(EColorFormat color);
  USHORT AdjustOutputX(USHORT x) const;
  USHORT AdjustOutputY(USHORT y) const;
  USHORT AdjustOutputWidth(USHORT width) const;
  USHORT AdjustOutputHeight(USHORT height) const;

  // A new buffer pointer on either side re-blacks the borders at the next Scale.
  void SetInputData(unsigned char* data) override;
  void SetOutputData(unsigned char* data);

  USHORT GetTargetWidth() const { return mTargetWidth; }
  USHORT GetTargetHeight() const { return mTargetHeight; }
  USHORT GetOutputX() const { return mOutputX; }
  USHORT GetOutputY() const { return mOutputY; }
  USHORT GetOutputWidth() const { return mOutputWidth; }
  USHORT GetOutputHeight() const { return mOutputHeight; }
  SHORT GetOutputImageWidth() const { return mOutputImageWidth; }
  SHORT GetOutputImageHeight() const { return mOutputImageHeight; }
  EColorFormat GetOutputColor() const { return mOutputColor; }
  unsigned char* GetOutputData() const { return mOutputData; }

  // Drops the setup and the blacked state.
  virtual void ResetFlags();
  // The one call per frame.
  virtual void Scale();
  // Blacks the target frame outside the output rectangle, in the row order the picture is written in.
  // With a mask nothing is blacked.
  virtual void Black();
  // Blacks lines y to y + height - 1, columns x to x + width - 1, counted in memory order. Black is RGB 0,
  // luma 16 and chroma 128, except planar 4:2:0 and 4:1:0 luma, which is 22. Palette and named-only
  // outputs get nothing.
  virtual void BlackRect(USHORT x, USHORT y, USHORT width, USHORT height);

  // Whether pixel (x, y) of the output rectangle may be written: the mask byte of the input pixel it
  // comes from, through the base maps. Valid while scaling.
  bool GetMask(USHORT x, USHORT y) const {
    const unsigned char* mask = mMaskYMap.GetStart();
    if (!mask) return true;
    if (GetFlip()) y = static_cast<USHORT>(mOutputHeight - 1 - y);
    return mask[mMaskYMap.Map(y) + mMaskXMap.Map(x)] != 0;
  }

  // Single-plane outputs.
  BYTE GetOutputBytePerPixel() const;
  USHORT GetOutputLineSize() const;
  unsigned char* GetOutputDataStart() const;
  unsigned char* GetOutputLine(USHORT n) const;  // line n of the frame in memory

  // YUV and luma-only outputs. Widths and heights are those of the rectangle in each plane; the
  // luma-only layout has no chroma plane (size 0, null starts and lines).
  USHORT GetOutputYWidth() const { return mOutputWidth; }
  USHORT GetOutputUWidth() const;
  USHORT GetOutputVWidth() const { return GetOutputUWidth(); }
  USHORT GetOutputYHeight() const { return mOutputHeight; }
  USHORT GetOutputUHeight() const;
  USHORT GetOutputVHeight() const { return GetOutputUHeight(); }
  BYTE GetOutputYBytePerPixel() const;
  BYTE GetOutputUBytePerPixel() const;
  BYTE GetOutputVBytePerPixel() const { return GetOutputUBytePerPixel(); }
  USHORT GetOutputYLineSize() const;
  USHORT GetOutputULineSize() const;
  USHORT GetOutputVLineSize() const { return GetOutputULineSize(); }
  unsigned char* GetOutputYDataStart() const;
  unsigned char* GetOutputUDataStart() const { return GetOutputChromaStart(true); }
  unsigned char* GetOutputVDataStart() const { return GetOutputChromaStart(false); }
  // Line n of each plane, counted from the top of that plane.
  unsigned char* GetOutputYLine(USHORT n) const;
  unsigned char* GetOutputULine(USHORT n) const { return GetOutputChromaLine(true, n); }
  unsigned char* GetOutputVLine(USHORT n) const { return GetOutputChromaLine(false, n); }

  static constexpr SYuvPositions GetYuvPositions(EColorFormat color) {
    switch (color) {
      case kAyuv: return {1, 2, 3};
      case kUyvy: return {1, 0, 2};
      case kYuy2: return {0, 1, 3};
      case kYvyu: return {0, 3, 1};
      default: return {0, 0, 0};
    }
  }
  // 0, 0, 0 outside kRgb24 to kRgb32.
  static constexpr SRgbPositions GetRgbPositions(EColorFormat color) {
    switch (color) {
      case kRgb24: case kRgba32: case kRgb32: return {2, 1, 0};
      case kRgbx32: return {0, 1, 2};
      case kXbgr32: return {3, 2, 1};
      default: return {0, 0, 0};
    }
  }
  SYuvPositions GetOutputYuvPositions() const { return GetYuvPositions(mOutputColor); }

 protected:
  CVideoScaler() = default;

  virtual void Initialize();
  // Steps of Initialize; the first three do nothing here.
  virtual void InitializeInputOffset() {}
  virtual void InitializeOutputOffset() {}
  virtual void InitializeTempData() {}
  // The mask maps: columns of the input rectangle onto the output width (gap 1), lines onto the
  // output height (gap = original width, the mask's line length).
  virtual void InitializeXMaps();
  virtual void InitializeYMaps();

  virtual void ScaleSelf();
  virtual void ColorScaleSelf() = 0;
  virtual void GreyScaleScaleSelf();

  void InputChanged() override { ResetFlags(); }

 private:
  void StoreOutput(USHORT& field, USHORT value);
  USHORT GetOutputLineWidth() const;
  // Memory line of the rectangle's first line: flipped single-plane outputs are written from line
  // target height - output y - output height; YUV outputs are always top-down.
  USHORT GetOutputStartLine() const;
  unsigned char* GetOutputChromaLine(bool u, USHORT n) const;
  unsigned char* GetOutputChromaStart(bool u) const;
  void BlackRectRgb(USHORT x, USHORT y, USHORT width, USHORT height);
  void BlackRectY(USHORT x, USHORT y, USHORT width, USHORT height);
  void BlackRectYuv444(USHORT x, USHORT y, USHORT width, USHORT height);
  void BlackRectYuv422(USHORT x, USHORT y, USHORT width, USHORT height);
  void BlackRectPlanar(USHORT x, USHORT y, USHORT width, USHORT height);

  USHORT mTargetWidth = 0;
  USHORT mTargetHeight = 0;
  USHORT mOutputX = 0;
  USHORT mOutputY = 0;
  USHORT mOutputWidth = 0;
  USHORT mOutputHeight = 0;
  SHORT mOutputImageWidth = 0;
  SHORT mOutputImageHeight = 0;
  EColorFormat mOutputColor{};
  unsigned char* mOutputData = nullptr;
  bool mInitialized = false;
  bool mBlacked = false;
  CMemoryMap mMaskXMap;
  CMemoryMap mMaskYMap;  // its start is the mask's data start while scaling, else null
};
