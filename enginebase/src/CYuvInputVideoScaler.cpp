/*
 * Prepares YUV input for scalers: for each plane it builds column and line tables that lead from
 * mapped samples to input samples, and hands them out as views. A derived class decides how many
 * samples are mapped. It also checks whether the column tables are plain steps, so that whole-line
 * readers can replace the lookup. Views and checks need the maps built first.
 */
#include "enginebase/CYuvInputVideoScaler.h"

CYuvInputVideoScaler::~CYuvInputVideoScaler() = default;

bool CYuvInputVideoScaler::CanReadInput() const {
  switch (GetInputColor()) {
    case kAyuv: case kUyvy: case kYuy2: case kYvyu: case kIyuv: case kYv12: case kYvu9: case kYOnly:
      return true;
    default:
      return false;
  }
}

void CYuvInputVideoScaler::Black() {
  if (CanReadInput()) {
    CVideoScaler::Black();
  } else if (!HasMask()) {
    // Input in an unreadable format leaves the rectangle without a picture, so the whole target is
    // painted and not just the borders.
    BlackRect(0, 0, GetTargetWidth(), GetTargetHeight());
  }
}

void CYuvInputVideoScaler::InitializeInputOffset() {
  const SYuvPositions p = GetYuvPositions(GetInputColor());
  mPlanes[kPlaneY].position = p.y;
  mPlanes[kPlaneU].position = p.u;
  mPlanes[kPlaneV].position = p.v;
}

void CYuvInputVideoScaler::InitializeXMaps() {
  CVideoScaler::InitializeXMaps();
  mPlanes[kPlaneY].xMap.Initialize(GetInputYWidth(), GetMappedWidth(kPlaneY), GetInputYBytePerPixel());
  mPlanes[kPlaneU].xMap.Initialize(GetInputUWidth(), GetMappedWidth(kPlaneU), GetInputUBytePerPixel());
  mPlanes[kPlaneV].xMap.Initialize(GetInputVWidth(), GetMappedWidth(kPlaneV), GetInputVBytePerPixel());
  // Built from the column tables, so this has to follow the three xMap calls.
  for (const EPlane p : {kPlaneY, kPlaneU, kPlaneV})
    mPlanes[p].shuffle.Initialize(mPlanes[p].xMap.GetTable(), GetMappedWidth(p));
}

void CYuvInputVideoScaler::InitializeYMaps() {
  CVideoScaler::InitializeYMaps();
  mPlanes[kPlaneY].yMap.Initialize(GetInputYHeight(), GetMappedHeight(kPlaneY), GetInputYLineSize());
  mPlanes[kPlaneU].yMap.Initialize(GetInputUHeight(), GetMappedHeight(kPlaneU), GetInputULineSize());
  mPlanes[kPlaneV].yMap.Initialize(GetInputVHeight(), GetMappedHeight(kPlaneV), GetInputVLineSize());
}

SYuvInputView CYuvInputVideoScaler::GetInputView(EPlane plane) const {
  const unsigned char* start = plane == kPlaneY   ? GetInputYDataStart()
                               : plane == kPlaneU ? GetInputUDataStart()
                                                  : GetInputVDataStart();
  const SPlane& p = mPlanes[plane];
  // The position moves the start to the plane's own byte within a packed group.
  return {start + p.position, p.yMap.GetTable(), p.xMap.GetTable(), &p.shuffle};
}

bool CYuvInputVideoScaler::IsInputStepped(EPlane plane, BYTE step, BYTE samplesPerGroup) const {
  const LONG* columns = mPlanes[plane].xMap.GetTable();
  const USHORT width = GetMappedWidth(plane);
  for (USHORT j = 0; j < width; ++j) {
    // Step 4 with 2 samples per group expects the offsets 0, 0, 4, 4, 8, 8: each chroma sample
    // serves two neighbouring pixels.
    if (columns[j] != LONG{j / samplesPerGroup} * step) return false;
  }
  return true;
}

EYuvLineSteps CYuvInputVideoScaler::GetInputLineSteps(bool chroma) const {
  const auto pairs = [&](BYTE yStep, BYTE cStep) {
    return IsInputStepped(kPlaneY, yStep, 1) &&
           (!chroma || (IsInputStepped(kPlaneU, cStep, 2) && IsInputStepped(kPlaneV, cStep, 2)));
  };
  // Without chroma only the luma table has to fit.
  if (pairs(1, 1)) return EYuvLineSteps::kPlanarPairs;
  // Packed pairs are read a group at a time: the rectangle has to start on one.
  if (pairs(2, 4) && GetInputX() % 2 == 0) return EYuvLineSteps::kPackedPairs;
  return EYuvLineSteps::kMapped;
}
