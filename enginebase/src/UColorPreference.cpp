/*
 * Ranks colour formats as numbered candidates, each with a row order and a header kind.
 * GetPreferedColor reads a short list for a format wanted by name, else the long list
 * AutomaticList picks for the upstream format; the QuickTime and screen-capture queries read fixed
 * lists. They end in AnswerEntry, which copies entry n out or returns false past the end, so a
 * caller can count n up from 0 until it fails. The long lists are built while compiling and
 * nothing changes at run time.
 */
#include "enginebase/UColorPreference.h"

#include <array>
#include <cstddef>
#include <span>

namespace {

// Five RGB layouts in two row orders with two header kinds make 20 entries, and ten YUV layouts
// with two header kinds make the other 20. Adding a format to the orders changes this sum.
constexpr std::size_t kListSize = 40;
using PreferenceList = std::array<SColorPreference, kListSize>;
using FormatOrder = std::array<EColorFormat, 15>;

// RGB layouts are offered in both row orders; YUV layouts are always top-down.
constexpr bool HasRowOrders(EColorFormat format) {
  return format == kRgb555 || format == kRgb565 || format == kRgb24 || format == kRgba32 || format == kRgb32;
}

// Every format of the order with all its variants together: bottom-up before top-down, and within
// each row order VIDEOINFOHEADER2 first.
constexpr PreferenceList Expand(const FormatOrder& order) {
  // For kForRgb555 this gives kRgb555 bottom-up at 0 and 1, top-down at 2 and 3, and then kRgb565
  // from 4 on.
  PreferenceList list{};
  std::size_t n = 0;
  for (EColorFormat format : order) {
    for (bool topDown : {false, true}) {
      // A YUV layout skips the bottom-up round and so takes two entries instead of four.
      if (!topDown && !HasRowOrders(format)) continue;
      list[n++] = {format, topDown, true};
      list[n++] = {format, topDown, false};
    }
  }
  // Reaching a throw in constant evaluation stops the compile. An order with an RGB layout
  // replaced by a YUV one yields 38 entries and does not build.
  if (n != kListSize) throw "a list must hold every variant of every format once";
  return list;
}

// The lists for RGB sources start with the source's own layout, go on with the other RGB layouts
// and leave YUV to the end.
constexpr PreferenceList kForRgb555 = Expand({kRgb555, kRgb565, kRgb24, kRgb32, kRgba32, kAyuv, kUyvy, kYuy2,
                                              kYvyu, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09});
constexpr PreferenceList kForRgb565 = Expand({kRgb565, kRgb555, kRgb24, kRgb32, kRgba32, kAyuv, kUyvy, kYuy2,
                                              kYvyu, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09});
constexpr PreferenceList kForRgb24 = Expand({kRgb24, kRgb32, kRgba32, kRgb555, kRgb565, kAyuv, kUyvy, kYuy2,
                                             kYvyu, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09});
constexpr PreferenceList kForRgba32 = Expand({kRgba32, kRgb32, kRgb24, kRgb555, kRgb565, kAyuv, kUyvy, kYuy2,
                                              kYvyu, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09});
constexpr PreferenceList kForRgb32 = Expand({kRgb32, kRgba32, kRgb24, kRgb555, kRgb565, kAyuv, kUyvy, kYuy2,
                                             kYvyu, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09});
// The lists for YUV sources also start with the source's own layout, but try the other YUV layouts
// before RGB, which therefore starts at entry 20.
constexpr PreferenceList kForAyuv = Expand({kAyuv, kUyvy, kYuy2, kYvyu, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09,
                                            kRgba32, kRgb32, kRgb24, kRgb555, kRgb565});
constexpr PreferenceList kForUyvy = Expand({kUyvy, kYuy2, kYvyu, kAyuv, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09,
                                            kRgba32, kRgb32, kRgb24, kRgb555, kRgb565});
constexpr PreferenceList kForYuy2 = Expand({kYuy2, kUyvy, kYvyu, kAyuv, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09,
                                            kRgba32, kRgb32, kRgb24, kRgb555, kRgb565});
constexpr PreferenceList kForYvyu = Expand({kYvyu, kUyvy, kYuy2, kAyuv, kIyuv, kYv12, kYvu9, kY411, kY211, kIf09,
                                            kRgba32, kRgb32, kRgb24, kRgb555, kRgb565});
constexpr PreferenceList kForYv12 = Expand({kYv12, kIyuv, kUyvy, kYuy2, kYvyu, kAyuv, kYvu9, kY411, kY211, kIf09,
                                            kRgba32, kRgb32, kRgb24, kRgb555, kRgb565});
constexpr PreferenceList kForIyuv = Expand({kIyuv, kYv12, kUyvy, kYuy2, kYvyu, kAyuv, kYvu9, kY411, kY211, kIf09,
                                            kRgba32, kRgb32, kRgb24, kRgb555, kRgb565});

// Top-down with the plain VIDEOINFOHEADER throughout, the 32-bit layouts before the smaller ones.
constexpr SColorPreference kForQuickTime[] = {
    {kRgba32, true, false}, {kRgb32, true, false}, {kRgb24, true, false},
    {kRgb555, true, false}, {kRgb565, true, false},
};
// Here bottom-up comes before top-down for each layout, again without VIDEOINFOHEADER2.
constexpr SColorPreference kForScreenCapture[] = {
    {kRgb32, false, false}, {kRgb32, true, false}, {kRgb24, false, false}, {kRgb24, true, false},
};

// The automatic list for an upstream format (none: as UYVY); sources in 4:1:0 and the named-only
// layouts have none.
std::span<const SColorPreference> AutomaticList(EColorFormat source) {
  // The returned spans point at the constant lists above, so they stay valid after the call.
  switch (source) {
    case kUyvy: return kForUyvy;
    case kRgb555: return kForRgb555;
    case kRgb565: return kForRgb565;
    case kRgb24: return kForRgb24;
    case kRgba32: return kForRgba32;
    case kRgb32: return kForRgb32;
    case kAyuv: return kForAyuv;
    case kYuy2: return kForYuy2;
    case kYvyu: return kForYvyu;
    case kIyuv: return kForIyuv;
    case kYv12: return kForYv12;
    // For a source without a list the span is empty, and AnswerEntry then refuses even n = 0.
    default: return source == EColorFormat{} ? kForUyvy : std::span<const SColorPreference>{};
  }
}

bool AnswerEntry(std::span<const SColorPreference> list, int n, EColorFormat& format, bool& topDown,
                 bool& videoInfo2) {
  // On refusal the three outputs keep what the caller had in them.
  if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return false;
  format = list[n].format;
  topDown = list[n].topDown;
  videoInfo2 = list[n].videoInfo2;
  return true;
}

// The candidates for a format the caller asked for by name: an RGB layout in both row orders, first
// both with VIDEOINFOHEADER2, then both with VIDEOINFOHEADER (not the order of the lists); a palette
// in both row orders; a YUV layout top-down only.
struct SRequested {
  // Room for the largest case, an RGB layout with four variants. Entries from count on are filler
  // and must not be offered.
  std::array<SColorPreference, 4> choices;
  std::size_t count;
};

constexpr SRequested Requested(EColorFormat wanted) {
  if (HasRowOrders(wanted))
    return {{{{wanted, false, true}, {wanted, true, true}, {wanted, false, false}, {wanted, true, false}}}, 4};
  if (wanted == kRgb8) return {{{{wanted, false, false}, {wanted, true, false}}}, 2};
  // This range test depends on the order of the enumerators: a value inserted between kAyuv and
  // kYvu9 becomes available by name here without further change.
  if (wanted >= kAyuv && wanted <= kYvu9) return {{{{wanted, true, true}, {wanted, true, false}}}, 2};
  return {{}, 0};
}

}  // namespace

