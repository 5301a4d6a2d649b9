#include "enginebase/UTimecodeUtils.h"

#include <cstdlib>
#include <string>

#include "enginebase/UStringBuffer.h"

namespace {

std::string Field(unsigned value) {
  std::string text(value < 10 ? 1 : 0, '0');
  return text += std::to_string(value);
}

// "%d hour " / "%d hours ": the singular for exactly one.
std::string Piece(unsigned value, const char* unit, const char* tail) {
  return std::to_string(value) + " " + unit + (value == 1 ? "" : "s") + tail;
}

struct Clock {
  USHORT h, m, s;
};

Clock Split(ULONG seconds) {
  Clock c{};
  UTimecodeUtils::ParseTime(seconds, c.h, c.m, c.s);
  return c;
}

// The seconds truncated toward zero, as the formatters count them.
ULONG WholeSeconds(double seconds) { return static_cast<ULONG>(seconds); }

std::string After(const std::string& text, std::size_t at) { return text.substr(at + 1); }

int Number(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

char* UTimecodeUtils::Format(double seconds) {
  const ULONG whole = WholeSeconds(seconds);
  const Clock c = Split(whole);
  const auto frames = static_cast<USHORT>((seconds - whole) / (1.0 / kFramesPerSecond));
  return FormatTimecode(c.h, c.m, c.s, frames, true);
}

char* UTimecodeUtils::FormatShort(double seconds) {
  const Clock c = Split(WholeSeconds(seconds));
  return FormatTimecode(c.h, c.m, c.s);
}

char* UTimecodeUtils::FormatTimecode(USHORT h, USHORT m, USHORT s, USHORT f, bool point) {
  const std::string text =
      Field(h) + ":" + Field(m) + ":" + Field(s) + (point ? "." : ",") + Field(f);
  return UStringBuffer::Text(text.c_str());
}

char* UTimecodeUtils::FormatTimecode(USHORT h, USHORT m, USHORT s) {
  const std::string text = Field(h) + ":" + Field(m) + ":" + Field(s);
  return UStringBuffer::Text(text.c_str());
}

void UTimecodeUtils::ParseTime(ULONG seconds, USHORT& h, USHORT& m, USHORT& s) {
  const ULONG hours = seconds / 3600;
  h = static_cast<USHORT>(hours);
  m = static_cast<USHORT>((seconds - hours * 3600) / 60);
  s = static_cast<USHORT>(seconds % 60);
}

char* UTimecodeUtils::FormatTime(ULONG seconds) {
  const Clock c = Split(seconds);
  return FormatTime(c.h, c.m, c.s);
}

char* UTimecodeUtils::FormatTime(USHORT h, USHORT m, USHORT s) { return FormatTimecode(h, m, s); }

char* UTimecodeUtils::FullFormat(ULONG seconds) {
  const Clock c = Split(seconds);
  return FullFormat(c.h, c.m, c.s);
}

// The text is measured before it goes into the ring, so a long duration gets a block of its own
// length rather than running into the next text.
char* UTimecodeUtils::FullFormat(USHORT h, USHORT m, USHORT s) {
  std::string text;
  if (h) text += Piece(h, "hour", " ");
  if (m) text += Piece(m, "minute", " ");
  if (s)
    text += Piece(s, "second", "");
  else if (text.empty())
    text = "0 second";
  return UStringBuffer::Text(text.c_str());
}

double UTimecodeUtils::Parse(const char* text) {
  std::string rest = text;
  int frames = 0, seconds = 0, minutes = 0, hours = 0;
  if (const std::size_t point = rest.find('.'); point != std::string::npos) {
    frames = Number(After(rest, point));
    rest.resize(point);
  }
  if (std::size_t colon = rest.rfind(':'); colon != std::string::npos) {
    seconds = Number(After(rest, colon));
    rest.resize(colon);
    if (colon = rest.rfind(':'); colon != std::string::npos) {
      minutes = Number(After(rest, colon));
      rest.resize(colon);
      colon = rest.rfind(':');
      hours = Number(colon == std::string::npos ? rest : After(rest, colon));
    } else {
      minutes = Number(rest);
    }
  } else {
    seconds = Number(rest);
  }
  return seconds + hours * 3600.0 + minutes * 60.0 + frames / static_cast<double>(kFramesPerSecond);
}
