/*
 * Keeps a hive as a tree of keys and converts it to and from lines of text. Parse cuts the text
 * into lines and Tokens cuts a line into words; a key line selects the current key, and the value
 * lines after it go there. Serialize walks the tree depth first and writes lines from which Parse
 * can build it again. Lookups ignore the case of ASCII letters, while keys and values keep the
 * spelling they were first stored with.
 */
#include "RegistryStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "win32/Error.h"
#include "win32/Registry.h"

namespace {

// Folds ASCII only, independent of the locale, so the sort order of keys is the same everywhere.
// Other bytes are compared as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, because a byte from 0x80 up could be negative as char and be taken for a control
    // byte. Such bytes are written unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
    out += pair;
  }
  return out;
}

std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return unsigned(c - '0');
  if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return unsigned(c - 'A' + 10);
  return std::nullopt;
}

// Two digits make one byte: "4a" gives 4 << 4 | 10 = 0x4A. An odd length or a foreign character
// refuses the whole text; an empty text gives empty bytes.
std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (!high || !low) return std::nullopt;
    bytes += static_cast<char>(*high << 4 | *low);
  }
  return bytes;
}

// Reads one token of a line: a quoted, escaped text or a bare word.
class Tokens {
 public:
  explicit Tokens(std::string_view line) : mLine(line) {}

  bool AtEnd() {
    SkipBlanks();
    return mLine.empty();
  }

  std::optional<std::string> Next() {
    SkipBlanks();
    if (mLine.empty()) return std::nullopt;
    if (mLine.front() == '"') return Quoted();
    // Without a further space find gives npos, and min turns that into the rest of the line.
    const std::size_t end = std::min(mLine.find(' '), mLine.size());
    std::string word(mLine.substr(0, end));
    mLine.remove_prefix(end);
    return word;
  }

 private:
  void SkipBlanks() {
    while (!mLine.empty() && (mLine.front() == ' ' || mLine.front() == '\t' || mLine.front() == '\r'))
      mLine.remove_prefix(1);
  }

  // Takes the text up to the closing quote and consumes it with both quotes. On a broken escape or
  // a missing quote it returns none and consumes nothing, so AtEnd stays false.
  std::optional<std::string> Quoted() {
    std::string text;
    for (std::size_t i = 1; i < mLine.size(); ++i) {
      const char c = mLine[i];
      if (c == '"') {
        mLine.remove_prefix(i + 1);
        return text;
      }
      if (c != '\\') {
        text += c;
        continue;
      }
      if (++i == mLine.size()) return std::nullopt;
      if (mLine[i] != 'x') {
        text += mLine[i];
        continue;
      }
      // Here i is at the x, and both digits must lie within the line. For \x0a the byte is 10;
      // adding 2 moves i to the last digit, and the loop steps past it.
      const std::optional<std::string> byte = i + 2 < mLine.size() ? Unhex(mLine.substr(i + 1, 2)) : std::nullopt;
      if (!byte) return std::nullopt;
      text += *byte;
      i += 2;
    }
    return std::nullopt;
  }

  std::string_view mLine;
};

// The 0x prefix is removed by hand because from_chars does not accept one. Overflow and leftover
// characters give none.
std::optional<DWORD> ParseNumber(const std::string& text, int base) {
  std::string_view digits = text;
  if (base == 16 && digits.substr(0, 2) == "0x") digits.remove_prefix(2);
  DWORD value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The first NUL must be the last byte. A REG_SZ with no NUL, or with one in the middle, goes out
// as hex instead, so its exact bytes survive.
bool IsPlainText(const RegistryValue& value) {
  return value.type == REG_SZ && !value.data.empty() && value.data.back() == '\0' &&
         value.data.find('\0') == value.data.size() - 1;
}

std::string FormatValue(const RegistryValue& value) {
  std::string line = "value " + Quote(value.name);
  if (value.type == REG_DWORD && value.data.size() == 4) {
    DWORD number = 0;
    // Reads the bytes as little-endian on any host: 01 02 00 00 gives 0x00000201. ParseValue
    // splits the number in the same order. A REG_DWORD of another size falls through to hex.
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[i]);
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", number);
    return line + " dword " + text;
  }
  if (IsPlainText(value)) return line + " sz " + Quote(std::string_view(value.data).substr(0, value.data.size() - 1));
  return line + " hex " + std::to_string(value.type) + " " + Hex(value.data);
}

