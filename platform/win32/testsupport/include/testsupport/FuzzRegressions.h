#pragma once
// The reproducers that fuzzing found (fuzz/regressions/<harness>/<name>): the tests of the faults
// they showed start from them.
#include <fstream>
#include <sstream>
#include <string>

inline std::string FuzzRegressionPath(const std::string& harness, const std::string& name) {
  return std::string(LX_FUZZ_REGRESSIONS) + harness + "/" + name;
}

// The reproducer's bytes; empty when it is missing.
inline std::string ReadFuzzRegression(const std::string& harness, const std::string& name) {
  std::ifstream in(FuzzRegressionPath(harness, name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
