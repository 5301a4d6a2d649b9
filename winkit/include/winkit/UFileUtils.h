#pragma once
// Path names ('/'-separated, UTF-8) and file checks. Texts come back as scratch texts of the
// string ring; a result too long for the ring comes back empty. A null path reads as "".

class UFileUtils {
 public:
  // The text after the last '.', or "" when there is none or a '/' follows it.
  static char* GetFileExtension(const char* path);
  // The text after the last '/', or the whole path.
  static char* GetFileNameOnly(const char* path);
  // The file name without folder and extension.
  static char* GetFileNameWithoutExtension(const char* path);
  // The path cut before its last '/'; unchanged without one.
  static char* GetPathOnly(const char* path);
  // The path with its extension replaced: ext may start with '.'; an empty ext removes it.
  static char* ReplaceExtension(const char* path, const char* ext);

  static void DeleteFileA(const char* path);
  // False only when the file or a folder of its path is missing; a file that cannot be examined
  // for another reason counts as existing.
  static bool FileExist(const char* path);
  // Whether both paths name one existing file, by device and inode: another spelling, a symbolic
  // link or a hard link of a file is that file, and names that differ in case only are not. False
  // when either does not exist.
  static bool IsSameFile(const char* a, const char* b);
};
