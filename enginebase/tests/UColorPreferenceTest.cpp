/*
 * Lists what the colour preference queries offer and compares the lists with written-out ones.
 * Candidates asks for index 0, 1, 2 and so on until a query answers false, and Text turns each
 * answer into a short string. Formats reduces such a list to its format numbers, so format order
 * and row order can be tested separately. The last test covers indexes outside the lists, which
 * the collecting loop cannot reach below zero.
 */
#include "enginebase/UColorPreference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Candidates as text, e.g. "204 td 2" (2: VIDEOINFOHEADER2, 1: VIDEOINFOHEADER), for readable failures.
std::string Text(EColorFormat format, bool topDown, bool videoInfo2) {
  return std::to_string(format) + (topDown ? " td " : " bu ") + (videoInfo2 ? "2" : "1");
}

template <typename Query>
std::vector<std::string> Candidates(Query query) {
  std::vector<std::string> out;
  EColorFormat format{};
  bool topDown = false, videoInfo2 = false;
  // The limit of 100 ends the loop if a query never answers false; the longest list expected here
  // has 40 entries.
  for (int n = 0; n < 100 && query(n, format, topDown, videoInfo2); ++n)
    out.push_back(Text(format, topDown, videoInfo2));
  return out;
}

std::vector<std::string> Automatic(EColorFormat source) {
  return Candidates([source](int n, EColorFormat& f, bool& t, bool& v) {
    // The empty first argument means that no format is requested, which leaves the choice to the
    // source.
    return UColorPreference::GetPreferedColor(EColorFormat{}, source, n, f, t, v);
  });
}

// The formats of a list in the order they first appear.
std::vector<LONG> Formats(const std::vector<std::string>& candidates) {
  std::vector<LONG> formats;
  for (const std::string& c : candidates) {
    // stol stops at the space, so "204 td 2" gives 204.
    const LONG format = std::stol(c);
    // Drops a repeat only when it directly follows its own kind. A format that came back later in
    // the list would appear twice here and fail the comparison, so this also checks that the
    // entries of a format stay together.
    if (formats.empty() || formats.back() != format) formats.push_back(format);
  }
  return formats;
}

