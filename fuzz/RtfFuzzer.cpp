// The rich edit's RTF reader on any stream: it never fails, it gives a format to every byte and
// an alignment to every line, and what it read writes and reads back the same.
#include <algorithm>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "RichDocument.h"

namespace {

bool SameDocument(const controls::SRichDocument& a, const controls::SRichDocument& b) {
  return a.text == b.text && a.alignments == b.alignments && a.formats.size() == b.formats.size() &&
         std::equal(a.formats.begin(), a.formats.end(), b.formats.begin(), &controls::SameFormat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CHARFORMAT base{};
  base.cbSize = sizeof base;
  base.dwEffects = CFE_AUTOCOLOR;
  base.yHeight = 160;
  const controls::SRichDocument read =
      controls::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), base);
  FUZZ_CHECK(read.formats.size() == read.text.size());
  FUZZ_CHECK(read.alignments.size() == static_cast<std::size_t>(std::count(read.text.begin(), read.text.end(), '\n')) + 1);
  const std::string written = controls::WriteRtf(read);
  FUZZ_CHECK(SameDocument(controls::ReadRtf(written, base), read));
  return 0;
}
