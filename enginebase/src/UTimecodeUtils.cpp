#include "enginebase/UTimecodeUtils.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "enginebase/UStringBuffer.h"

namespace {

// Durations come from saved files: whole seconds are counted in 64 bits, so no hour count is cut.
struct Clock {
  ULONGLONG h;
  unsigned m, s;
};

Clock Split(ULONGLONG seconds) {
  return {seconds / 3600, static_cast<unsigned>(seconds % 3600 / 60), static_cast<unsigned>(seconds % 60)};
}

// Negative and NaN seconds read as 0; more than kMaxSeconds (infinity too) as kMaxSeconds.
double Clamped(double seconds) {
  return seconds > 0 ? std::min(seconds, UTimecodeUtils::kMaxSeconds) : 0.0;
}

// The seconds truncated toward zero, as the formatters count them.
ULONGLONG WholeSeconds(double seconds) { return static_cast<ULONGLONG>(Clamped(seconds)); }

std::string Field(ULONGLONG value) {
  std::string text(value < 10 ? 1 : 0, '0');
  return text += std::to_string(value);
}

std::string ClockText(ULONGLONG h, unsigned m, unsigned s) {
  return Field(h) + ":" + Field(m) + ":" + Field(s);
}

char* Timecode(ULONGLONG h, unsigned m, unsigned s, unsigned f, bool point) {
  return UStringBuffer::Text((ClockText(h, m, s) + (point ? "." : ",") + Field(f)).c_str());
}

char* Timecode(const Clock& c) { return UStringBuffer::Text(ClockText(c.h, c.m, c.s).c_str()); }

// "%d hour " / "%d hours ": the singular for exactly one.
std::string Piece(ULONGLONG value, const char* unit, const char* tail) {
  return std::to_string(value) + " " + unit + (value == 1 ? "" : "s") + tail;
}

// The text is measured before it goes into the ring, so a long duration gets a block of its own
// length rather than running into the next text.
char* Worded(const Clock& c) {
  std::string text;
  if (c.h) text += Piece(c.h, "hour", " ");
  if (c.m) text += Piece(c.m, "minute", " ");
  if (c.s)
    text += Piece(c.s, "second", "");
  else if (text.empty())
    text = "0 second";
  return UStringBuffer::Text(text.c_str());
}

// One field as atoi reads it (leading blanks, a sign, the digits up to the first other character),
// but of any length: the digits count up to kMaxSeconds and stay there.
double Number(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos) return 0;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), UTimecodeUtils::kMaxSeconds);
  return negative ? -value : value;
}

std::string_view After(std::string_view text, std::size_t at) { return text.substr(at + 1); }

}  // namespace

char* UTimecodeUtils::Format(double seconds) {
  const double clamped = Clamped(seconds);
  const ULONGLONG whole = WholeSeconds(clamped);
  const Clock c = Split(whole);
  const auto frames = static_cast<unsigned>((clamped - static_cast<double>(whole)) / (1.0 / kFramesPerSecond));
  return Timecode(c.h, c.m, c.s, frames, true);
}

char* UTimecodeUtils::FormatShort(double seconds) { return Timecode(Split(WholeSeconds(seconds))); }

char* UTimecodeUtils::FormatTimecode(USHORT h, USHORT m, USHORT s, USHORT f, bool point) {
  return Timecode(h, m, s, f, point);
}

char* UTimecodeUtils::FormatTimecode(USHORT h, USHORT m, USHORT s) { return Timecode({h, m, s}); }

void UTimecodeUtils::ParseTime(ULONG seconds, USHORT& h, USHORT& m, USHORT& s) {
  const Clock c = Split(seconds);
  h = static_cast<USHORT>(std::min<ULONGLONG>(c.h, 0xFFFF));
  m = static_cast<USHORT>(c.m);
  s = static_cast<USHORT>(c.s);
}

char* UTimecodeUtils::FormatTime(ULONG seconds) { return Timecode(Split(seconds)); }

char* UTimecodeUtils::FormatTime(USHORT h, USHORT m, USHORT s) { return FormatTimecode(h, m, s); }

char* UTimecodeUtils::FullFormat(ULONG seconds) { return Worded(Split(seconds)); }

char* UTimecodeUtils::FullFormat(USHORT h, USHORT m, USHORT s) { return Worded({h, m, s}); }

double UTimecodeUtils::Parse(const char* text) {
  std::string_view rest = text ? text : "";
  double frames = 0, seconds = 0, minutes = 0, hours = 0;
  if (const std::size_t point = rest.find('.'); point != std::string_view::npos) {
    frames = Number(After(rest, point));
    rest = rest.substr(0, point);
  }
  if (std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
    seconds = Number(After(rest, colon));
    rest = rest.substr(0, colon);
    if (colon = rest.rfind(':'); colon != std::string_view::npos) {
      minutes = Number(After(rest, colon));
      rest = rest.substr(0, colon);
      colon = rest.rfind(':');
      hours = Number(colon == std::string_view::npos ? rest : After(rest, colon));
    } else {
      minutes = Number(rest);
    }
  } else {
    seconds = Number(rest);
  }
  return seconds + hours * 3600.0 + minutes * 60.0 + frames / static_cast<double>(kFramesPerSecond);
}