TEST(UColorPreference, AnAutomaticChoiceOffersTheSourceFirstThenItsFamilyThenTheOther) {
  struct SCase {
    EColorFormat source;
    std::vector<LONG> formats;
  };
  // Orders shared by several cases: the YUV list follows an RGB source and the RGB list a YUV one.
  // The YUV list begins with 200, so it also serves as the head of the kAyuv case.
  const std::vector<LONG> yuvTail = {200, 201, 204, 205, 207, 208, 209, 202, 203, 206};
  const std::vector<LONG> rgbTail = {106, 107, 103, 101, 102};
  // Takes the head by value, so it can append to its own copy and return it.
  auto join = [](std::vector<LONG> head, const std::vector<LONG>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<SCase> cases = {
      {kRgb555, join({101, 102, 103, 107, 106}, yuvTail)},
      {kRgb565, join({102, 101, 103, 107, 106}, yuvTail)},
      {kRgb24, join({103, 107, 106, 101, 102}, yuvTail)},
      {kRgba32, join({106, 107, 103, 101, 102}, yuvTail)},
      {kRgb32, join({107, 106, 103, 101, 102}, yuvTail)},
      {kAyuv, join(yuvTail, rgbTail)},
      {kUyvy, join({201, 204, 205, 200, 207, 208, 209, 202, 203, 206}, rgbTail)},
      {kYuy2, join({204, 201, 205, 200, 207, 208, 209, 202, 203, 206}, rgbTail)},
      {kYvyu, join({205, 201, 204, 200, 207, 208, 209, 202, 203, 206}, rgbTail)},
      {kYv12, join({208, 207, 201, 204, 205, 200, 209, 202, 203, 206}, rgbTail)},
      {kIyuv, join({207, 208, 201, 204, 205, 200, 209, 202, 203, 206}, rgbTail)},
  };
  for (const SCase& c : cases) {
    const std::vector<std::string> candidates = Automatic(c.source);
    // Ten YUV formats with two entries and five RGB formats with four make 20 + 20 = 40, whichever
    // family comes first.
    EXPECT_EQ(candidates.size(), 40u) << c.source;
    EXPECT_EQ(Formats(candidates), c.formats) << c.source;
  }
}

TEST(UColorPreference, AutomaticListsHoldEveryRowOrderOfRgbAndTopDownYuv) {
  const std::vector<std::string> yuy2 = Automatic(kYuy2);
  ASSERT_EQ(yuy2.size(), 40u);
  // YUV is offered top-down only, with the VIDEOINFOHEADER2 entry before the older one.
  EXPECT_EQ(std::vector<std::string>(yuy2.begin(), yuy2.begin() + 4),
            (std::vector<std::string>{"204 td 2", "204 td 1", "201 td 2", "201 td 1"}));
  // The last four entries belong to one RGB format, with both bottom-up entries ahead of the
  // top-down ones.
  EXPECT_EQ(std::vector<std::string>(yuy2.end() - 4, yuy2.end()),
            (std::vector<std::string>{"102 bu 2", "102 bu 1", "102 td 2", "102 td 1"}));

  const std::vector<std::string> rgb24 = Automatic(kRgb24);
  ASSERT_EQ(rgb24.size(), 40u);
  // The fifth entry shows that the next format starts after four.
  EXPECT_EQ(std::vector<std::string>(rgb24.begin(), rgb24.begin() + 5),
            (std::vector<std::string>{"103 bu 2", "103 bu 1", "103 td 2", "103 td 1", "107 bu 2"}));
  // Five RGB formats of four entries fill indexes 0 to 19, so the YUV part begins at 20.
  EXPECT_EQ(rgb24[20], "200 td 2");
  EXPECT_EQ(rgb24[21], "200 td 1");
}

TEST(UColorPreference, NoFormatTakesTheUyvyListAndSomeSourcesHaveNone) {
  EXPECT_EQ(Automatic(EColorFormat{}), Automatic(kUyvy));
  for (EColorFormat source : {kYvu9, kY411, kY211, kIf09, kRgb8, kRgbx32, kXbgr32, kYOnly})
    EXPECT_TRUE(Automatic(source).empty()) << source;
}

TEST(UColorPreference, ARequestedFormatIsOfferedInTheRowOrdersOfItsFamily) {
  struct SCase {
    EColorFormat wanted;
    std::vector<std::string> candidates;
  };
  // For a requested RGB format the row order alternates within a header version: bu 2, td 2, bu 1,
  // td 1. The automatic lists go bu 2, bu 1, td 2, td 1, so the two orders must not be merged.
  // kRgb8 has entries for the older header only, and the last three formats have none.
  const std::vector<SCase> cases = {
      {kRgb32, {"107 bu 2", "107 td 2", "107 bu 1", "107 td 1"}},
      {kRgb555, {"101 bu 2", "101 td 2", "101 bu 1", "101 td 1"}},
      {kRgba32, {"106 bu 2", "106 td 2", "106 bu 1", "106 td 1"}},
      {kRgb8, {"100 bu 1", "100 td 1"}},
      {kAyuv, {"200 td 2", "200 td 1"}},
      {kYvu9, {"209 td 2", "209 td 1"}},
      {kY211, {"203 td 2", "203 td 1"}},
      {kYOnly, {}},
      {kRgbx32, {}},
      {kXbgr32, {}},
  };
  for (const SCase& c : cases) {
    // The source does not matter once a format is requested.
    for (EColorFormat source : {EColorFormat{}, kRgb24, kYuy2}) {
      EXPECT_EQ(Candidates([&](int n, EColorFormat& f, bool& t, bool& v) {
                  return UColorPreference::GetPreferedColor(c.wanted, source, n, f, t, v);
                }),
                c.candidates)
          << c.wanted << " from " << source;
    }
  }
}

TEST(UColorPreference, TheSourceFiltersHaveTheirOwnShortLists) {
  // YUY2 is requested from an RGB24 source, yet the expected list is RGB only, top-down and with
  // the older header.
  EXPECT_EQ(Candidates([](int n, EColorFormat& f, bool& t, bool& v) {
              return UColorPreference::GetQuickTimePreferedColor(kYuy2, kRgb24, n, f, t, v);
            }),
            (std::vector<std::string>{"106 td 1", "107 td 1", "103 td 1", "101 td 1", "102 td 1"}));
  // This query takes no format or source, and offers bottom-up before top-down for both of its
  // formats.
  EXPECT_EQ(Candidates([](int n, EColorFormat& f, bool& t, bool& v) {
              return UColorPreference::GetScreenCapturePreferedColor(n, f, t, v);
            }),
            (std::vector<std::string>{"107 bu 1", "107 td 1", "103 bu 1", "103 td 1"}));
}

TEST(UColorPreference, AnIndexOutsideTheListFailsAndLeavesTheAnswerAlone) {
  // Index 40 is the first one past an automatic list, and -1 the first before it.
  for (int n : {-1, 40, 1000}) {
    // The starting values are chosen to show a write: kYOnly is in none of the expected lists, and
    // the two flags start out different from each other.
    EColorFormat format = kYOnly;
    bool topDown = false, videoInfo2 = true;
    EXPECT_FALSE(UColorPreference::GetPreferedColor(EColorFormat{}, kYuy2, n, format, topDown, videoInfo2)) << n;
    // The shorter lists get their own first index past the end, 4 or 5, in place of 40 and 1000;
    // the negative index is passed on unchanged.
    EXPECT_FALSE(UColorPreference::GetPreferedColor(kRgb24, kYuy2, n < 0 ? n : 4, format, topDown, videoInfo2));
    EXPECT_FALSE(UColorPreference::GetQuickTimePreferedColor({}, {}, n < 0 ? n : 5, format, topDown, videoInfo2));
    EXPECT_FALSE(UColorPreference::GetScreenCapturePreferedColor(n < 0 ? n : 4, format, topDown, videoInfo2));
    // Checked after all four calls, so a write by one of them would show unless a later call undid
    // it.
    EXPECT_EQ(format, kYOnly);
    EXPECT_FALSE(topDown);
    EXPECT_TRUE(videoInfo2);
  }
}

}  // namespace
