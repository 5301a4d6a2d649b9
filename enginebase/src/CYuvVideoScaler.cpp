#include "enginebase/CYuvVideoScaler.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "SPlaneGeometry.h"

namespace {

template <BYTE kStep>
void CopySamples(const unsigned char* line, const LONG* columns, unsigned char* out, USHORT width) {
  for (USHORT j = 0; j < width; ++j) out[j * kStep] = line[columns[j]];
}

}  // namespace

CYuvVideoScaler::CYuvVideoScaler() = default;
CYuvVideoScaler::~CYuvVideoScaler() = default;

USHORT CYuvVideoScaler::GetMappedWidth(EPlane plane) const {
  return plane == kPlaneY ? GetOutputYWidth() : GetOutputUWidth();
}

USHORT CYuvVideoScaler::GetMappedHeight(EPlane plane) const {
  return plane == kPlaneY ? GetOutputYHeight() : GetOutputUHeight();
}

void CYuvVideoScaler::InitializeXMaps() {
  CYuvInputVideoScaler::InitializeXMaps();
  for (const EPlane p : {kPlaneY, kPlaneU, kPlaneV}) {
    const BYTE step = p == kPlaneY ? GetOutputYBytePerPixel() : GetOutputUBytePerPixel();
    mContiguous[p] = step == 1 && IsInputStepped(p, 1, 1);
  }
}

void CYuvVideoScaler::ColorScaleSelf() {
  if (!CanReadInput()) return;
  switch (GetOutputColor()) {
    case kAyuv: case kUyvy: case kYuy2: case kYvyu: ColorScaleSelfPacked(); break;
    case kIyuv: case kYv12: case kYvu9: ColorScaleSelfPlanar(); break;
    case kYOnly: ScaleSelfY(); break;
    default: break;
  }
}

void CYuvVideoScaler::GreyScaleScaleSelf() {
  if (!CanReadInput()) return;
  switch (GetOutputColor()) {
    case kAyuv: case kUyvy: case kYuy2: case kYvyu: case kIyuv: case kYv12: case kYvu9:
      ScaleSelfY();
      FillChroma();
      break;
    case kYOnly: ScaleSelfY(); break;
    default: break;
  }
}

void CYuvVideoScaler::ColorScaleSelfPacked() {
  if (CanCopyLines()) {
    CopyLines();
    return;
  }
  ScaleSelfY();
  ScalePlane(kPlaneU, 0);
  ScalePlane(kPlaneV, 0);
}

void CYuvVideoScaler::ColorScaleSelfPlanar() {
  ScaleSelfY();
  ScalePlane(kPlaneU, 1);
  ScalePlane(kPlaneV, 1);
}

void CYuvVideoScaler::ScaleSelfY() { ScalePlane(kPlaneY, 0); }

CYuvVideoScaler::SOutputPlane CYuvVideoScaler::GetOutputPlane(EPlane plane) const {
  const SYuvPositions at = GetOutputYuvPositions();
  switch (plane) {
    case kPlaneY:
      return {GetOutputYDataStart() + at.y, GetOutputYBytePerPixel(), GetOutputYLineSize(), GetOutputYWidth(),
              GetOutputYHeight()};
    case kPlaneU:
      return {GetOutputUDataStart() + at.u, GetOutputUBytePerPixel(), GetOutputULineSize(), GetOutputUWidth(),
              GetOutputUHeight()};
    default:
      return {GetOutputVDataStart() + at.v, GetOutputVBytePerPixel(), GetOutputVLineSize(), GetOutputVWidth(),
              GetOutputVHeight()};
  }
}

void CYuvVideoScaler::ScalePlane(EPlane plane, BYTE maskOffset) const {
  const SOutputPlane out = GetOutputPlane(plane);
  if (!out.width || !out.height) return;
  const SYuvInputView in = GetInputView(plane);
  for (USHORT i = 0; i < out.height; ++i) {
    const unsigned char* line = in.Line(i);
    unsigned char* to = out.start + std::ptrdiff_t{i} * out.lineSize;
    if (HasMask()) {
      const USHORT columns = GetOutputWidth() / out.width, rows = GetOutputHeight() / out.height;
      for (USHORT j = 0; j < out.width; ++j) {
        if (GetMask(j * columns + maskOffset, i * rows)) to[j * out.step] = line[in.columns[j]];
      }
    } else if (mContiguous[plane]) {
      std::memcpy(to, line, out.width);
    } else {
      switch (out.step) {
        case 1: CopySamples<1>(line, in.columns, to, out.width); break;
        case 2: CopySamples<2>(line, in.columns, to, out.width); break;
        default: CopySamples<4>(line, in.columns, to, out.width); break;
      }
    }
  }
}

void CYuvVideoScaler::FillChroma() const {
  for (const EPlane p : {kPlaneU, kPlaneV}) {
    const SOutputPlane out = GetOutputPlane(p);
    const BYTE grey = p == kPlaneU ? GetGreyU() : GetGreyV();
    for (USHORT i = 0; i < out.height; ++i) {
      unsigned char* to = out.start + std::ptrdiff_t{i} * out.lineSize;
      for (USHORT j = 0; j < out.width; ++j) to[j * out.step] = grey;
    }
  }
}

bool CYuvVideoScaler::CanCopyLines() const {
  return GetOutputColor() == GetInputColor() && GetOutputWidth() == GetInputWidth() && !HasMask() &&
         GetInputX() % SPlaneGeometry::For(GetInputColor()).cColumns == 0;
}

void CYuvVideoScaler::CopyLines() const {
  const SYuvInputView in = GetInputView(kPlaneY);
  const BYTE position = GetYuvPositions(GetInputColor()).y;
  const std::size_t bytes = static_cast<std::size_t>(std::abs(GetInputProcessingAreaLineSize()));
  unsigned char* out = GetOutputYDataStart();
  for (USHORT i = 0; i < GetOutputHeight(); ++i) {
    std::memcpy(out + std::ptrdiff_t{i} * GetOutputYLineSize(), in.Line(i) - position, bytes);
  }
}
