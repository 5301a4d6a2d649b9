// The filter mapper's records (UFilterRegistration): FilterData bytes that decode encode to a
// record that decodes the same, and a record registered reads back from the registry the same.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "dshow/UFilterRegistration.h"

// Found by the standard algorithms through the records' own namespace.
static bool operator==(const SRegisteredMediaType& a, const SRegisteredMediaType& b) {
  return a.majorType == b.majorType && a.subType == b.subType;
}

static bool operator==(const SRegisteredPin& a, const SRegisteredPin& b) {
  return a.name == b.name && a.rendered == b.rendered && a.output == b.output && a.zero == b.zero &&
         a.many == b.many && a.connectsToFilter == b.connectsToFilter && a.connectsToPin == b.connectsToPin &&
         a.mediaTypes == b.mediaTypes;
}

static bool operator==(const SFilterData& a, const SFilterData& b) { return a.merit == b.merit && a.pins == b.pins; }

namespace {

constexpr CLSID kFilter = MakeGuid("{3A1B2C4D-0000-4E5F-8A9B-0C1D2E3F4A5B}");

// The registration record of decoded data; it points into data, which must outlive it.
class CRecord {
 public:
  explicit CRecord(SFilterData& data) {
    for (SRegisteredPin& pin : data.pins) {
      std::vector<REGPINTYPES>& types = mTypes.emplace_back();
      for (const SRegisteredMediaType& type : pin.mediaTypes) types.push_back({&type.majorType, &type.subType});
      mPins.push_back({pin.name.data(), pin.rendered, pin.output, pin.zero, pin.many, &pin.connectsToFilter,
                       pin.connectsToPin.c_str(), static_cast<UINT>(types.size()), types.data()});
    }
    mFilter = {1, data.merit, static_cast<ULONG>(mPins.size()), mPins.data()};
  }
  const REGFILTER2& Get() const { return mFilter; }

 private:
  std::vector<std::vector<REGPINTYPES>> mTypes;
  std::vector<REGFILTERPINS> mPins;
  REGFILTER2 mFilter{};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<SFilterData> decoded =
      UFilterRegistration::DecodeFilterData(std::string(reinterpret_cast<const char*>(data), size));
  if (!decoded) return 0;
  SFilterData copy = *decoded;
  const CRecord record(copy);
  const std::optional<SFilterData> again =
      UFilterRegistration::DecodeFilterData(UFilterRegistration::EncodeFilterData(record.Get()));
  FUZZ_CHECK(again && *again == *decoded);

  FUZZ_CHECK(SUCCEEDED(UFilterRegistration::Register(nullptr, nullptr, kFilter, u"Fuzzed", record.Get())));
  const std::vector<SRegisteredFilter> read = UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory);
  FUZZ_CHECK(read.size() == 1 && read[0].clsid == kFilter && read[0].friendlyName == u"Fuzzed" &&
             read[0].data == *decoded);
  return 0;
}
