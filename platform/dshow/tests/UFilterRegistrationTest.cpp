/*
 * Checks how filter registrations are written to the registry, listed, replaced, removed and read
 * back. Register packs a filter's merit, pins and media types into a binary FilterData value under
 * a key named by category and instance; ReadCategory decodes those values into records. The tests
 * go through that round trip, then through bad arguments and damaged data, which must be refused
 * or skipped. The fixture's environment supplies the registry, and the last test works on the
 * encoded bytes alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "comtestsupport/GuidPrinter.h"
#include "dshow/MediaTypes.h"
#include "dshow/UFilterRegistration.h"
#include "testsupport/TestFolders.h"
#include "win32/Registry.h"

namespace {

constexpr CLSID kFilter = MakeGuid("{5D1F2A4C-0C7E-4B51-9E0A-3C5B7C1D2E01}");
// Also serves as the class id that the output pin of kPins names as its connection, so one GUID
// covers both uses.
constexpr CLSID kCategory = MakeGuid("{5D1F2A4C-0C7E-4B51-9E0A-3C5B7C1D2E02}");

// A transform's record: an input taking any video, an output of YUY2 that connects to "In".
// The output's name is not ASCII: names are kept as UTF-8.
const REGPINTYPES kAnyVideo[] = {{&MEDIATYPE_Video, nullptr}};
// The second entry has no major type either, which reads back as GUID_NULL for both.
const REGPINTYPES kYuy2[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_YUY2}, {nullptr, nullptr}};
// The four flags are rendered, output, zero and many, in that order. They are all false for one
// pin and all true for the other, so a flag lost or stuck in the encoding shows. The counts 1 and
// 2 must match the lengths of the arrays after them.
const REGFILTERPINS kPins[] = {
    {const_cast<LPWSTR>(u"In"), FALSE, FALSE, FALSE, FALSE, nullptr, nullptr, 1, kAnyVideo},
    {const_cast<LPWSTR>(u"Sortie vid\u00E9o"), TRUE, TRUE, TRUE, TRUE, &kCategory, u"In", 2, kYuy2},
};
// Layout version 1; the pin count must match kPins.
const REGFILTER2 kRecord = {1, MERIT_NORMAL, 2, kPins};

class UFilterRegistrationTest : public ::testing::Test {
 protected:
  static std::string Key(REFCLSID category, const std::string& instance) {
    return UFilterRegistration::InstanceKey(category, instance);
  }
  // True when the key can be opened for reading; any failure to open counts as absent.
  static bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  TestEnvironment mEnvironment;
};

TEST_F(UFilterRegistrationTest, ARecordReadsBackAsWritten) {
  // Category and instance are both null, so both defaults are used: the legacy filter category and
  // the text of the class id.
  ASSERT_EQ(UFilterRegistration::Register(nullptr, nullptr, kFilter, u"Test Transform", kRecord), S_OK);
  EXPECT_TRUE(KeyExists(Key(CLSID_LegacyAmFilterCategory, GuidToString(kFilter))))
      << "the default category, keyed by the class id";

  const std::vector<SRegisteredFilter> filters = UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory);
  ASSERT_EQ(filters.size(), 1u);
  const SRegisteredFilter& filter = filters[0];
  EXPECT_EQ(filter.clsid, kFilter);
  EXPECT_EQ(filter.friendlyName, u"Test Transform");
  EXPECT_EQ(filter.data.merit, MERIT_NORMAL);
  ASSERT_EQ(filter.data.pins.size(), 2u);
  const SRegisteredPin& in = filter.data.pins[0];
  EXPECT_EQ(in.name, u"In");
  EXPECT_FALSE(in.rendered || in.output || in.zero || in.many);
  // The input pin was registered with a null class id here, which comes back as GUID_NULL.
  EXPECT_EQ(in.connectsToFilter, GUID_NULL);
  ASSERT_EQ(in.mediaTypes.size(), 1u);
  EXPECT_EQ(in.mediaTypes[0].majorType, MEDIATYPE_Video);
  EXPECT_EQ(in.mediaTypes[0].subType, GUID_NULL) << "a null subtype is any";
  const SRegisteredPin& out = filter.data.pins[1];
  EXPECT_EQ(out.name, u"Sortie vid\u00E9o");
  EXPECT_TRUE(out.rendered && out.output && out.zero && out.many);
  EXPECT_EQ(out.connectsToFilter, kCategory);
  EXPECT_EQ(out.connectsToPin, u"In");
  ASSERT_EQ(out.mediaTypes.size(), 2u);
  EXPECT_EQ(out.mediaTypes[0].subType, MEDIASUBTYPE_YUY2);
  EXPECT_EQ(out.mediaTypes[1].majorType, GUID_NULL);
}

TEST_F(UFilterRegistrationTest, InstancesAreReplacedAndRemovedByName) {
  const REGFILTER2 unlikely = {1, MERIT_UNLIKELY, 0, nullptr};
  // Registered as b, A, b again: the third call overwrites the first, so two instances remain, and
  // they are listed with "A-codec" first although it came second.
  ASSERT_EQ(UFilterRegistration::Register(&kCategory, u"b-codec", kFilter, u"First", kRecord), S_OK);
  ASSERT_EQ(UFilterRegistration::Register(&kCategory, u"A-codec", kFilter, u"Other", kRecord), S_OK);
  ASSERT_EQ(UFilterRegistration::Register(&kCategory, u"b-codec", kFilter, u"Second", unlikely), S_OK);
  EXPECT_EQ(UFilterRegistration::Instances(kCategory), (std::vector<std::string>{"A-codec", "b-codec"}));
  const std::vector<SRegisteredFilter> filters = UFilterRegistration::ReadCategory(kCategory);
  ASSERT_EQ(filters.size(), 2u);
  // Index 1 is "b-codec", as ReadCategory follows the order of Instances. The name, merit and
  // empty pin list show that the whole record was replaced and nothing of the first was merged in.
  EXPECT_EQ(filters[1].friendlyName, u"Second");
  EXPECT_EQ(filters[1].data.merit, MERIT_UNLIKELY);
  EXPECT_TRUE(filters[1].data.pins.empty());

  EXPECT_EQ(UFilterRegistration::Unregister(&kCategory, u"b-codec", kFilter), S_OK);
  EXPECT_EQ(UFilterRegistration::Instances(kCategory), (std::vector<std::string>{"A-codec"}));
  // Removing an instance that isn't there succeeds, so an uninstall can be repeated.
  EXPECT_EQ(UFilterRegistration::Unregister(&kCategory, u"b-codec", kFilter), S_OK) << "already gone";
  // An explicit category is the only one written; nothing goes into the default as well.
  EXPECT_TRUE(UFilterRegistration::Instances(CLSID_LegacyAmFilterCategory).empty());
}

TEST_F(UFilterRegistrationTest, RefusesInstancesThatNameOtherKeysAndOtherVersions) {
  const REGFILTER2 version2 = {2, MERIT_NORMAL, 0, nullptr};
  EXPECT_EQ(UFilterRegistration::Register(&kCategory, u"", kFilter, u"x", kRecord), E_INVALIDARG);
  // A backslash separates registry keys, so "a\\b" would name a key b below a instead of one
  // instance.
  EXPECT_EQ(UFilterRegistration::Register(&kCategory, u"a\\b", kFilter, u"x", kRecord), E_INVALIDARG);
  // The null instance is valid by itself, so the refusal comes from version 2 alone.
  EXPECT_EQ(UFilterRegistration::Register(&kCategory, nullptr, kFilter, u"x", version2), E_INVALIDARG);
  EXPECT_EQ(UFilterRegistration::Unregister(&kCategory, u"a\\b", kFilter), E_INVALIDARG);
  // The category's own key is missing too, so the arguments are checked before any key is made.
  EXPECT_FALSE(KeyExists("CLSID\\" + GuidToString(kCategory))) << "nothing was written";
}

TEST_F(UFilterRegistrationTest, ReadingSkipsRecordsItCannotRead) {
  ASSERT_EQ(UFilterRegistration::Register(&kCategory, u"good", kFilter, u"Good", kRecord), S_OK);
  ASSERT_EQ(UFilterRegistration::Register(&kCategory, u"bad", kFilter, u"Bad", kRecord), S_OK);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, Key(kCategory, "bad").c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  // Four bytes that hold version 1 in little-endian order and then end, so the decoder accepts the
  // version and fails on what should follow.
  const BYTE cut[] = {1, 0, 0, 0};
  EXPECT_EQ(RegSetValueExA(key, "FilterData", 0, REG_BINARY, cut, sizeof cut), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::vector<SRegisteredFilter> filters = UFilterRegistration::ReadCategory(kCategory);
  // The damaged record is left out without an error, and the intact one is still returned.
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(filters[0].instance, "good");
}

TEST_F(UFilterRegistrationTest, DecodingTakesOnlyOneWholeRecord) {
  const std::string bytes = UFilterRegistration::EncodeFilterData(kRecord);
  // The unchanged bytes must decode first; otherwise the refusals below would prove nothing.
  ASSERT_TRUE(UFilterRegistration::DecodeFilterData(bytes));
  std::string otherVersion = bytes;
  // The low byte of the little-endian version, which becomes 2.
  otherVersion[0] = 2;
  std::string hugePinCount = bytes;
  // Little-endian 0x7FFFFFFF, or 2,147,483,647 pins. Four bytes replace four, so the record keeps
  // its size and the other fields stay in place. The count has to be held against the data left,
  // not trusted for a loop or an allocation.
  hugePinCount.replace(8, 4, "\xFF\xFF\xFF\x7F");
  std::string hugeName = bytes;
  // 4,294,967,295, the largest 32-bit length; added to an offset in 32 bits it would wrap round to
  // a small number and seem to fit.
  hugeName.replace(16, 4, "\xFF\xFF\xFF\xFF");  // the first pin's name length
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"another layout version", otherVersion},
      {"a record cut short", bytes.substr(0, bytes.size() - 1)},
      {"bytes after the record", bytes + '\0'},
      {"a pin count beyond the data", hugePinCount},
      {"a name longer than the data", hugeName},
  };
  for (const auto& c : cases) EXPECT_FALSE(UFilterRegistration::DecodeFilterData(c.bytes)) << c.what;
}

}  // namespace
