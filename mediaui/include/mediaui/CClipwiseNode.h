#pragma once
// The node of one slice on a slicing time line, drawn from tube pictures: a 4-pixel cap at each
// end and the middle stretched between them. An end linked to its neighbour shows a cut end;
// the timeline's selected slice is drawn in the selection's colours. The pictures are loaded
// once for all living nodes.
#include "mediaui/CDurationNode.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

class CSliceDuration;
class CSliceVideo;

class CClipwiseNode : public CDurationNode {
 public:
  static constexpr UINT kTubeId = 11060;
  static constexpr UINT kTubeCutId = 11062;
  static constexpr UINT kTubeSelectId = 11065;
  static constexpr UINT kTubeCutSelectId = 11066;
  static constexpr int kCapWidth = 4;

  explicit CClipwiseNode(CObjectDisplay* parent);
  ~CClipwiseNode() override;

  void SetVideo(CSliceVideo* video) { mVideo = video; }
  CSliceDuration* GetSlice() const;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

  // The height of the tube pictures, 0 before any node loaded them.
  static int GetTubeHeight() { return sPictures.tubeHeight; }

 protected:
  void DrawDuration(CDC* dc, USHORT xStart, USHORT xEnd, int xOrigin, int yOrigin) override;

 private:
  struct SPicture {
    CBitmap bitmap;
    CDC dc;
  };
  struct SPictures {
    SPicture tube, cut, select, cutSelect;
    int tubeWidth = 0, tubeHeight = 0, cutWidth = 0;
    long references = 0;
  };
  static void Load();
  static void Unload();
  bool IsSelected() const;

  CSliceVideo* mVideo = nullptr;
  static SPictures sPictures;
};
