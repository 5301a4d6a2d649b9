/*
 * Saves a sequence of values under consecutive numbers as keys in one section. The keys carry no
 * names or types, so loads must follow the order and types of the saves, starting from the same
 * counter. Registry writes go out at once, while INI entries are collected until Commit writes
 * them together. Commit also sets the marker that HasData reads; the destructor calls it, as does
 * a load that finds pending entries.
 */
#include "uikit/CRegistryPersistStorage.h"

#include <algorithm>
#include <cstring>

#include "NumberText.h"

namespace {

constexpr const char* kHasDataKey = "Has Data";

// Copies at most count bytes of the text; the rest of the buffer is the caller's, which may be null
// for a count of 0.
ULONG CopyText(const CString& text, void* buffer, ULONG count) {
  const ULONG copied = std::min(static_cast<ULONG>(text.GetLength()), count);
  if (copied) std::memcpy(buffer, static_cast<const char*>(text), copied);
  return copied;
}

}  // namespace

CRegistryPersistStorage::CRegistryPersistStorage(const char* section, const char* iniFile)
    : mSection(section) {
  if (!iniFile) return;
  mIniProfile = std::make_unique<CIniProfile>();
  mIniProfile->SetIniFile(iniFile);
}

CRegistryPersistStorage::~CRegistryPersistStorage() { Commit(); }

// The accessor borrows the profile; a null one sends it to the registry.
CRegistry CRegistryPersistStorage::Accessor(const char* key) const {
  return CRegistry(mSection, key, mIniProfile.get());
}

CString CRegistryPersistStorage::GetKey() const {
  return DecimalText(static_cast<LONG>(mKeyCounter)).c_str();
}

void CRegistryPersistStorage::SaveValue(ULONG value) {
  if (mIniProfile)
    mPending.emplace_back(GetKey(), DecimalText(static_cast<LONG>(value)));
  else
    Accessor(GetKey()).SetValue(value);
  ++mKeyCounter;
  // Set for registry saves as well, since Commit still has to write the marker for them.
  mSaved = true;
}

void CRegistryPersistStorage::SaveString(const char* text) {
  if (mIniProfile)
    mPending.emplace_back(GetKey(), text ? text : "");
  else
    Accessor(GetKey()).SetTextValue(text);
  ++mKeyCounter;
  mSaved = true;
}

// A load after saves through the same storage reads what they wrote.
ULONG CRegistryPersistStorage::LoadValue() {
  if (!mPending.empty()) Commit();
  const ULONG value = Accessor(GetKey()).GetValue(0);
  ++mKeyCounter;
  return value;
}

CString CRegistryPersistStorage::LoadString() {
  if (!mPending.empty()) Commit();
  CString text = Accessor(GetKey()).GetTextValue("");
  ++mKeyCounter;
  return text;
}

// Looks at the stored marker, so new saves don't count until Commit has written it. In the
// registry the marker is the text "1", whose bytes read as a number other than zero.
bool CRegistryPersistStorage::HasData() { return Accessor(kHasDataKey).GetValue(0) != 0; }

bool CRegistryPersistStorage::Commit() {
  // With nothing saved no marker is written, so merely opening and loading leaves the store
  // unchanged.
  if (!mSaved) return true;
  if (!mIniProfile) {
    Accessor(kHasDataKey).SetTextValue("1");
    mSaved = false;
    return true;
  }
  // The marker is added to a copy, so that after a failed write the pending entries are intact and
  // Commit can be tried again.
  ProfileEntries entries = mPending;
  entries.emplace_back(kHasDataKey, "1");
  if (!WritePrivateProfileKeys(mSection, entries, mIniProfile->GetInitFile())) return false;
  mPending.clear();
  mSaved = false;
  return true;
}

// Just the size is stored, not the contents. The matching Load therefore uses up that one key,
// empties the handle and marks the load as failed.
void CRegistryPersistStorage::Save(const CHandle& handle) { SaveValue(handle.GetSize()); }

// Takes two keys, the length and then the text; Load into a char buffer reads both to stay in
// step.
void CRegistryPersistStorage::Save(const char* text) {
  SaveValue(static_cast<ULONG>(text ? std::strlen(text) : 0));
  SaveString(text);
}

// Fractions go through text, because SaveValue holds whole 32-bit numbers.
void CRegistryPersistStorage::Save(float value) { SaveString(ExactText(value).c_str()); }
void CRegistryPersistStorage::Save(double value) { SaveString(ExactText(value).c_str()); }
void CRegistryPersistStorage::Save(LONG value) { SaveValue(static_cast<ULONG>(value)); }
void CRegistryPersistStorage::Save(ULONG value) { SaveValue(value); }
// The sign survives the round trip: -1 becomes 0xFFFFFFFF, and the cast in Load turns that back
// into -1.
void CRegistryPersistStorage::Save(short value) {
  SaveValue(static_cast<ULONG>(static_cast<LONG>(value)));
}
void CRegistryPersistStorage::Save(unsigned short value) { SaveValue(value); }
void CRegistryPersistStorage::Save(bool value) { SaveValue(value ? 1 : 0); }
void CRegistryPersistStorage::Save(char value) {
  SaveValue(static_cast<ULONG>(static_cast<LONG>(value)));
}
void CRegistryPersistStorage::Save(unsigned char value) { SaveValue(value); }
void CRegistryPersistStorage::Save(const unsigned char*, ULONG) {}

// Saves and loads share one counter, so reading back from the beginning needs a restart; without
// it the counter stays where it is.
void CRegistryPersistStorage::ResetLoad(bool restart) {
  if (restart) mKeyCounter = 0;
}

void CRegistryPersistStorage::Load(CHandle& handle) {
  LoadValue();
  handle.Clean();
  SetFailed();
}

void CRegistryPersistStorage::Load(LONG* value) { Load(*value); }

void CRegistryPersistStorage::Load(char* text, ULONG capacity) {
  LoadValue();
  const CString stored = LoadString();
  // Tested after both keys are read, so the next load finds its own key even when there is no room
  // for this text.
  if (capacity == 0) return;
  // One byte is kept for the terminator: "hello" with a capacity of 4 becomes "hel".
  text[CopyText(stored, text, capacity - 1)] = '\0';
}

void CRegistryPersistStorage::Load(float& value) { value = ParseFloat(LoadString()); }
void CRegistryPersistStorage::Load(double& value) { value = ParseDouble(LoadString()); }
void CRegistryPersistStorage::Load(LONG& value) { value = static_cast<LONG>(LoadValue()); }
void CRegistryPersistStorage::Load(ULONG& value) { value = LoadValue(); }
void CRegistryPersistStorage::Load(short& value) { value = static_cast<short>(LoadValue()); }
void CRegistryPersistStorage::Load(unsigned short& value) {
  value = static_cast<unsigned short>(LoadValue());
}
void CRegistryPersistStorage::Load(bool& value) { value = LoadValue() != 0; }
void CRegistryPersistStorage::Load(char& value) { value = static_cast<char>(LoadValue()); }
void CRegistryPersistStorage::Load(unsigned char& value) {
  value = static_cast<unsigned char>(LoadValue());
}

void CRegistryPersistStorage::Load(unsigned char* data, ULONG count) {
  const ULONG copied = CopyText(LoadString(), data, count);
  // The terminator is added if there is room: "abc" gets one in 4 bytes and none in 3.
  if (copied < count) data[copied] = '\0';
}

unsigned char* CRegistryPersistStorage::GetData(ULONG&) { return nullptr; }

void CRegistryPersistStorage::SetData(const unsigned char*, ULONG) {}
