#pragma once
// The ini form of the saved files: a persistent object's values, one numbered key each ("0",
// "1", ...) in the order its Save stores them, in one section, plus "Has Data" = 1 once a save
// has been written. Numbers are decimal text ("%d"; float and double in the shortest form that
// reads back as the same number, which "%f" readers take too), a text takes two keys:
// its length in bytes, then the text. Handles and raw bytes have no form here.
//
// Loads read the file key by key and never write to it. Saves are gathered and written in one
// rewrite of the file by Commit (or the destructor), so a save costs one write and a crash during
// it leaves the old file whole.
//
// Without a file the values go to the registry below the application's key, each at once.
#include <memory>

#include "enginebase/CPersistStorage.h"
#include "mfc/CString.h"
#include "uikit/CIniProfile.h"
#include "uikit/CRegistry.h"
#include "win32/Profile.h"

class CRegistryPersistStorage : public CPersistStorage {
 public:
  CRegistryPersistStorage(const char* section, const char* iniFile);
  // Commits what was saved.
  ~CRegistryPersistStorage() override;

  void Save(const CHandle& handle) override;
  void Save(const char* text) override;
  void Save(float value) override;
  void Save(double value) override;
  void Save(LONG value) override;
  void Save(ULONG value) override;
  void Save(short value) override;
  void Save(unsigned short value) override;
  void Save(bool value) override;
  void Save(char value) override;
  void Save(unsigned char value) override;
  // Raw bytes have no ini form: nothing is written and no key is used.
  void Save(const unsigned char* data, ULONG count) override;

  // True returns to key "0"; false does nothing.
  void ResetLoad(bool restart) override;

  // Reads the size key; the bytes were never stored, so the handle comes back empty and the
  // storage is marked failed.
  void Load(CHandle& handle) override;
  void Load(LONG* value) override;
  // Reads the length and the text key; copies at most capacity - 1 bytes of the text.
  void Load(char* text, ULONG capacity) override;
  void Load(float& value) override;
  void Load(double& value) override;
  void Load(LONG& value) override;
  void Load(ULONG& value) override;
  void Load(short& value) override;
  void Load(unsigned short& value) override;
  void Load(bool& value) override;
  void Load(char& value) override;
  void Load(unsigned char& value) override;
  // Reads one text key and copies at most count bytes of it, followed by a NUL when fewer than
  // count were copied. The text part of a string load (UPersistUtils::Load).
  void Load(unsigned char* data, ULONG count) override;

  // No byte image: null, and count is left as it was.
  unsigned char* GetData(ULONG& count) override;
  void SetData(const unsigned char* data, ULONG count) override;

  // The name of the next key, "%d" of the counter.
  CString GetKey() const;
  void SaveValue(ULONG value);
  void SaveString(const char* text);
  ULONG LoadValue();
  CString LoadString();
  // Whether the section's "Has Data" is non-zero.
  bool HasData();

  // Writes the values saved so far and "Has Data" = 1; true when they are stored (or nothing
  // was saved). In the registry the accessor reports no failure, so this is always true there.
  bool Commit();

 private:
  CRegistry Accessor(const char* key) const;

  std::unique_ptr<CIniProfile> mIniProfile;  // null for the registry
  CString mSection;
  ULONG mKeyCounter = 0;
  ProfileEntries mPending;  // ini values saved but not yet written
  bool mSaved = false;      // whether "Has Data" is due
};
