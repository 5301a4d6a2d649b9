#include "enginebase/CPaletteVideoScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <numeric>

namespace {

constexpr int kLumaTolerance = 4;
constexpr int kChromaTolerance = 8;
// Mapping stops searching once an entry is this close (sum of the three differences).
constexpr int kCloseEnough = 10;

// The colour grid. Two colours in one cell are within the tolerances of each other, so a cell holds
// at most one cluster: a later colour of that cell joins an earlier cluster instead of opening one.
constexpr int kLumaCell = kLumaTolerance + 1;
constexpr int kChromaCell = kChromaTolerance + 1;
constexpr int kChromaCells = 255 / kChromaCell + 1;
constexpr int kCellCount = (255 / kLumaCell + 1) * kChromaCells * kChromaCells;

struct SCellRange {
  int first, last;
};

// The cells along one axis that hold the colours within the tolerance of a sample.
constexpr SCellRange CellsAround(BYTE sample, int tolerance, int cell) {
  return {std::max(sample - tolerance, 0) / cell, std::min(sample + tolerance, 255) / cell};
}

constexpr std::size_t CellIndex(int y, int u, int v) {
  return (static_cast<std::size_t>(y) * kChromaCells + u) * kChromaCells + v;
}

constexpr std::size_t CellOf(BYTE y, BYTE u, BYTE v) {
  return CellIndex(y / kLumaCell, u / kChromaCell, v / kChromaCell);
}

constexpr CPaletteVideoScaler::Palette GreyRamp() {
  CPaletteVideoScaler::Palette ramp{};
  for (int i = 0; i < CPaletteVideoScaler::kPaletteEntries; ++i)
    ramp[i] = {static_cast<BYTE>(i), 128, 128};
  return ramp;
}

constexpr CPaletteVideoScaler::Palette kGreyRamp = GreyRamp();

int Distance(const SPaletteEntry& e, BYTE y, BYTE u, BYTE v) {
  return std::abs(e.y - y) + std::abs(e.u - u) + std::abs(e.v - v);
}

}  // namespace

CPaletteVideoScaler::CPaletteVideoScaler() : mCells(kCellCount, kNoRecord) {}

CPaletteVideoScaler::~CPaletteVideoScaler() = default;

void CPaletteVideoScaler::InitializeInputOffset() {
  const SYuvPositions p = GetYuvPositions(GetInputColor());
  mPlanes[0].position = p.y;
  mPlanes[1].position = p.u;
  mPlanes[2].position = p.v;
}

void CPaletteVideoScaler::InitializeXMaps() {
  CVideoScaler::InitializeXMaps();
  mPlanes[0].xMap.Initialize(GetInputYWidth(), GetOutputWidth(), GetInputYBytePerPixel());
  mPlanes[1].xMap.Initialize(GetInputUWidth(), GetOutputWidth(), GetInputUBytePerPixel());
  mPlanes[2].xMap.Initialize(GetInputVWidth(), GetOutputWidth(), GetInputVBytePerPixel());
}

void CPaletteVideoScaler::InitializeYMaps() {
  CVideoScaler::InitializeYMaps();
  mPlanes[0].yMap.Initialize(GetInputYHeight(), GetOutputHeight(), GetInputYLineSize());
  mPlanes[1].yMap.Initialize(GetInputUHeight(), GetOutputHeight(), GetInputULineSize());
  mPlanes[2].yMap.Initialize(GetInputVHeight(), GetOutputHeight(), GetInputVLineSize());
}

void CPaletteVideoScaler::ColorScaleSelf() {
  if (GetOutputColor() != kRgb8) return;
  ForEachPixel([this](BYTE y, BYTE u, BYTE v, unsigned char&) { CountColor(y, u, v); });
  BuildPalette();
  ForEachPixel([this](BYTE y, BYTE u, BYTE v, unsigned char& out) { out = FindEntry(y, u, v); });
}

void CPaletteVideoScaler::GreyScaleScaleSelf() {
  if (GetOutputColor() != kRgb8) return;
  mPalette = kGreyRamp;
  mPaletteSize = kPaletteEntries;
  ForEachPixel([](BYTE y, BYTE, BYTE, unsigned char& out) { out = y; });
}

// The input buffer may change from frame to frame.
void CPaletteVideoScaler::StartPlanes() {
  unsigned char* const starts[] = {GetInputYDataStart(), GetInputUDataStart(),
                                   GetInputVDataStart()};
  for (int p = 0; p < 3; ++p) mPlanes[p].yMap.SetStart(starts[p] + mPlanes[p].position);
}

