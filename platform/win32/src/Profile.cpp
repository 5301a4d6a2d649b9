#include "win32/Profile.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FileStamp.h"
#include "win32/AtomicFile.h"
#include "win32/Error.h"
#include "win32/Folders.h"

#include "TSnapshotCache.h"

namespace {

using Lines = std::vector<std::string>;

enum class LineKind { kBlank, kComment, kSection, kEntry, kOther };

struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // section or key
  std::string_view value;  // entries only, trimmed, quotes kept
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && IsQuote(text.front()) && text.front() == text.back();
}

ParsedLine Parse(std::string_view line) {
  line = Trim(line);
  ParsedLine parsed;
  if (line.empty()) return parsed;
  if (line.front() == ';') {
    parsed.kind = LineKind::kComment;
  } else if (line.front() == '[') {
    parsed.kind = LineKind::kSection;
    parsed.name = Trim(line.substr(1, line.find(']') - 1));
  } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
    parsed.kind = LineKind::kEntry;
    parsed.name = Trim(line.substr(0, equals));
    parsed.value = Trim(line.substr(equals + 1));
  } else {
    parsed.kind = LineKind::kOther;
  }
  return parsed;
}

// A line ends at "\n" (a "\r" before it stays on the line and is trimmed as a blank) or at a lone
// "\r", as the writer refuses "\r" in any text: so what is read can always be written back.
Lines Split(const std::string& content) {
  Lines lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end != std::string::npos && content.compare(end, 2, "\r\n") == 0) ++end;
    if (end == std::string::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Join(const Lines& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + '\n';
  return content;
}

// The lines of a section: [header, end), header == end when the section is missing.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
  bool found;
};

SectionSpan FindSection(const Lines& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine parsed = Parse(lines[i]);
    if (parsed.kind != LineKind::kSection || !SameName(parsed.name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && Parse(lines[end]).kind != LineKind::kSection) ++end;
    return {i, end, true};
  }
  return {lines.size(), lines.size(), false};
}

std::optional<std::size_t> FindEntry(const Lines& lines, const SectionSpan& span,
                                     std::string_view key) {
  if (!span.found) return std::nullopt;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const ParsedLine parsed = Parse(lines[i]);
    if (parsed.kind == LineKind::kEntry && SameName(parsed.name, key)) return i;
  }
  return std::nullopt;
}

// A file name without a folder lives in the data folder, as Windows puts it in its own folder.
std::string ProfilePath(LPCSTR file) {
  if (std::strchr(file, '/')) return file;
  const std::string folder = GetDataFolder();
  return folder.empty() ? "" : folder + file;
}

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = Lower(c);
  return lower;
}

// The values of a file by lower-cased section and key, as the reads find them: the first section
// of a name, the first key of a name in it, one pair of quotes taken off.
using SectionValues = std::unordered_map<std::string, std::string>;
using Sections = std::unordered_map<std::string, SectionValues>;

Sections IndexSections(const Lines& lines) {
  Sections sections;
  SectionValues* current = nullptr;  // null before the first section and in repeated ones
  for (const std::string& line : lines) {
    const ParsedLine parsed = Parse(line);
    if (parsed.kind == LineKind::kSection) {
      const auto [section, added] = sections.try_emplace(LowerName(parsed.name));
      current = added ? &section->second : nullptr;
    } else if (parsed.kind == LineKind::kEntry && current) {
      std::string_view value = parsed.value;
      if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
      current->try_emplace(LowerName(parsed.name), value);
    }
  }
  return sections;
}

const std::string* FindValue(const Sections& sections, std::string_view section,
                             std::string_view key) {
  const auto values = sections.find(LowerName(section));
  if (values == sections.end()) return nullptr;
  const auto value = values->second.find(LowerName(key));
  return value == values->second.end() ? nullptr : &value->second;
}

// The parsed contents of one file and the stamp of the version they came from.
struct Snapshot {
  FileStamp stamp;
  bool settled;  // IsSettled: while false, the file is read again
  Sections sections;
};

