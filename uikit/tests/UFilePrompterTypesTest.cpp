/*
 * Checks the filter lists meant for file dialogs: which formats each pair of media and list
 * numbers opens, in what order, and which single filter belongs to a save choice. Extensions()
 * boils a list down to the first extension of each filter. Named() turns a pattern or a
 * description into a set of names, so that the two can be compared and a filter can be looked up
 * by extension.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "uikit/UFilePrompterTypes.h"
#include "win32/Files.h"

namespace {

// The first extension of each filter, in order: "avi mpg".
std::string Extensions(const std::vector<SFileFilter>& filters) {
  std::string text;
  for (const SFileFilter& filter : filters) {
    // The 2 skips the leading "*.". Without a ';' find gives npos, and npos - 2 still reaches past
    // the end, so "*.avi" gives "avi". A pattern shorter than two characters would make substr
    // throw.
    const std::string pattern = filter.pattern;
    text += (text.empty() ? "" : " ") + pattern.substr(2, pattern.find(';') - 2);
  }
  return text;
}

// Media 3 with list 2 merges the video and audio formats into one alphabetical list but leaves out
// flc and gif. List numbers 0 and 3 give an empty list.
TEST(UFilePrompterTypes, EachOpenListHoldsItsFormatsInOrder) {
  const struct {
    LONG media;
    LONG list;
    const char* extensions;
  } cases[] = {
      {1, 1, "3gp asf avi dat divx dv flc gif ivf mov mp4 mpg wmv xvid"},
      {2, 1, "3gp asf avi dat divx dv flc gif ivf mov mp4 mpg wmv xvid"},
      {1, 2, "3gp asf avi dat divx dv flc gif ivf mov mp4 mpg vob wmv xvid"},
      {2, 2, "ac3 aif au mp3 mpa ogg sd2 snd wav wma"},
      {3, 2,
       "3gp ac3 aif asf au avi dat divx dv ivf mov mp3 mp4 mpa mpg ogg sd2 snd vob wav wma wmv "
       "xvid"},
      {1, 3, ""},
      {1, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Extensions(UFilePrompterTypes::GetOpenFilters(c.media, c.list)), c.extensions)
        << "media " << c.media << ", list " << c.list;
}

// The extensions a text names: "*.mpg;*.mpeg" or "Title (*.mpg;*.mpeg)".
std::set<std::string> Named(std::string text) {
  if (const std::size_t open = text.rfind('('); open != std::string::npos)
    text = text.substr(open + 1, text.rfind(')') - open - 1);
  std::set<std::string> named;
  // Each pass takes one name, up to the next ';' or the end. For "*.mpg;*.mpeg", 12 characters
  // long, start goes 0, 6, 13 and the loop ends. An empty text yields one empty name.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    named.insert(text.substr(start, end - start));
    start = end + 1;
  }
  return named;
}

TEST(UFilePrompterTypes, EveryPatternMatchesWhatItsDescriptionPromises) {
  for (const SFileFilter& filter : UFilePrompterTypes::GetOpenFilters(3, 2))
    EXPECT_EQ(Named(filter.pattern), Named(filter.description)) << filter.description;
  // The video list is checked as well because flc and gif are missing from the combined one.
  for (const SFileFilter& filter : UFilePrompterTypes::GetOpenFilters(1, 2))
    EXPECT_EQ(Named(filter.pattern), Named(filter.description)) << filter.description;
}

TEST(UFilePrompterTypes, FilesOfAFormatMatchItsFilterInEitherCase) {
  const std::vector<SFileFilter> video = UFilePrompterTypes::GetOpenFilters(1, 1);
  const auto filterOf = [&](const char* extension) {
    for (const SFileFilter& filter : video)
      if (Named(filter.pattern).count(std::string("*.") + extension)) return filter.pattern;
    return "";
  };
  const struct {
    const char* file;
    const char* extension;
    bool matches;
  } cases[] = {
      {"CLIP.AVI", "avi", true}, {"clip.Avi", "avi", true},      {"clip.mp2", "mpg", true},
      {"clip.MPV", "mpg", true}, {"clip.mpe", "mpg", true},      {"clip.mp3", "mpg", false},
      {"clip.qt", "mov", true},  {"clip.avi.txt", "avi", false},
  };
  // PathMatchSpec takes the whole ';' list, ignores case and needs a pattern to cover the full
  // name, so clip.avi.txt does not match "*.avi".
  for (const auto& c : cases)
    EXPECT_EQ(PathMatchSpecA(c.file, filterOf(c.extension)) != FALSE, c.matches) << c.file;
}

TEST(UFilePrompterTypes, EachSaveChoiceHasOneFilter) {
  const struct {
    LONG media;
    LONG container;
    const char* pattern;
    const char* description;
  } cases[] = {
      {1, 1, "*.avi", "Audio Visual Interleave (*.avi)"},
      {1, 2, "*.mpg", "MPEG Video (*.mpg)"},
      {1, 4, "*.wmv", "Windows Media Video (*.wmv)"},
      {2, 1, "*.avi", "Audio Visual Interleave (*.avi)"},
      {2, 2, "*.mp3", "MPEG Layer-3 Audio(*.mp3)"},
      {2, 4, "*.wma", "Windows Media Audio (*.wma)"},
      {2, 5, "*.wav", "Audio for Windows (*.wav)"},
      {2, 1000, "*.ogg", "OGG Vorbis (*.ogg)"},
  };
  for (const auto& c : cases) {
    const SFileFilter* filter = UFilePrompterTypes::GetSaveFilter(c.media, c.container);
    ASSERT_NE(filter, nullptr) << c.pattern;
    EXPECT_STREQ(filter->pattern, c.pattern);
    EXPECT_STREQ(filter->description, c.description);
  }
  // Containers 5 and 1000 have an audio filter but no video one, and media 3, which has a list for
  // opening, gets no save filter for container 1.
  for (const auto& [media, container] : {std::pair{1, 5}, {1, 1000}, {2, 3}, {3, 1}, {0, 1}})
    EXPECT_EQ(UFilePrompterTypes::GetSaveFilter(media, container), nullptr)
        << media << " " << container;
}

}  // namespace
