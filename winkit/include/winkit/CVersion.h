#pragma once
// The version of a file, from the version record of the binary.

class CVersion {
 public:
  // A file without a version record (or that cannot be read) reads as 0.0.0.0.
  explicit CVersion(const char* file);
  virtual ~CVersion() = default;

  // "major.minor.build.revision" and "major.minor.build", as scratch texts.
  char* GetVersionText() const;
  char* GetSimpleVersionText() const;

 private:
  unsigned short mMajor = 0;
  unsigned short mMinor = 0;
  unsigned short mBuild = 0;
  unsigned short mRevision = 0;
};