template <typename Visit>
void CPaletteVideoScaler::ForEachPixel(Visit visit) {
  StartPlanes();
  if (HasMask()) {
    ForEachPixelOf<true>(visit);
  } else {
    ForEachPixelOf<false>(visit);
  }
}

template <bool kMasked, typename Visit>
void CPaletteVideoScaler::ForEachPixelOf(Visit& visit) {
  const USHORT width = GetOutputWidth();
  const USHORT height = GetOutputHeight();
  const std::ptrdiff_t lineSize = GetOutputLineSize();
  unsigned char* const output = GetOutputDataStart();
  const LONG* const xy = mPlanes[0].xMap.GetTable();
  const LONG* const xu = mPlanes[1].xMap.GetTable();
  const LONG* const xv = mPlanes[2].xMap.GetTable();
  for (USHORT i = 0; i < height; ++i) {
    const unsigned char* const y = mPlanes[0].yMap.GetDataPtr(i);
    const unsigned char* const u = mPlanes[1].yMap.GetDataPtr(i);
    const unsigned char* const v = mPlanes[2].yMap.GetDataPtr(i);
    unsigned char* const out = output + i * lineSize;
    for (USHORT j = 0; j < width; ++j) {
      if (kMasked && !GetMask(j, i)) continue;
      visit(y[xy[j]], u[xu[j]], v[xv[j]], out[j]);
    }
  }
}

void CPaletteVideoScaler::CountColor(BYTE y, BYTE u, BYTE v) {
  const ULONG record = FindRecord(y, u, v);
  if (record != kNoRecord) {
    ++mRecords[record].count;
    return;
  }
  mCells[CellOf(y, u, v)] = static_cast<ULONG>(mRecords.size());
  mRecords.push_back({y, u, v, 1});
}

// Records are numbered in the order they were opened, so the lowest number among the matching
// clusters of the neighbouring cells is the one a walk through all clusters would meet first.
ULONG CPaletteVideoScaler::FindRecord(BYTE y, BYTE u, BYTE v) const {
  const SCellRange ys = CellsAround(y, kLumaTolerance, kLumaCell);
  const SCellRange us = CellsAround(u, kChromaTolerance, kChromaCell);
  const SCellRange vs = CellsAround(v, kChromaTolerance, kChromaCell);
  ULONG first = kNoRecord;
  for (int cy = ys.first; cy <= ys.last; ++cy) {
    for (int cu = us.first; cu <= us.last; ++cu) {
      for (int cv = vs.first; cv <= vs.last; ++cv) {
        const ULONG record = mCells[CellIndex(cy, cu, cv)];
        if (record >= first) continue;  // also skips empty cells
        const SColorRecord& r = mRecords[record];
        if (std::abs(r.y - y) <= kLumaTolerance && std::abs(r.u - u) <= kChromaTolerance &&
            std::abs(r.v - v) <= kChromaTolerance) {
          first = record;
        }
      }
    }
  }
  return first;
}

// The entries are the most frequent clusters; of equal counts the later opened one comes first.
void CPaletteVideoScaler::BuildPalette() {
  mOrder.resize(mRecords.size());
  std::iota(mOrder.begin(), mOrder.end(), ULONG{0});
  const std::size_t size = std::min<std::size_t>(mRecords.size(), kPaletteEntries);
  std::partial_sort(mOrder.begin(), mOrder.begin() + size, mOrder.end(), [this](ULONG a, ULONG b) {
    const LONG countA = mRecords[a].count, countB = mRecords[b].count;
    return countA != countB ? countA > countB : a > b;
  });
  for (std::size_t k = 0; k < size; ++k) {
    const SColorRecord& r = mRecords[mOrder[k]];
    mPalette[k] = {r.y, r.u, r.v};
  }
  mPaletteSize = static_cast<LONG>(size);
  for (const SColorRecord& r : mRecords) mCells[CellOf(r.y, r.u, r.v)] = kNoRecord;
  mRecords.clear();
}

// The first entry that comes within kCloseEnough of the best so far ends the search; of equal
// distances the lower index stays.
BYTE CPaletteVideoScaler::FindEntry(BYTE y, BYTE u, BYTE v) const {
  int best = 0;
  int bestDistance = Distance(mPalette[0], y, u, v);
  for (int k = 1; k < mPaletteSize && bestDistance > kCloseEnough; ++k) {
    const int distance = Distance(mPalette[k], y, u, v);
    if (distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return static_cast<BYTE>(best);
}