std::optional<RegistryValue> ParseValue(Tokens& tokens) {
  // The declarators are evaluated left to right, so the tokens arrive in line order.
  const auto name = tokens.Next(), form = tokens.Next(), first = tokens.Next();
  if (!name || !form || !first) return std::nullopt;
  RegistryValue value{*name, REG_NONE, {}};
  if (*form == "dword") {
    const std::optional<DWORD> number = ParseNumber(*first, 16);
    if (!number) return std::nullopt;
    value.type = REG_DWORD;
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>(*number >> (8 * i) & 0xFF);
  } else if (*form == "sz") {
    value.type = REG_SZ;
    // Restores the NUL that FormatValue left out.
    value.data = *first + '\0';
  } else if (*form == "hex") {
    const std::optional<DWORD> type = ParseNumber(*first, 10);
    // FormatValue writes no digits for empty data, so the end of the line here means zero bytes,
    // not an error.
    const auto bytes = tokens.AtEnd() ? std::optional<std::string>("") : tokens.Next();
    const auto data = bytes ? Unhex(*bytes) : std::nullopt;
    if (!type || !data) return std::nullopt;
    value.type = *type;
    value.data = *data;
  } else {
    return std::nullopt;
  }
  // Text left over makes the whole line unreadable.
  if (!tokens.AtEnd()) return std::nullopt;
  return value;
}

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = Lower(c);
  return folded;
}

}  // namespace

bool RegistryStore::IsValidName(const std::string& name) {
  // The length is given because the NUL would otherwise end the set after the backslash.
  return !name.empty() && name.size() <= kMaxNameLength &&
         name.find_first_of(std::string_view("\\\0", 2)) == std::string::npos;
}

// The root has no name, exists from the start and stands for the empty path.
RegistryStore::RegistryStore() : mRoot(std::make_unique<Key>()) {}

RegistryStore::Key* RegistryStore::Find(const RegistryPath& path) {
  // Casting const away is sound here, since this overload runs on a store that is not const.
  return const_cast<Key*>(std::as_const(*this).Find(path));
}

const RegistryStore::Key* RegistryStore::Find(const RegistryPath& path) const {
  const Key* key = mRoot.get();
  for (const std::string& name : path) {
    const auto child = key->children.find(Folded(name));
    if (child == key->children.end()) return nullptr;
    key = child->second.get();
  }
  return key;
}

RegistryStore::Key& RegistryStore::Create(const RegistryPath& path, bool& created) {
  created = false;
  Key* key = mRoot.get();
  for (const std::string& name : path) {
    // The new map slot holds null until it is filled just below. A key found under another case
    // keeps its old name.
    std::unique_ptr<Key>& child = key->children[Folded(name)];
    if (!child) {
      child = std::make_unique<Key>();
      child->name = name;
      // Set by a missing parent too, which is right for the last key as well: below a new key
      // nothing existed.
      created = true;
    }
    key = child.get();
  }
  return *key;
}

RegistryStore RegistryStore::Parse(const std::string& text) {
  RegistryStore store;
  // While this is null, value lines are skipped.
  Key* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Tokens tokens(std::string_view(text).substr(start, end - start));
    // When the last line has no newline, start ends up beyond the size and the loop stops.
    start = end + 1;
    const std::optional<std::string> word = tokens.Next();
    if (word == "key") {
      RegistryPath path;
      while (!tokens.AtEnd() && path.size() <= kMaxDepth) {
        const std::optional<std::string> name = tokens.Next();
        if (!name || !IsValidName(*name)) break;
        path.push_back(*name);
      }
      bool created = false;
      current = tokens.AtEnd() && path.size() <= kMaxDepth ? &store.Create(path, created) : nullptr;
    } else if (word == "value" && current) {
      // Set replaces a value of the same name, so the later of two lines wins.
      if (const std::optional<RegistryValue> value = ParseValue(tokens)) Set(*current, *value);
    }
  }
  return store;
}

