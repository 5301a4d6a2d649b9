// The toolkit's button pictures, drawn here: the five faces of the drawn push button and the
// normal, pressed and checked faces of the six buttons of the rich text editors' format bar.
#include <string>
#include <vector>

#include "uikit/ResourceIds.h"
#include "win32/Resource.h"

namespace {

struct SRgb {
  BYTE red, green, blue;
};

// 24-bit pixels, rows padded to 2 bytes.
class CPainter {
 public:
  CPainter(int width, int height, int bitsPerPixel)
      : mPixels{width, height, bitsPerPixel,
                std::vector<BYTE>(static_cast<std::size_t>(Stride(width, bitsPerPixel) * height), 0)} {}

  void Put(int x, int y, SRgb colour) {
    BYTE* pixel = &mPixels.bits[static_cast<std::size_t>(y * Stride(mPixels.width, 24) + 3 * x)];
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
  }
  void Put(int x, int y, BYTE grey) { mPixels.bits[static_cast<std::size_t>(y * Stride(mPixels.width, 8) + x)] = grey; }
  template <class TColour>
  void Fill(int left, int top, int right, int bottom, TColour colour) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Put(x, y, colour);
  }
  // Rows of '#' marks drawn in `ink` from (left, top).
  void Glyph(int left, int top, const std::vector<std::string>& rows, BYTE ink) {
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (std::size_t x = 0; x < rows[y].size(); ++x)
        if (rows[y][x] == '#') Put(left + static_cast<int>(x), top + static_cast<int>(y), ink);
  }
  SPixels Take() { return std::move(mPixels); }

 private:
  static int Stride(int width, int bitsPerPixel) { return (width * bitsPerPixel / 8 + 1) & ~1; }
  SPixels mPixels;
};

// The drawn push button: five faces of 51 x 47 side by side (focused, default, normal, pressed,
// disabled). The pixels outside the rounded corners have the key colour of the top-left pixel.
constexpr int kFaceWidth = 51;
constexpr int kFaceHeight = 47;
constexpr SRgb kKey{255, 0, 255};

struct SFace {
  SRgb border;
  SRgb fill;
  SRgb light;   // inside the top and left edges
  SRgb shadow;  // inside the bottom and right edges
  bool ringed;  // a 2-pixel ring inside those
  SRgb ringOuter, ringInner;
};

constexpr SRgb kBorder{0, 60, 116};
constexpr SRgb kFill{244, 243, 238};
constexpr SRgb kWhite{255, 255, 255};
constexpr SRgb kShade{214, 208, 197};
const SFace kFaces[] = {
    {kBorder, kFill, kWhite, kShade, true, {255, 206, 100}, {248, 179, 48}},   // focused
    {kBorder, kFill, kWhite, kShade, true, {137, 173, 228}, {105, 130, 238}},  // default
    {kBorder, kFill, kWhite, kShade, false, {}, {}},                           // normal
    {kBorder, {226, 225, 218}, {200, 199, 192}, {236, 235, 230}, false, {}, {}},  // pressed
    {{201, 199, 186}, {245, 244, 234}, {245, 244, 234}, {245, 244, 234}, false, {}, {}},  // disabled
};

void PaintFace(CPainter& painter, int x0, const SFace& face) {
  const int w = kFaceWidth, h = kFaceHeight;
  painter.Fill(x0, 0, x0 + w, h, face.fill);
  painter.Fill(x0 + 1, 1, x0 + w - 1, 2, face.light);
  painter.Fill(x0 + 1, 1, x0 + 2, h - 1, face.light);
  painter.Fill(x0 + 1, h - 2, x0 + w - 1, h - 1, face.shadow);
  painter.Fill(x0 + w - 2, 1, x0 + w - 1, h - 1, face.shadow);
  if (face.ringed) {
    for (int inset = 2; inset <= 3; ++inset) {
      const SRgb ring = inset == 2 ? face.ringOuter : face.ringInner;
      painter.Fill(x0 + inset, inset, x0 + w - inset, inset + 1, ring);
      painter.Fill(x0 + inset, h - inset - 1, x0 + w - inset, h - inset, ring);
      painter.Fill(x0 + inset, inset, x0 + inset + 1, h - inset, ring);
      painter.Fill(x0 + w - inset - 1, inset, x0 + w - inset, h - inset, ring);
    }
  }
  painter.Fill(x0, 0, x0 + w, 1, face.border);
  painter.Fill(x0, h - 1, x0 + w, h, face.border);
  painter.Fill(x0, 0, x0 + 1, h, face.border);
  painter.Fill(x0 + w - 1, 0, x0 + w, h, face.border);
  // Rounded corners: the two pixels beside each corner pixel and the corner itself are the key,
  // the one diagonally inside is the border.
  const int xs[] = {0, w - 1}, ys[] = {0, h - 1};
  for (int cx : xs)
    for (int cy : ys) {
      const int dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
      painter.Put(x0 + cx, cy, kKey);
      painter.Put(x0 + cx + dx, cy, kKey);
      painter.Put(x0 + cx, cy + dy, kKey);
      painter.Put(x0 + cx + dx, cy + dy, face.border);
    }
}