// The settings, list and codec files a session reads fit many times over.
constexpr std::size_t kKeptFiles = 16;

std::mutex sSnapshotsMutex;
TSnapshotCache<Snapshot> sSnapshots{kKeptFiles};

std::optional<std::string> CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

const Sections* Failed() {
  SetLastError(ErrorFromErrno(errno));
  return nullptr;
}

// The snapshot that the path led to before, while the file there is still that version. The
// stamp names the file itself, so a path that now leads elsewhere finds no snapshot.
const Snapshot* ReusableSnapshot(const std::string& path, const FileStamp& stamp) {
  const Snapshot* found = sSnapshots.Find(path);
  return found && found->settled && found->stamp == stamp ? found : nullptr;
}

const Sections& Remember(const std::string& path, const std::string& canonical, Snapshot snapshot) {
  return sSnapshots.Remember(path, canonical, std::move(snapshot)).sections;
}

// Reads the file again into the snapshot of its canonical path.
const Sections* ReadSnapshot(const std::string& path, const FileTime& now) {
  const std::optional<std::string> canonical = CanonicalPath(path);
  struct stat info {};
  // Stamped before the read: a change in between only makes the next read read again.
  if (!canonical || stat(canonical->c_str(), &info) != 0) return Failed();
  std::string content;
  if (!ReadWholeFile(*canonical, content)) return nullptr;
  return &Remember(path, *canonical,
                   {StampOf(info), IsSettled(info, now), IndexSections(Split(content))});
}

// The values of the file as it is now, from its snapshot while the file is unchanged. Null with
// the last error set when the file cannot be read. The caller holds sSnapshotsMutex.
const Sections* CurrentSections(const std::string& path) {
  const FileTime now = FileClockNow();
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Failed();
  if (const Snapshot* known = ReusableSnapshot(path, StampOf(info))) return &known->sections;
  return ReadSnapshot(path, now);
}

std::optional<std::string> ReadValue(LPCSTR section, LPCSTR key, LPCSTR file) {
  if (!section || !key || !file || !*file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  const std::string path = ProfilePath(file);
  if (path.empty()) return std::nullopt;
  const std::lock_guard lock(sSnapshotsMutex);
  const Sections* sections = CurrentSections(path);
  if (!sections) return std::nullopt;
  if (const std::string* value = FindValue(*sections, Trim(section), Trim(key))) return *value;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return std::nullopt;
}

// Our own rewrite replaces the snapshot, settled at once: our other writers replace the file
// only under the same folder lock, and the stamp was taken under it.
void RememberWritten(const std::string& path, const struct stat& info, const Lines& lines) {
  const std::optional<std::string> canonical = CanonicalPath(path);
  if (!canonical) return;
  const std::lock_guard lock(sSnapshotsMutex);
  Remember(path, *canonical, {StampOf(info), true, IndexSections(lines)});
}

// A NUL in the file ends the text: the count returned is always the length of what the caller reads.
DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size) {
  text = text.substr(0, text.find('\0'));
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

bool IsValidSection(std::string_view section) {
  return !Trim(section).empty() && !HasLineBreak(section) && section.find(']') == section.npos;
}

bool IsValidKey(std::string_view key) {
  key = Trim(key);
  return !key.empty() && !HasLineBreak(key) && key.find('=') == key.npos && key.front() != ';' &&
         key.front() != '[';
}

std::string EncodeValue(std::string_view value) {
  const bool quote = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
  return quote ? "\"" + std::string(value) + "\"" : std::string(value);
}

bool DeleteSection(Lines& lines, std::string_view section) {
  const SectionSpan span = FindSection(lines, section);
  if (!span.found) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span.header),
              lines.begin() + static_cast<std::ptrdiff_t>(span.end));
  return true;
}

bool DeleteEntry(Lines& lines, std::string_view section, std::string_view key) {
  const std::optional<std::size_t> entry = FindEntry(lines, FindSection(lines, section), key);
  if (!entry) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*entry));
  return true;
}

