// Folder searches and wildcard matching.
#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "THandleTable.h"
#include "win32/Error.h"
#include "win32/Files.h"

namespace {

// A search is a snapshot: the names are read in full at the start, and next is the index of the
// one to hand out. Files created later do not appear.
struct Search {
  std::string folder;  // with its '/', or "" for the current folder
  std::vector<std::string> names;
  std::size_t next = 0;
};

THandleTable<Search> sSearches;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' and '?' over bytes; backtracks only to the last '*', so the cost stays linear per star.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // star remembers the last '*' and resume the name position it was tried from. On a mismatch the
  // star swallows one more byte: for "aab" against "*ab", 'a' matches, 'b' fails on the second
  // 'a', and the retry from position 1 succeeds.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The DOS rule: "x.*" also names "x" itself.
bool MatchesSpec(std::string_view name, std::string_view pattern) {
  if (MatchesWildcard(name, pattern)) return true;
  // "readme" has no dot, so "*.*" is tried again as "*" and matches.
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos &&
         MatchesWildcard(name, pattern.substr(0, pattern.size() - 2));
}

bool ReadNames(const std::string& folder, std::string_view pattern,
               std::vector<std::string>& names) {
  DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
  if (!directory) return false;
  while (const dirent* entry = readdir(directory))
    if (MatchesSpec(entry->d_name, pattern)) names.emplace_back(entry->d_name);
  closedir(directory);
  // readdir promises no order, so sorting makes the results repeatable. The entries "." and ".."
  // are included when the pattern matches them.
  std::sort(names.begin(), names.end());
  return true;
}

BOOL Fill(Search& search, WIN32_FIND_DATAA* data) {
  if (search.next >= search.names.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  const std::string& name = search.names[search.next++];
  std::memcpy(data->cFileName, name.c_str(), name.size() + 1);
  // Attributes are read when the name is handed out, so a file deleted since the snapshot is still
  // returned, with INVALID_FILE_ATTRIBUTES.
  data->dwFileAttributes = GetFileAttributesA((search.folder + name).c_str());
  return TRUE;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string_view text = pattern;
  const std::size_t slash = text.rfind('/');
  auto search = std::make_unique<Search>();
  // "/a/b*.txt" splits into the folder "/a/" and the pattern "b*.txt". Wildcards work in the last
  // part alone, as the folder is opened literally.
  search->folder = slash == std::string_view::npos ? "" : std::string(text.substr(0, slash + 1));
  const std::string_view spec = slash == std::string_view::npos ? text : text.substr(slash + 1);
  if (!ReadNames(search->folder, spec, search->names)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (!Fill(*search, data)) {
    // Replaces the ERROR_NO_MORE_FILES that Fill has just set, since a first search without a
    // match reports a different code.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return sSearches.Add(std::move(search));
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
  Search* search = sSearches.Find(find);
  if (!search || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return Fill(*search, data);
}

BOOL FindClose(HANDLE find) {
  if (sSearches.Delete(find)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

BOOL PathMatchSpecA(LPCSTR name, LPCSTR pattern) {
  if (!name || !pattern) return FALSE;
  // Tries the patterns between semicolons in turn, so "a.png" matches "*.jpg;*.png" on the second.
  // Spaces are not trimmed and count as part of a pattern.
  std::string_view patterns = pattern;
  while (true) {
    const std::size_t end = patterns.find(';');
    if (MatchesSpec(name, patterns.substr(0, end))) return TRUE;
    if (end == std::string_view::npos) return FALSE;
    patterns.remove_prefix(end + 1);
  }
}
