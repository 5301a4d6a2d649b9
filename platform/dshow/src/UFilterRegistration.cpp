/*
 * Keeps filter registrations in the registry, one key per instance below the category's Instance
 * key, with a friendly name, a class id and a binary FilterData record. Register encodes the pins
 * and merit through CRecordWriter, and ReadCategory decodes them through CRecordReader. The record
 * holds no field tags, so both sides must visit the fields in the same order. An instance whose
 * record does not decode whole is left out of the listing.
 */
#include "dshow/UFilterRegistration.h"

#include "CRegistryKey.h"
#include "win32/CodePage.h"

namespace {

// The layout of FilterData; a record of another version is not read.
constexpr DWORD kFilterDataVersion = 1;

// Bits of a pin's first field. They are stored in the registry, so a changed value would misread
// records already written.
constexpr DWORD kPinRendered = 0x1;
constexpr DWORD kPinOutput = 0x2;
constexpr DWORD kPinZero = 0x4;
constexpr DWORD kPinMany = 0x8;

// Little-endian fields, appended.
class CRecordWriter {
 public:
  void Dword(DWORD value) {
    // Lowest byte first: 0x12345678 is appended as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) mBytes += static_cast<char>(value >> shift & 0xFF);
  }
  void Guid(const GUID* guid) {
    // A null pointer still writes 16 bytes, which keeps the fields after it in their places.
    const GUID value = guid ? *guid : GUID_NULL;
    Dword(value.Data1);
    Word(value.Data2);
    Word(value.Data3);
    mBytes.append(reinterpret_cast<const char*>(value.Data4), sizeof value.Data4);
  }
  // A count of UTF-8 bytes, then the bytes; a null text is empty.
  void Text(const WCHAR* text) {
    const std::string bytes = WideToUtf8(text);
    // The length counts bytes, not characters: one accented letter that takes two bytes in UTF-8
    // writes a length of 2.
    Dword(static_cast<DWORD>(bytes.size()));
    mBytes += bytes;
  }
  const std::string& Bytes() const { return mBytes; }

 private:
  void Word(WORD value) {
    mBytes += static_cast<char>(value & 0xFF);
    mBytes += static_cast<char>(value >> 8);
  }

  std::string mBytes;
};

// Reads the fields back; every read past the end fails the record and yields zero.
class CRecordReader {
 public:
  explicit CRecordReader(const std::string& bytes) : mBytes(bytes) {}

  DWORD Dword() { return static_cast<DWORD>(Unsigned(4)); }
  GUID Guid() {
    // Braced initialisers are evaluated from left to right, so the reads follow the order of the
    // writes. Function arguments would not promise that.
    GUID guid{Dword(), Word(), Word(), {}};
    for (BYTE& byte : guid.Data4) byte = static_cast<BYTE>(Unsigned(1));
    return guid;
  }
  std::u16string Text() {
    const DWORD length = Dword();
    // mAt never passes the size, so the subtraction cannot wrap, whereas adding a huge length to
    // mAt could where size_t has 32 bits. With 3 bytes left, a length of 4 fails the record.
    if (!mOk || length > mBytes.size() - mAt) {
      mOk = false;
      return {};
    }
    const std::string bytes = mBytes.substr(mAt, length);
    mAt += length;
    return Utf8ToWide(bytes.c_str());
  }
  // True when every read succeeded and nothing is left over.
  bool Whole() const { return mOk && mAt == mBytes.size(); }
  bool Ok() const { return mOk; }

