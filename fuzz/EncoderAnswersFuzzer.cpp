// Any "codecs.ini" through the encoder answers the audio compressors keep there: every question
// of its "Encoders" section is asked as a compressor asks it (the section taken as this
// libavcodec's). An answer taken from the file is one the question can have, whose wave format
// the compressor may write into, and written back it reads back the same.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CEncoderAnswers.h"
#include "FuzzSupport.h"
#include "dshow/Formats.h"
#include "win32/Folders.h"
#include "win32/Profile.h"

namespace {

constexpr const char* kSection = "Encoders";

struct SQuestion {
  std::string text;
  int rate = 0;
  int channels = 0;
  long long bitrate = 0;
};

// The section's keys that are questions of an audio compressor: "<encoder> <rate> Hz <channels>
// channels <bitrate> bps".
std::vector<SQuestion> Questions(const std::string& text) {
  std::vector<SQuestion> questions;
  std::istringstream lines(text);
  bool inSection = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') inSection = line == std::string("[") + kSection + "]";
    const auto equals = line.find('=');
    if (!inSection || equals == std::string::npos) continue;
    SQuestion question;
    question.text = line.substr(0, equals);
    char encoder[64] = "";
    if (std::sscanf(question.text.c_str(), "%63s %d Hz %d channels %lld bps", encoder, &question.rate,
                    &question.channels, &question.bitrate) == 4)
      questions.push_back(question);
  }
  return questions;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = GetDataFolder() + "codecs.ini";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
  WritePrivateProfileStringA(kSection, "Version", std::to_string(avcodec_version()).c_str(), file.c_str());
  CEncoderAnswers answers(true);
  for (const SQuestion& question : Questions(text)) {
    bool asked = false;
    SEncoderAnswer answer = answers.Answer(
        question.text,
        [&] {
          asked = true;
          return SEncoderAnswer();
        },
        [&](const SEncoderAnswer& kept) {
          return CEncoderAnswers::IsWaveAnswer(kept, question.rate, question.channels, question.bitrate);
        });
    if (asked || !answer.opened) continue;
    // What the compressor does with a format it offers.
    reinterpret_cast<WAVEFORMATEX*>(answer.type.Format())->wBitsPerSample = 16;
    std::string written, again;
    SEncoderAnswer read;
    FUZZ_CHECK(CEncoderAnswers::Write(answer, &written));
    FUZZ_CHECK(CEncoderAnswers::Read(written, &read));
    FUZZ_CHECK(CEncoderAnswers::Write(read, &again) && again == written);
  }
  return 0;
}