// The line of each key of the section, the first one where a key repeats.
std::unordered_map<std::string, std::size_t> IndexEntries(const Lines& lines,
                                                          const SectionSpan& span) {
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const ParsedLine parsed = Parse(lines[i]);
    if (parsed.kind == LineKind::kEntry) index.emplace(LowerName(parsed.name), i);
  }
  return index;
}

// Existing keys keep their line and spelling; new keys follow the section's last line that is not
// blank, in the order given. Returns whether a line changed.
bool SetEntries(Lines& lines, std::string_view section, const ProfileEntries& entries) {
  SectionSpan span = FindSection(lines, section);
  bool changed = false;
  if (!span.found) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    span = {lines.size() - 1, lines.size(), true};
    changed = true;
  }
  std::unordered_map<std::string, std::size_t> existing = IndexEntries(lines, span);
  std::unordered_map<std::string, std::size_t> addedIndex;
  Lines added;
  for (const auto& [rawKey, value] : entries) {
    const std::string_view key = Trim(rawKey);
    const std::string lower = LowerName(key);
    if (const auto found = existing.find(lower); found != existing.end()) {
      std::string& line = lines[found->second];
      const std::string updated = std::string(Parse(line).name) + "=" + EncodeValue(value);
      changed = changed || line != updated;
      line = updated;
    } else if (const auto pending = addedIndex.find(lower); pending != addedIndex.end()) {
      std::string& line = added[pending->second];
      line = std::string(Parse(line).name) + "=" + EncodeValue(value);
    } else {
      addedIndex.emplace(lower, added.size());
      added.push_back(std::string(key) + "=" + EncodeValue(value));
    }
  }
  if (added.empty()) return changed;
  std::size_t last = span.end;  // after the section's last line that is not blank
  while (last > span.header + 1 && Parse(lines[last - 1]).kind == LineKind::kBlank) --last;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last), added.begin(), added.end());
  return true;
}

bool IsValidEntry(const ProfileEntries::value_type& entry) {
  return IsValidKey(entry.first) && !HasLineBreak(entry.second);
}

// Edits the lines of a file in one rewrite; edit returns whether it changed them. False with the
// last error set when the section or file is not valid or the file could not be rewritten.
bool EditSection(LPCSTR section, LPCSTR file,
                 const std::function<bool(Lines&, std::string_view)>& edit) {
  if (!section || !file || !*file || !IsValidSection(section)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string path = ProfilePath(file);
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  Lines lines;
  return RewriteFile(
      path, 0666,
      [&](std::string& content) {
        lines = Split(content);
        const bool changed = edit(lines, Trim(section));
        if (changed) content = Join(lines);
        return changed;
      },
      [&](const struct stat& info) { RememberWritten(path, info, lines); });
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR file) {
  if (!buffer || size == 0) return 0;
  if (const std::optional<std::string> value = ReadValue(section, key, file))
    return CopyOut(*value, buffer, size);
  std::string_view fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return CopyOut(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
  const std::optional<std::string> value = ReadValue(section, key, file);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  std::string_view digits = *value;
  const bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  UINT number = 0;  // unsigned arithmetic wraps, as the 32-bit original does
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10u + static_cast<UINT>(c - '0');
  }
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if ((key && !IsValidKey(key)) || (value && HasLineBreak(value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EditSection(section, file, [&](Lines& lines, std::string_view sectionName) {
    return !key     ? DeleteSection(lines, sectionName)
           : !value ? DeleteEntry(lines, sectionName, Trim(key))
                    : SetEntries(lines, sectionName, {{key, value}});
  });
}

BOOL WritePrivateProfileKeys(LPCSTR section, const ProfileEntries& entries, LPCSTR file) {
  if (!std::all_of(entries.begin(), entries.end(), IsValidEntry)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return EditSection(section, file, [&](Lines& lines, std::string_view sectionName) {
    return !entries.empty() && SetEntries(lines, sectionName, entries);
  });
}
