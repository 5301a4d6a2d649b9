#pragma once
// Frames as lines of hex for test failures: a difference shows as the line and byte group it is in.
#include <cstddef>
#include <string>
#include <vector>

// `lineBytes` bytes a line, a space between groups of `groupBytes`; a shorter last line is kept.
std::vector<std::string> HexLines(const std::vector<unsigned char>& bytes, std::size_t lineBytes,
                                  std::size_t groupBytes);
