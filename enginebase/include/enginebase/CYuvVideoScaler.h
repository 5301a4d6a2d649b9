#pragma once
// Scales YUV and luma-only frames into the YUV layouts and the luma-only one by nearest neighbour:
// every output sample, chroma included, is one input sample of its own plane, mapped from the input
// plane's grid onto the output plane's grid. Same-format frames of the same width are copied line by line.
// In grey mode the chroma of the rectangle is the grey U and V bytes, written whatever the mask.
// The named-only layouts (kY411, kY211, kIf09) have no writer: their picture is left as it is.
#include "enginebase/CYuvInputVideoScaler.h"

class CYuvVideoScaler : public CYuvInputVideoScaler {
 public:
  CYuvVideoScaler();
  ~CYuvVideoScaler() override;

 protected:
  void InitializeXMaps() override;
  USHORT GetMappedWidth(EPlane plane) const override;
  USHORT GetMappedHeight(EPlane plane) const override;

  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;
  // Packed 4:4:4 and 4:2:2: each chroma sample under the mask of the first pixel it covers.
  void ColorScaleSelfPacked();
  // Planar 4:2:0 and 4:1:0: each chroma sample under the mask of the second pixel of its first line.
  void ColorScaleSelfPlanar();
  // The luma plane alone, for every layout.
  void ScaleSelfY();

 private:
  // What the chroma lines of the rectangle get.
  enum class EChroma { kNone, kMapped, kGrey };
  // Unmasked colour frames whose samples all map one to one between planar 4:2:0 and packed 4:2:2 are
  // interleaved or split 16 pixels at a time.
  enum class ELines : BYTE { kMapped, kPlanarToPacked, kPackedToPlanar };

  struct SOutputPlane {
    unsigned char* start;  // first sample of the rectangle
    BYTE step;
    USHORT lineSize;
    USHORT width, height;

    unsigned char* Line(USHORT i) const { return start + std::ptrdiff_t{i} * lineSize; }
  };

  SOutputPlane GetOutputPlane(EPlane plane) const;
  // Line by line, each chroma line after the luma line it starts on; with a mask, chroma sample (j, i)
  // under the mask of pixel (j x pixels per sample + maskOffset, i x lines per sample).
  void ScalePlanes(EChroma chroma, BYTE maskOffset) const;
  void ScaleLine(EPlane plane, const SOutputPlane& out, const SYuvInputView& in, USHORT i, BYTE maskOffset) const;
  // Same layout and width, nothing masked, the rectangle starting on a pixel group: lines are copied.
  bool CanCopyLines() const;
  void CopyLines() const;
  // `bytes` bytes from each of `rows` mapped lines starting `position` bytes before them: one copy when
  // the rows follow each other on both sides.
  void CopyRows(const SYuvInputView& in, BYTE position, unsigned char* to, USHORT toLineSize, std::size_t bytes,
                USHORT rows) const;
  void InterleaveLines() const;
  void SplitLines() const;

  bool mContiguous[3] = {};  // input samples side by side onto output samples side by side
  ELines mLines = ELines::kMapped;
};