SPixels XpFaces() {
  CPainter painter(5 * kFaceWidth, kFaceHeight, 24);
  for (int i = 0; i < 5; ++i) PaintFace(painter, i * kFaceWidth, kFaces[i]);
  return painter.Take();
}

// The format bar's faces: 23 x 22 at 8 bits (grey levels), a glyph on a raised face, the same
// sunken and one pixel lower right when pressed, and sunken on white when checked.
constexpr int kBarWidth = 23;
constexpr int kBarHeight = 22;
enum class EBarFace { kNormal, kPressed, kChecked };

const std::vector<std::string> kBold{"######.", "##...##", "##...##", "######.", "##...##", "##...##", "##...##", "######."};
const std::vector<std::string> kItalic{"..####", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "####.."};
const std::vector<std::string> kUnderline{"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####.", ".......", "#######"};
const std::vector<std::string> kLeft{"############", "", "########", "", "############", "", "########", "", "############"};
const std::vector<std::string> kCentre{"############", "", "..########", "", "############", "", "..########", "", "############"};
const std::vector<std::string> kRight{"############", "", "....########", "", "############", "", "....########", "", "############"};

SPixels BarFace(const std::vector<std::string>& glyph, EBarFace kind) {
  CPainter painter(kBarWidth, kBarHeight, 8);
  const bool sunken = kind != EBarFace::kNormal;
  painter.Fill(0, 0, kBarWidth, kBarHeight, static_cast<BYTE>(kind == EBarFace::kChecked ? 255 : kind == EBarFace::kPressed ? 200 : 224));
  const auto topLeft = static_cast<BYTE>(sunken ? 128 : 255), bottomRight = static_cast<BYTE>(sunken ? 255 : 128);
  painter.Fill(0, 0, kBarWidth, 1, topLeft);
  painter.Fill(0, 0, 1, kBarHeight, topLeft);
  painter.Fill(0, kBarHeight - 1, kBarWidth, kBarHeight, bottomRight);
  painter.Fill(kBarWidth - 1, 0, kBarWidth, kBarHeight, bottomRight);
  const int width = static_cast<int>(glyph[0].size()), height = static_cast<int>(glyph.size());
  const int shift = kind == EBarFace::kPressed ? 1 : 0;
  painter.Glyph((kBarWidth - width) / 2 + shift, (kBarHeight - height) / 2 + shift, glyph, BYTE{0});
  return painter.Take();
}

const SBitmapResource kXpFaces{XpFaces(), {}};

struct SBarButton {
  const std::vector<std::string>& glyph;
  SBitmapResource normal, pressed, checked;
};
SBarButton Bar(const std::vector<std::string>& glyph) {
  return {glyph, {BarFace(glyph, EBarFace::kNormal), {}}, {BarFace(glyph, EBarFace::kPressed), {}},
          {BarFace(glyph, EBarFace::kChecked), {}}};
}
const SBarButton kBar[] = {Bar(kBold), Bar(kItalic), Bar(kUnderline), Bar(kLeft), Bar(kCentre), Bar(kRight)};

// Each button's three faces take three ids in a row, from the bold button's normal face.
SResourceEntry BarEntry(int index) {
  const int button = index / 3;
  const SBitmapResource* faces[] = {&kBar[button].normal, &kBar[button].pressed, &kBar[button].checked};
  return {RT_BITMAP, uikit::kBoldBitmapId + index, faces[index % 3]};
}

const CResourceRegistration sFaces(&sFaces, {
    {RT_BITMAP, uikit::kXpButtonBitmapId, &kXpFaces},
    BarEntry(0), BarEntry(1), BarEntry(2), BarEntry(3), BarEntry(4), BarEntry(5),
    BarEntry(6), BarEntry(7), BarEntry(8), BarEntry(9), BarEntry(10), BarEntry(11),
    BarEntry(12), BarEntry(13), BarEntry(14), BarEntry(15), BarEntry(16), BarEntry(17),
});

}  // namespace
