#pragma once
// What opening an encoder with given settings answered, kept so that each question is put to
// FFmpeg once: a compressor asks whether its encoder takes a picture or a PCM format, and what
// it then writes, every time a pin checks a type, and opening an encoder (LAME above all) costs
// milliseconds. Every compressor keeps the answers it was given; those of a kept kind also go
// into the data folder's "codecs.ini" (section "Encoders", beside the catalogue's probes of the
// same compressors), so a later start of the program asks again only what it never asked.
//
// The file's answers are trusted for the libavcodec they were found with ("Version"); another
// version's section is replaced as a whole. An answer that does not read back whole (a cut or
// edited line) is asked again. Thread-safe.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "avlayer/TAvPtr.h"
#include "dshowbase/CMediaType.h"

struct SEncoderAnswer {
  bool opened = false;
  CMediaType type;                              // of what the encoder writes, when it opened
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;  // a video encoder's, when it opened
  // The open failed for a reason that says nothing of the settings (memory ran out): asked again
  // next time.
  bool passing = false;
};

class CEncoderAnswers {
 public:
  // `kept`: the answers are read from and written to "codecs.ini" too.
  explicit CEncoderAnswers(bool kept) : mKept(kept) {}
  // Saves what is unsaved.
  ~CEncoderAnswers() { Save(); }
  CEncoderAnswers(const CEncoderAnswers&) = delete;
  CEncoderAnswers& operator=(const CEncoderAnswers&) = delete;

  // The answer to `question` (a text of the settings, without '=' or line breaks): one given
  // before, else what `open` finds, which is kept. An answer of the file is taken only when
  // `fits` says it can be the answer to this question (without `fits`, none is). New answers of a kept kind are written by
  // the next Save: a probe that asks hundreds of questions rewrites the file once, not each time.
  SEncoderAnswer Answer(const std::string& question, const std::function<SEncoderAnswer()>& open,
                        const std::function<bool(const SEncoderAnswer&)>& fits = nullptr);
  // Whether `answer` is a refusal, or a whole wave format of this rate and channel count and, for
  // a bitrate above 0, of its byte rate.
  static bool IsWaveAnswer(const SEncoderAnswer& answer, int rate, int channels, int64_t bitrate);
  // Writes the answers found since the last Save into "codecs.ini" in one rewrite.
  void Save();

  // The text an answer is kept as, and the answer of such a text; false for a text that does not
  // read back whole. Types with format blocks beyond kLargestKeptFormat are not kept.
  static bool Write(const SEncoderAnswer& answer, std::string* text);
  static bool Read(const std::string& text, SEncoderAnswer* answer);
  static constexpr ULONG kLargestKeptFormat = 1024;

 private:
  // The file's answer to the question, when it has one of this libavcodec.
  bool ReadKept(const std::string& question, SEncoderAnswer* answer) const;

  const bool mKept;
  std::mutex mMutex;
  std::map<std::string, SEncoderAnswer> mAnswers;            // mMutex
  std::vector<std::pair<std::string, std::string>> mUnsaved;  // mMutex: question, text
};
