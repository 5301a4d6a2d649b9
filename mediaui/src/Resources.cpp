// The row images of the lists and the icons of the path lines' buttons, drawn as character
// pictures: '#' dark, '+' the accent colour, anything else white (in an icon, '.' is transparent).
#include <string_view>

#include "mediaui/ResourceIds.h"
#include "win32/Resource.h"

namespace {

constexpr int kSide = 16;

// A strip of images 16 wide, one picture each (`height` rows of 16 characters).
SPixels Strip(std::initializer_list<std::string_view> pictures, COLORREF accent, int height = 15) {
  const int width = kSide * static_cast<int>(pictures.size());
  const int stride = (width * 3 + 1) & ~1;
  SPixels pixels{width, height, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * height), 0xFF)};
  int left = 0;
  for (std::string_view picture : pictures) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < kSide; ++x) {
        const char c = picture[static_cast<std::size_t>(y * kSide + x)];
        const COLORREF colour = c == '#' ? RGB(40, 40, 40) : c == '+' ? accent : RGB(255, 255, 255);
        BYTE* pixel = &pixels.bits[static_cast<std::size_t>(y * stride + (left + x) * 3)];
        pixel[0] = GetBValue(colour);
        pixel[1] = GetGValue(colour);
        pixel[2] = GetRValue(colour);
      }
    left += kSide;
  }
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

const SBitmapResource kFileListImages{Strip({kNote, kFilm}, RGB(70, 110, 200)), {}};
const SBitmapResource kTrackListImages{Strip({kNote, kDisc}, RGB(150, 150, 150)), {}};
const SBitmapResource kBitmapFileListImages{Strip({kPicture, kGif, kJpeg}, RGB(90, 160, 220), 16), {}};
const CResourceRegistration kResources(&kFileListImages,
                                       {{RT_BITMAP, mediaui::kFileListImagesId, &kFileListImages},
                                        {RT_BITMAP, mediaui::kTrackListImagesId, &kTrackListImages},
                                        {RT_BITMAP, mediaui::kBitmapFileListImagesId, &kBitmapFileListImages}});
const SIconResource kExploreIcon = Icon(kFolder, RGB(230, 190, 70));
const SIconResource kPlayIcon = Icon(kPlay, RGB(60, 160, 80));
const CResourceRegistration kIcons(&kExploreIcon, {{RT_GROUP_ICON, mediaui::kExploreIconId, &kExploreIcon},
                                                   {RT_GROUP_ICON, mediaui::kPlayIconId, &kPlayIcon}});

}  // namespace
