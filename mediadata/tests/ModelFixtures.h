#pragma once
// Shared by the data model tests: a listener that records what it hears, a storage that records
// what is saved, value by value, and round trips through the binary stream.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enginebase/CBroadcaster.h"
#include "enginebase/CPersistObject.h"
#include "enginebase/CPersistStorage.h"

struct SNotice {
  LONG code;
  const CBroadcaster* sender;
  bool operator==(const SNotice&) const = default;
};

class CNoticeRecorder : public CListener {
 public:
  // Listens to every given broadcaster.
  template <class... Broadcasters>
  explicit CNoticeRecorder(Broadcasters&... broadcasters) {
    (broadcasters.AddListener(this), ...);
  }
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR, LONG_PTR) override {
    heard.push_back({code, sender});
    return true;
  }
  std::vector<LONG> Codes() const;
  std::vector<SNotice> heard;
};

// Every value saved, in order, as "<type>:<value>" with the type one of L (long), U (unsigned
// long), W (unsigned short), B (bool), C (unsigned char), D (double, exactly), T (text), and X
// for anything else. Object ids, which come from a process-wide counter, read "U:<id>".
class CRecordingStorage : public CPersistStorage {
 public:
  void Save(const char* text) override { Add('T', text ? text : ""); }
  void Save(double value) override;
  void Save(LONG value) override { Add('L', std::to_string(value)); }
  void Save(ULONG value) override { Add('U', std::to_string(value)); }
  void Save(unsigned short value) override { Add('W', std::to_string(value)); }
  void Save(bool value) override { Add('B', value ? "1" : "0"); }
  void Save(unsigned char value) override { Add('C', std::to_string(value)); }
  void Save(const unsigned char*, ULONG) override { Add('X', ""); }

  // The values with every object header's id masked.
  std::vector<std::string> Masked() const;

 private:
  void Add(char type, const std::string& value) { mValues.push_back(type + (":" + value)); }
  std::vector<std::string> mValues;
};

// The object's record with its object ids masked: two objects with the same values and members
// have the same masked record.
std::vector<std::string> MaskedRecord(const CPersistObject& object);

// The same, its values joined by blanks.
std::string MaskedText(const CPersistObject& object);

// Saves one object into the binary stream and loads another from it.
void CopyThroughStream(const CPersistObject& from, CPersistObject& to);

// A header as the given version wrote it.
void SaveHeader(CPersistStorage& storage, ULONG version);

// Sets a value other than the one a new object has, twice: the first call stores and announces
// it with the property's code, the second changes nothing.
template <class T>
void ExpectAnnouncedOnce(const char* what, LONG code, const std::function<bool(T&)>& set) {
  T object;
  CNoticeRecorder recorder(object);
  EXPECT_TRUE(set(object)) << what;
  EXPECT_EQ(recorder.heard, (std::vector<SNotice>{{code, &object}})) << what;
  recorder.heard.clear();
  EXPECT_FALSE(set(object)) << what;
  EXPECT_TRUE(recorder.heard.empty()) << what;
}

// Loads the record into a new object of the class and checks that exactly the record was read.
template <class T>
std::unique_ptr<T> LoadedCopy(const T& saved) {
  auto loaded = std::make_unique<T>();
  CPersistStorage stream;
  saved.Save(stream);
  loaded->Load(stream);
  EXPECT_FALSE(stream.HasFailed());
  unsigned char beyond = 0;
  stream.Load(beyond);
  EXPECT_TRUE(stream.HasFailed()) << "values left unread";
  return loaded;
}
