#pragma once
// Faces of the desktop's fonts at a pixel size, found through fontconfig and drawn by FreeType.
#include <memory>
#include <string>

#include "Canvas.h"

namespace gdi {

class CFontFace {
 public:
  // The face for a logical font, shared between callers; null when no font is installed.
  static std::shared_ptr<CFontFace> For(const LOGFONTA& font);
  virtual ~CFontFace() = default;

  virtual LONG Ascent() const = 0;
  virtual LONG Descent() const = 0;
  LONG Height() const { return Ascent() + Descent(); }
  virtual LONG AverageWidth() const = 0;
  // The advance of the UTF-8 text, in pixels.
  virtual LONG Width(const std::string& text) = 0;
  // Draws the text with its baseline at y, clipped to `clip`; underline and strike-out as the
  // logical font asks.
  virtual void Draw(CCanvas& canvas, LONG x, LONG baseline, const std::string& text,
                    COLORREF colour, const RECT& clip) = 0;
};

}  // namespace gdi
