// The row images of the lists, drawn as character pictures: '#' dark, '+' the accent colour,
// anything else white.
#include <string_view>

#include "mediaui/ResourceIds.h"
#include "win32/Resource.h"

namespace {

constexpr int kSide = 16, kHeight = 15;

// A strip of 16 x 15 images, one picture each (kHeight rows of kSide characters).
SPixels Strip(std::initializer_list<std::string_view> pictures, COLORREF accent) {
  const int width = kSide * static_cast<int>(pictures.size());
  const int stride = (width * 3 + 1) & ~1;
  SPixels pixels{width, kHeight, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * kHeight), 0xFF)};
  int left = 0;
  for (std::string_view picture : pictures) {
    for (int y = 0; y < kHeight; ++y)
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

const SBitmapResource kFileListImages{Strip({kNote, kFilm}, RGB(70, 110, 200)), {}};
const SBitmapResource kTrackListImages{Strip({kNote, kDisc}, RGB(150, 150, 150)), {}};
const CResourceRegistration kResources(&kFileListImages,
                                       {{RT_BITMAP, mediaui::kFileListImagesId, &kFileListImages},
                                        {RT_BITMAP, mediaui::kTrackListImagesId, &kTrackListImages}});

}  // namespace