bool UColorPreference::GetPreferedColor(EColorFormat wanted, EColorFormat source, int n, EColorFormat& format,
                                        bool& topDown, bool& videoInfo2) {
  // A named format takes precedence and the source is then ignored. With kRgb24 wanted, n = 1
  // answers top-down with VIDEOINFOHEADER2 and n = 4 returns false.
  if (wanted == EColorFormat{}) return AnswerEntry(AutomaticList(source), n, format, topDown, videoInfo2);
  const SRequested requested = Requested(wanted);
  // The span is cut to count and points into the local `requested`, which is fine because
  // AnswerEntry copies the entry out before this returns.
  return AnswerEntry(std::span(requested.choices.data(), requested.count), n, format, topDown, videoInfo2);
}

bool UColorPreference::GetQuickTimePreferedColor(EColorFormat, EColorFormat, int n, EColorFormat& format,
                                                 bool& topDown, bool& videoInfo2) {
  // The two format arguments have no influence; the answer depends on n alone.
  return AnswerEntry(kForQuickTime, n, format, topDown, videoInfo2);
}

bool UColorPreference::GetScreenCapturePreferedColor(int n, EColorFormat& format, bool& topDown,
                                                     bool& videoInfo2) {
  return AnswerEntry(kForScreenCapture, n, format, topDown, videoInfo2);
}
