#pragma once
// Input side shared by the scalers that read YUV and luma-only frames. Each plane (Y, U, V) is read
// through its own x map and y map built from the processor's plane accessors and the sample's byte
// position in its group, so one reader serves every packed and planar YUV layout and the luma-only one
// (whose chroma planes are the grey bytes, with step and line size 0). Chroma is taken from the input
// chroma grid straight onto the grid the subclass maps it to: one source sample per output sample.
#include "enginebase/CColumnShuffle.h"
#include "enginebase/CVideoScaler.h"

// One input plane of the current frame as the loops read it: mapped line i starts at start + lines[i],
// and mapped sample j of a line lies columns[j] bytes further.
struct SYuvInputView {
  const unsigned char* start;
  const LONG* lines;
  const LONG* columns;
  const CColumnShuffle* shuffle = nullptr;  // for kStep 1: whole periods of a repeating map

  const unsigned char* Line(USHORT i) const { return start + lines[i]; }

  // Copies the first `count` mapped samples of line i to every kStep-th byte from `to`. Four samples are
  // loaded before they are stored: a store between the loads would make each next load wait for it.
  template <int kStep>
  void Gather(USHORT i, unsigned char* to, int count) const {
    const unsigned char* line = Line(i);
    int j = kStep == 1 && shuffle ? shuffle->Gather(line, to, count) : 0;
    for (; j + 4 <= count; j += 4) {
      const unsigned char a = line[columns[j]], b = line[columns[j + 1]];
      const unsigned char c = line[columns[j + 2]], d = line[columns[j + 3]];
      to[j * kStep] = a;
      to[(j + 1) * kStep] = b;
      to[(j + 2) * kStep] = c;
      to[(j + 3) * kStep] = d;
    }
    for (; j < count; ++j) to[j * kStep] = line[columns[j]];
  }
};

// Where the mapped samples of every input line lie, for loops that step instead of looking up.
enum class EYuvLineSteps : BYTE {
  kMapped,       // anywhere the maps say
  kPlanarPairs,  // luma bytes side by side; one chroma byte per pixel pair, side by side
  kPackedPairs,  // packed 4:2:2 groups, one per pixel pair, from the first group of the line on
};

class CYuvInputVideoScaler : public CVideoScaler {
 public:
  ~CYuvInputVideoScaler() override;

  // A frame without a YUV or luma-only layout (palette, RGB, named-only codes) cannot be read without
  // reading outside its buffer: for such an input the whole target frame is blacked and nothing is read.
  void Black() override;

 protected:
  enum EPlane { kPlaneY, kPlaneU, kPlaneV };

  CYuvInputVideoScaler() = default;

  bool CanReadInput() const;

  void InitializeInputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  // The plane sizes each input plane is mapped onto; read during setup only.
  virtual USHORT GetMappedWidth(EPlane plane) const = 0;
  virtual USHORT GetMappedHeight(EPlane plane) const = 0;

  // The tables stay valid until the next setup; the start follows the input data, so take a view
  // once per frame.
  SYuvInputView GetInputView(EPlane plane) const;
  // Whether mapped sample j of every line lies (j / samplesPerGroup) x step bytes from the line's
  // first sample. Setup only: it visits the whole map.
  bool IsInputStepped(EPlane plane, BYTE step, BYTE samplesPerGroup) const;
  // The luma alone, or luma and chroma, mapped one to one onto pixels or pixel pairs (chroma).
  EYuvLineSteps GetInputLineSteps(bool chroma) const;

 private:
  struct SPlane {
    CResizeMap xMap;
    CResizeMap yMap;
    CColumnShuffle shuffle;
    BYTE position = 0;  // of the sample inside its group
  };

  SPlane mPlanes[3];
};