 private:
  WORD Word() { return static_cast<WORD>(Unsigned(2)); }
  unsigned long long Unsigned(std::size_t size) {
    // A failure sticks: later reads give zero and do not move, so a caller can read a run of
    // fields and check once at the end.
    if (!mOk || mBytes.size() - mAt < size) {
      mOk = false;
      return 0;
    }
    // Byte i lands 8 * i bits up: the bytes 10 02 give 0x10 + 0x0200 = 0x0210. The cast through
    // unsigned char keeps a byte of 0x80 or more from spreading its sign over the higher bits.
    unsigned long long value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<unsigned long long>(static_cast<unsigned char>(mBytes[mAt + i])) << (8 * i);
    mAt += size;
    return value;
  }
  // A reference, not a copy: the bytes must outlive the reader.
  const std::string& mBytes;
  std::size_t mAt = 0;
  bool mOk = true;
};

void WritePin(CRecordWriter& writer, const REGFILTERPINS& pin) {
  // A rendered output pin is written as 0x1 | 0x2 = 0x3.
  writer.Dword((pin.bRendered ? kPinRendered : 0) | (pin.bOutput ? kPinOutput : 0) | (pin.bZero ? kPinZero : 0) |
               (pin.bMany ? kPinMany : 0));
  writer.Text(pin.strName);
  writer.Guid(pin.clsConnectsToFilter);
  writer.Text(pin.strConnectsToPin);
  // A null list counts as no types, whatever nMediaTypes says, so the count written matches the
  // pairs that follow it.
  const UINT types = pin.lpMediaType ? pin.nMediaTypes : 0;
  writer.Dword(types);
  for (UINT i = 0; i < types; ++i) {
    writer.Guid(pin.lpMediaType[i].clsMajorType);
    writer.Guid(pin.lpMediaType[i].clsMinorType);
  }
}

SRegisteredPin ReadPin(CRecordReader& reader) {
  SRegisteredPin pin;
  const DWORD flags = reader.Dword();
  pin.rendered = flags & kPinRendered;
  pin.output = flags & kPinOutput;
  pin.zero = flags & kPinZero;
  pin.many = flags & kPinMany;
  pin.name = reader.Text();
  pin.connectsToFilter = reader.Guid();
  pin.connectsToPin = reader.Text();
  // Counts are not trusted for allocation: a corrupt one ends at the first read past the end.
  for (DWORD types = reader.Dword(); types > 0 && reader.Ok(); --types) {
    // A read that fails here still adds a pair with zeros in it; DecodeFilterData then drops the
    // whole record.
    const GUID major = reader.Guid();
    pin.mediaTypes.push_back({major, reader.Guid()});
  }
  return pin;
}

std::string InstancesKey(REFCLSID category) { return "CLSID\\" + GuidToString(category) + "\\Instance"; }

// The first failure of the writes, as a result.
HRESULT WriteRecord(const std::string& path, REFCLSID filter, LPCWSTR name, const REGFILTER2& data) {
  CRegistryKey key = CRegistryKey::Create(path);
  if (!key) return HRESULT_FROM_WIN32(key.Error());
  // Each value is written only if the one before it succeeded. After a failure the values already
  // written stay in the key.
  LONG error = key.SetText("FriendlyName", WideToUtf8(name));
  if (!error) error = key.SetText("CLSID", GuidToString(filter));
  if (!error) error = key.SetBinary("FilterData", UFilterRegistration::EncodeFilterData(data));
  return HRESULT_FROM_WIN32(error);
}

std::optional<SRegisteredFilter> ReadRecord(REFCLSID category, const std::string& instance) {
  const CRegistryKey key = CRegistryKey::Open(UFilterRegistration::InstanceKey(category, instance));
  const std::optional<std::string> clsid = key ? key.QueryText("CLSID") : std::nullopt;
  const std::optional<SRegistryValue> bytes = key ? key.Query("FilterData") : std::nullopt;
  // The class id and a binary FilterData are required. The friendly name is not: without one the
  // filter is listed with an empty name.
  if (!clsid || !GuidFromString(*clsid) || !bytes || bytes->type != REG_BINARY) return std::nullopt;
  const std::optional<SFilterData> data = UFilterRegistration::DecodeFilterData(bytes->bytes);
  if (!data) return std::nullopt;
  const std::optional<std::string> name = key.QueryText("FriendlyName");
  return SRegisteredFilter{instance, *GuidFromString(*clsid), Utf8ToWide(name ? name->c_str() : ""), *data};
}

}  // namespace

REFCLSID UFilterRegistration::Category(const CLSID* category) {
  return category ? *category : CLSID_LegacyAmFilterCategory;
}

std::optional<std::string> UFilterRegistration::InstanceName(LPCOLESTR instance, REFCLSID filter) {
  if (!instance) return GuidToString(filter);
  const std::string name = WideToUtf8(instance);
  // A backslash separates registry keys, so a name with one would land a level deeper, where
  // Instances does not look. An empty name would leave no key of its own below Instance.
  if (name.empty() || name.find('\\') != std::string::npos) return std::nullopt;
  return name;
}

HRESULT UFilterRegistration::Register(const CLSID* category, LPCOLESTR instance, REFCLSID filter, LPCWSTR name,
                                      const REGFILTER2& data) {
  const std::optional<std::string> instanceName = InstanceName(instance, filter);
  // Other versions describe their pins in another structure, which EncodeFilterData does not read.
  if (!instanceName || data.dwVersion != 1) return E_INVALIDARG;
  return WriteRecord(InstanceKey(Category(category), *instanceName), filter, name, data);
}

HRESULT UFilterRegistration::Unregister(const CLSID* category, LPCOLESTR instance, REFCLSID filter) {
  const std::optional<std::string> instanceName = InstanceName(instance, filter);
  if (!instanceName) return E_INVALIDARG;
  const LONG error =
      RegDeleteKeyA(HKEY_CLASSES_ROOT, InstanceKey(Category(category), *instanceName).c_str());
  // Removing a registration that is not there counts as done, so unregistering twice succeeds.
  return error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(error);
}

std::vector<std::string> UFilterRegistration::Instances(REFCLSID category) {
  const CRegistryKey key = CRegistryKey::Open(InstancesKey(category));
  // A category without a key reads the same as one without instances.
  return key ? key.SubKeyNames() : std::vector<std::string>();
}

std::vector<SRegisteredFilter> UFilterRegistration::ReadCategory(REFCLSID category) {
  std::vector<SRegisteredFilter> filters;
  for (const std::string& instance : Instances(category))
    if (std::optional<SRegisteredFilter> filter = ReadRecord(category, instance)) filters.push_back(std::move(*filter));
  return filters;
}

std::string UFilterRegistration::InstanceKey(REFCLSID category, const std::string& instance) {
  return InstancesKey(category) + "\\" + instance;
}

std::string UFilterRegistration::EncodeFilterData(const REGFILTER2& data) {
  CRecordWriter writer;
  writer.Dword(kFilterDataVersion);
  writer.Dword(data.dwMerit);
  const ULONG pins = data.rgPins ? data.cPins : 0;
  writer.Dword(pins);
  for (ULONG i = 0; i < pins; ++i) WritePin(writer, data.rgPins[i]);
  return writer.Bytes();
}

std::optional<SFilterData> UFilterRegistration::DecodeFilterData(const std::string& bytes) {
  CRecordReader reader(bytes);
  // An empty record is refused here too, since the failed read yields 0.
  if (reader.Dword() != kFilterDataVersion) return std::nullopt;
  SFilterData data;
  data.merit = reader.Dword();
  for (DWORD pins = reader.Dword(); pins > 0 && reader.Ok(); --pins) data.pins.push_back(ReadPin(reader));
  // The shortest record that passes has 12 bytes: version, merit and a pin count of 0. A 13th byte
  // after those would refuse it.
  if (!reader.Whole()) return std::nullopt;
  return data;
}
