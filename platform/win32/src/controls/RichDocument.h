#pragma once
// A rich edit's content as its RTF streams carry it: the UTF-8 text with "\r\n" line breaks, one
// character format per byte and one paragraph alignment per line.
#include <string>
#include <string_view>
#include <vector>

#include "win32/RichEdit.h"

namespace controls {

struct SRichDocument {
  std::string text;
  std::vector<CHARFORMAT> formats;  // one per byte of the text
  std::vector<WORD> alignments;     // one per line, PFA_ values
};

// The formats RTF carries and the control shows: face and character set, size, the effects and
// the colour; whether two formats show the same.
bool SameFormat(const CHARFORMAT& a, const CHARFORMAT& b);

// The document of an RTF stream. Fields the stream never sets (a face without a font table,
// the size without \fs ...) are those of `base`. Destinations, control words and groups it does
// not know are skipped and a stream cut short ends where it ends: reading never fails.
SRichDocument ReadRtf(std::string_view rtf, const CHARFORMAT& base);

// RTF of a document that reads back with the same text (line breaks as "\r\n"), formats and
// alignments. Characters outside ASCII are written as \u with a '?' for older readers.
std::string WriteRtf(const SRichDocument& document);

}  // namespace controls
