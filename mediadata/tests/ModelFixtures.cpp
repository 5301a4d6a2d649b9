/*
 * Supports the model tests with recorded notices and with records turned into text. A record is
 * made by saving an object into a storage that lists its values, with ids masked so that different
 * objects can be compared.
 */
#include "ModelFixtures.h"

#include <cstdio>

std::vector<LONG> CNoticeRecorder::Codes() const {
  std::vector<LONG> codes;
  for (const SNotice& notice : heard) codes.push_back(notice.code);
  return codes;
}

void CRecordingStorage::Save(double value) {
  char text[40];
  // Seventeen significant digits tell any two doubles apart, while 12.5 still prints as 12.5.
  std::snprintf(text, sizeof text, "%.17g", value);
  Add('D', text);
}

// A header is serial, id and version: three unsigned longs, the last always the current version.
std::vector<std::string> CRecordingStorage::Masked() const {
  const std::string version = "U:" + std::to_string(CPersistObject::kVersion);
  std::vector<std::string> masked = mValues;
  // Adding to i avoids size() - 2, which would wrap around for fewer than two values.
  for (std::size_t i = 0; i + 2 < masked.size(); ++i)
    if (masked[i] == "U:0" && masked[i + 1].starts_with("U:") && masked[i + 2] == version)
      masked[i + 1] = "U:<id>";
  return masked;
}

std::vector<std::string> MaskedRecord(const CPersistObject& object) {
  CRecordingStorage storage;
  object.Save(storage);
  return storage.Masked();
}

std::string MaskedText(const CPersistObject& object) {
  std::string text;
  for (const std::string& value : MaskedRecord(object)) text += (text.empty() ? "" : " ") + value;
  return text;
}

void CopyThroughStream(const CPersistObject& from, CPersistObject& to) {
  CPersistStorage stream;
  from.Save(stream);
  to.Load(stream);
}

void SaveHeader(CPersistStorage& storage, ULONG version) {
  storage.Save(ULONG{0});
  storage.Save(ULONG{77});
  storage.Save(version);
}
