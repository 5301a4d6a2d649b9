// The row images of the lists, the icons of the path lines' buttons and the pictures of the
// slicing time line, drawn as character pictures: each character is the colour its ink gives it,
// white where none does (in an icon, '.' is transparent).
#include <string_view>
#include <vector>

#include "mediaui/CClipwiseNode.h"
#include "mediaui/CClipwiseTimelineWindow.h"
#include "mediaui/ResourceIds.h"
#include "win32/Resource.h"

namespace {

constexpr int kSide = 16;

struct SInk {
  char key;
  COLORREF colour;
};

SPixels Blank(int width, int height) {
  const int stride = (width * 3 + 1) & ~1;
  return SPixels{width, height, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * height), 0xFF)};
}

// A picture `width` characters wide, from column `left` on.
void Paint(SPixels& pixels, int left, int width, std::string_view picture, const std::vector<SInk>& inks) {
  const int stride = (pixels.width * 3 + 1) & ~1;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < width; ++x) {
      const char c = picture[static_cast<std::size_t>(y * width + x)];
      COLORREF colour = RGB(255, 255, 255);
      for (const SInk& ink : inks)
        if (ink.key == c) colour = ink.colour;
      BYTE* pixel = &pixels.bits[static_cast<std::size_t>(y * stride + (left + x) * 3)];
      pixel[0] = GetBValue(colour);
      pixel[1] = GetGValue(colour);
      pixel[2] = GetRValue(colour);
    }
}

// A strip of images 16 wide, one picture each (`height` rows of 16 characters): '#' dark, '+'
// the accent colour.
SPixels Strip(std::initializer_list<std::string_view> pictures, COLORREF accent, int height = 15) {
  SPixels pixels = Blank(kSide * static_cast<int>(pictures.size()), height);
  int left = 0;
  for (std::string_view picture : pictures) {
    Paint(pixels, left, kSide, picture, {{'#', RGB(40, 40, 40)}, {'+', accent}});
    left += kSide;
  }
  return pixels;
}

SPixels Picture(std::string_view picture, int width, int height, const std::vector<SInk>& inks) {
  SPixels pixels = Blank(width, height);
  Paint(pixels, 0, width, picture, inks);
  return pixels;
}

constexpr std::string_view kNote =
    "................"
    "..........##...."
    "..........####.."
    "..........#.###."
    "..........#...#."
    "..........#....."
    "..........#....."
    "..........#....."
    "......#####....."
    ".....######....."
    ".....######....."
    "......####......"
    "................"
    "................"
    "................";
constexpr std::string_view kFilm =
    "................"
    ".##############."
    ".#.#.#.#.#.#.#.#"
    ".##############."
    ".#++++++++++++#."
    ".#++++++++++++#."
    ".#++++++++++++#."
    ".#++++++++++++#."
    ".#++++++++++++#."
    ".#++++++++++++#."
    ".##############."
    ".#.#.#.#.#.#.#.#"
    ".##############."
    "................"
    "................";
constexpr std::string_view kDisc =
    "................"
    ".....######....."
    "...##++++++##..."
    "..#++++++++++#.."
    "..#+++####+++#.."
    ".#+++#....#+++#."
    ".#+++#....#+++#."
    ".#+++#....#+++#."
    ".#+++#....#+++#."
    "..#+++####+++#.."
    "..#++++++++++#.."
    "...##++++++##..."
    ".....######....."
    "................"
    "................";

constexpr std::string_view kFolder =
    "................"
    "................"
    ".#####.........."
    "#+++++#........."
    "#++++++#######.."
    "#+++++++++++++#."
    "#+############.#"
    "#+#+++++++++++#."
    "#+#++++++++++#.."
    "##++++++++++#..."
    "#+++++++++++#..."
    "#############..."
    "................"
    "................"
    "................";
constexpr std::string_view kPlay =
    "................"
    "...##..........."
    "...#+##........."
    "...#+++##......."
    "...#+++++##....."
    "...#+++++++##..."
    "...#+++++++++#.."
    "...#+++++++++#.."
    "...#+++++++##..."
    "...#+++++##....."
    "...#+++##......."
    "...#+##........."
    "...##..........."
    "................"
    "................";

