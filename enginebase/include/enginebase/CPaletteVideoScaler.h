#pragma once
// Scaler to 8-bit palette indices (kRgb8) from a YUV frame; the converter bridges every input to
// packed 4:4:4 at the target size first. A colour frame gets a palette of its own: its colours are
// gathered into clusters (luma within 4, each chroma within 8 of the pixel that opened the
// cluster), the 256 most frequent clusters become the entries, most frequent first, and each pixel
// is written as the index of a close entry. A grey frame writes its luma as the index into a ramp
// of greys.
//
// The output frame holds indices only: after each Scale() the owner takes the palette of that frame
// from GetPalette()/GetPaletteSize() to describe or show it.
#include <array>
#include <vector>

#include "enginebase/CResizeMap.h"
#include "enginebase/CVideoScaler.h"

// One palette colour as its luma and chroma samples.
struct SPaletteEntry {
  BYTE y, u, v;
};

class CPaletteVideoScaler : public CVideoScaler {
 public:
  static constexpr int kPaletteEntries = 256;
  using Palette = std::array<SPaletteEntry, kPaletteEntries>;

  CPaletteVideoScaler();
  ~CPaletteVideoScaler() override;

  // The palette of the frame scaled last; all zero before the first. Only the first
  // GetPaletteSize() entries belong to that frame (0 when its mask allowed no pixel, 256 for a grey
  // frame); the others keep the colours of earlier frames.
  const Palette& GetPalette() const { return mPalette; }
  LONG GetPaletteSize() const { return mPaletteSize; }

 protected:
  void InitializeInputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;

 private:
  // One cluster of the frame being counted: the colour of the pixel that opened it, and its size.
  struct SColorRecord {
    BYTE y, u, v;
    LONG count;
  };

  // Where the samples of one input plane come from: output line i reads the input line at yMap's
  // entry i, output pixel j the sample at xMap's entry j of that line.
  struct SPlaneReader {
    BYTE position = 0;  // byte of the sample inside a packed group
    CResizeMap xMap;
    CMemoryMap yMap;  // starts at the plane's first sample of the rectangle while scaling
  };

  // Calls visit(y, u, v, output byte) for every output pixel the mask allows, line by line from the
  // top of the rectangle, left to right.
  template <typename Visit>
  void ForEachPixel(Visit visit);
  template <bool kMasked, typename Visit>
  void ForEachPixelOf(Visit& visit);

  static constexpr ULONG kNoRecord = ~ULONG{0};

  void StartPlanes();
  void CountColor(BYTE y, BYTE u, BYTE v);
  // Index of the earliest opened cluster the colour falls into, or kNoRecord.
  ULONG FindRecord(BYTE y, BYTE u, BYTE v) const;
  void BuildPalette();
  BYTE FindEntry(BYTE y, BYTE u, BYTE v) const;

  Palette mPalette{};
  LONG mPaletteSize = 0;
  SPlaneReader mPlanes[3];  // Y, U, V
  // The clusters of the current frame in the order they were opened; emptied after each frame but
  // keeping their storage. It grows only when a frame opens more clusters than any frame before,
  // and there is at most one cluster per grid cell, so a running conversion stops allocating.
  std::vector<SColorRecord> mRecords;
  std::vector<ULONG> mOrder;  // record indices, most frequent first
  // For every cell of the colour grid the one cluster opened in it, or kNoRecord (see FindRecord).
  std::vector<ULONG> mCells;
};