void RegistryStore::Serialize(const Key& key, std::vector<const std::string*>& path, std::string& text) {
  // The root is written if it holds values, as a bare "key" line, which Parse reads as the empty
  // path.
  if (!key.values.empty() || (key.children.empty() && !path.empty())) {
    text += "key";
    for (const std::string* name : path) text += " " + Quote(*name);
    text += '\n';
    for (const RegistryValue& value : key.values) text += FormatValue(value) + '\n';
  }
  for (const auto& [folded, child] : key.children) {
    // The path holds pointers to names in the tree, which stays unchanged during the walk; push
    // and pop must pair up around the recursion.
    path.push_back(&child->name);
    Serialize(*child, path, text);
    path.pop_back();
  }
}

std::string RegistryStore::Serialize() const {
  // The first word is neither key nor value, so Parse passes over this line.
  std::string text = "; Registry of the Zelkin programs. Rewritten whole on every change.\n";
  std::vector<const std::string*> path;
  Serialize(*mRoot, path, text);
  return text;
}

bool RegistryStore::HasKey(const RegistryPath& path) const { return Find(path) != nullptr; }

bool RegistryStore::CreateKey(const RegistryPath& path) {
  bool created = false;
  Create(path, created);
  return created;
}

std::vector<std::string> RegistryStore::SubKeyNames(const RegistryPath& path) const {
  std::vector<std::string> names;
  if (const Key* key = Find(path))
    for (const auto& [folded, child] : key->children) names.push_back(child->name);
  return names;
}

LONG RegistryStore::DeleteKey(const RegistryPath& path) {
  // Protects the root, and ensures that path.end() - 1 below is valid.
  if (path.empty()) return ERROR_ACCESS_DENIED;
  Key* parent = Find(RegistryPath(path.begin(), path.end() - 1));
  if (!parent) return ERROR_FILE_NOT_FOUND;
  const auto found = parent->children.find(Folded(path.back()));
  if (found == parent->children.end()) return ERROR_FILE_NOT_FOUND;
  // Only sub-keys block the deletion; the values go with the key.
  if (!found->second->children.empty()) return ERROR_ACCESS_DENIED;
  parent->children.erase(found);
  return ERROR_SUCCESS;
}
// The pointer leads into the key's vector, so setting or deleting a value of that key can
// invalidate it.
const RegistryValue* RegistryStore::FindValue(const RegistryPath& path, const std::string& name) const {
  const Key* key = Find(path);
  if (!key) return nullptr;
  for (const RegistryValue& value : key->values)
    if (SameName(value.name, name)) return &value;
  return nullptr;
}

void RegistryStore::Set(Key& key, const RegistryValue& value) {
  for (RegistryValue& existing : key.values) {
    if (SameName(existing.name, value.name)) {
      existing.type = value.type;
      existing.data = value.data;
      return;
    }
  }
  key.values.push_back(value);
}

// Find is dereferenced untested; RegSetValueExA checks HasKey on the same store just before.
void RegistryStore::SetValue(const RegistryPath& path, const RegistryValue& value) { Set(*Find(path), value); }

// False for a missing key as well as for a missing value.
bool RegistryStore::DeleteValue(const RegistryPath& path, const std::string& name) {
  Key* key = Find(path);
  if (!key) return false;
  const auto found = std::find_if(key->values.begin(), key->values.end(),
                                  [&](const RegistryValue& v) { return SameName(v.name, name); });
  if (found == key->values.end()) return false;
  key->values.erase(found);
  return true;
}