// A 16 x 15 icon: the picture's colours, and a mask (rows of 1-bit pixels, padded to 2 bytes)
// that leaves the '.' pixels transparent.
SIconResource Icon(std::string_view picture, COLORREF accent) {
  constexpr int kHeight = 15;
  SIconResource icon{Strip({picture}, accent, kHeight), {kSide, kHeight, 1, std::vector<BYTE>(2 * kHeight, 0)}, {}, {}};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kSide; ++x)
      if (picture[static_cast<std::size_t>(y * kSide + x)] == '.')
        icon.mask.bits[static_cast<std::size_t>(y * 2 + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
  return icon;
}

// The picture list's, 16 x 16: a landscape, and the same with the letters of GIF and JPEG.
constexpr std::string_view kPicture =
    "................"
    ".##############."
    ".#++++++++++++#."
    ".#++++++++##++#."
    ".#+++++++####+#."
    ".#++++++++##++#."
    ".#++++++++++++#."
    ".#+++#++++++++#."
    ".#++###+++#+++#."
    ".#+#####+###++#."
    ".##############."
    ".#............#."
    ".#............#."
    ".##############."
    "................"
    "................";
constexpr std::string_view kGif =
    "................"
    ".##############."
    ".#++++++++++++#."
    ".#++++++++##++#."
    ".#+++#++++++++#."
    ".#++###+++#+++#."
    ".#+#####+###++#."
    ".##############."
    ".#............#."
    ".#.##.###.###.#."
    ".##...#...#...#."
    ".#.##.#...##..#."
    ".##.#.#...#...#."
    ".#.##.###.#...#."
    ".##############."
    "................";
constexpr std::string_view kJpeg =
    "................"
    ".##############."
    ".#++++++++++++#."
    ".#++++++++##++#."
    ".#+++#++++++++#."
    ".#++###+++#+++#."
    ".#+#####+###++#."
    ".##############."
    ".#............#."
    ".#..#.##..###.#."
    ".#..#.#.#.#...#."
    ".#..#.##..##..#."
    ".##.#.#...#...#."
    ".#.#..#...###.#."
    ".##############."
    "................";

// The time line's thumb: an arrow pointing down at the time, on the skin's key colour.
constexpr std::string_view kThumb =
    "m###########m"
    "m#+++++++++#m"
    "m#+++++++++#m"
    "m#+++++++++#m"
    "##+++++++++##"
    "m##+++++++##m"
    "mm##+++++##mm"
    "mmm##+++##mmm"
    "mmmm##+##mmmm"
    "mmmmm###mmmmm";
// A slice's tube, lit from above, with rounded ends; the cut ends (the left four columns for a
// start, the right four for an end) are square with a bright seam where two slices join.
constexpr std::string_view kTube =
    ".#################."
    "#aaaaaaaaaaaaaaaaa#"
    "#aaaaaaaaaaaaaaaaa#"
    "#bbbbbbbbbbbbbbbbb#"
    "#bbbbbbbbbbbbbbbbb#"
    "#bbbbbbbbbbbbbbbbb#"
    "#ccccccccccccccccc#"
    "#ccccccccccccccccc#"
    "#ccccccccccccccccc#"
    "#ddddddddddddddddd#"
    ".#################.";
constexpr std::string_view kTubeCut =
    "e######e"
    "eaaaaaae"
    "eaaaaaae"
    "ebbbbbbe"
    "ebbbbbbe"
    "ebbbbbbe"
    "ecccccce"
    "ecccccce"
    "ecccccce"
    "edddddde"
    "e######e";

// The tube's inks: outline, the four shades from the top down, the seam.
std::vector<SInk> TubeInks(COLORREF light, COLORREF middle, COLORREF dark, COLORREF shade) {
  return {{'#', RGB(40, 40, 40)}, {'a', light}, {'b', middle}, {'c', dark}, {'d', shade}, {'e', RGB(255, 230, 90)}};
}
const std::vector<SInk> kPlain = TubeInks(RGB(170, 200, 250), RGB(90, 140, 230), RGB(50, 95, 190), RGB(30, 60, 140));
const std::vector<SInk> kSelected = TubeInks(RGB(255, 215, 150), RGB(250, 160, 60), RGB(220, 120, 20), RGB(160, 80, 10));

const SBitmapResource kFileListImages{Strip({kNote, kFilm}, RGB(70, 110, 200)), {}};
const SBitmapResource kTrackListImages{Strip({kNote, kDisc}, RGB(150, 150, 150)), {}};
const SBitmapResource kBitmapFileListImages{Strip({kPicture, kGif, kJpeg}, RGB(90, 160, 220), 16), {}};
const SBitmapResource kThumbImage{
    Picture(kThumb, 13, 10, {{'m', RGB(255, 0, 255)}, {'#', RGB(40, 40, 40)}, {'+', RGB(220, 40, 40)}}), {}};
const SBitmapResource kTubeImage{Picture(kTube, 19, 11, kPlain), {}};
const SBitmapResource kTubeCutImage{Picture(kTubeCut, 8, 11, kPlain), {}};
const SBitmapResource kTubeSelectImage{Picture(kTube, 19, 11, kSelected), {}};
const SBitmapResource kTubeCutSelectImage{Picture(kTubeCut, 8, 11, kSelected), {}};
const CResourceRegistration kResources(&kFileListImages,
                                       {{RT_BITMAP, mediaui::kFileListImagesId, &kFileListImages},
                                        {RT_BITMAP, mediaui::kTrackListImagesId, &kTrackListImages},
                                        {RT_BITMAP, mediaui::kBitmapFileListImagesId, &kBitmapFileListImages},
                                        {RT_BITMAP, CClipwiseTimelineWindow::kThumbBitmapId, &kThumbImage},
                                        {RT_BITMAP, CClipwiseNode::kTubeId, &kTubeImage},
                                        {RT_BITMAP, CClipwiseNode::kTubeCutId, &kTubeCutImage},
                                        {RT_BITMAP, CClipwiseNode::kTubeSelectId, &kTubeSelectImage},
                                        {RT_BITMAP, CClipwiseNode::kTubeCutSelectId, &kTubeCutSelectImage}});
const SIconResource kExploreIcon = Icon(kFolder, RGB(230, 190, 70));
const SIconResource kPlayIcon = Icon(kPlay, RGB(60, 160, 80));
const CResourceRegistration kIcons(&kExploreIcon, {{RT_GROUP_ICON, mediaui::kExploreIconId, &kExploreIcon},
                                                   {RT_GROUP_ICON, mediaui::kPlayIconId, &kPlayIcon}});

}  // namespace
