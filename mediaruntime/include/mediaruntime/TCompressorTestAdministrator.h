#pragma once
// What the two compressor probes share beyond the walk of the category: the test source's input
// set and the probe output set they make, and their records of one type, which the probe owns
// until the catalogue takes them out.
//
// Subclass guide: ReadCachedRecord reads the cache's record of the subclass's type;
// ProbeCompressor tests the compressor through GetSource() and GetProbeSet().
#include <memory>

#include "mediaruntime/CCompressorTestAdministrator.h"
#include "mediaruntime/TOwnedList.h"

template <typename Record, typename InputSet, typename ProbeSet>
class TCompressorTestAdministrator : public CCompressorTestAdministrator {
 public:
  // The test source's input set, created.
  bool CreateInputFilters() override {
    SetInputFilters(std::make_unique<InputSet>(GetGraph()));
    return GetInputFilters()->Create();
  }

  // The records found, in the order of the category; they stay the probe's until taken.
  const TOwnedList<Record>& GetResults() const { return mResults; }
  std::vector<std::unique_ptr<Record>> TakeResults() { return mResults.TakeAll(); }

 protected:
  explicit TCompressorTestAdministrator(ECodecKind kind) : CCompressorTestAdministrator(kind) {}

  // The cache's whole record of the compressor, or null.
  virtual std::unique_ptr<Record> ReadCachedRecord(const char* friendlyName, const char* deviceName) const = 0;

  void MakeOutputFilters() override { SetOutputFilters(std::make_unique<ProbeSet>(GetGraph())); }
  bool AddCachedRecord(const char* friendlyName, const char* deviceName) override {
    std::unique_ptr<Record> record = ReadCachedRecord(friendlyName, deviceName);
    if (!record) return false;
    mResults.Add(std::move(record));
    return true;
  }
  void DeleteResults() override { mResults.Clear(); }

  // Null until made.
  InputSet* GetSource() const { return static_cast<InputSet*>(GetInputFilters()); }
  ProbeSet* GetProbeSet() const { return static_cast<ProbeSet*>(GetOutputFilters()); }

  TOwnedList<Record> mResults;
};
