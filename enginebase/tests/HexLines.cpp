/*
 * Walks the bytes once and starts a new string whenever the index reaches a multiple of the line
 * length, so empty input gives no lines.
 */
#include "HexLines.h"

#include <cstdio>

std::vector<std::string> HexLines(const std::vector<unsigned char>& bytes, std::size_t lineBytes,
                                  std::size_t groupBytes) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t k = i % lineBytes;
    if (k == 0) lines.emplace_back();
    // Five bytes at 4 a line in groups of 2 give "0102 0304" and "05"; `k` restarts per line, so
    // no line begins with a space.
    if (k && k % groupBytes == 0) lines.back() += ' ';
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    lines.back() += hex;
  }
  return lines;
}
