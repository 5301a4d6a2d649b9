/*
 * Reads a fixed version record from a named section of a 64-bit ELF file. The size and data
 * queries each open and parse the file anew, going from the ELF header to the section headers,
 * then the name table, then the matching section. VerQueryValueA works on the block the caller got
 * back and touches no file.
 */
#include "win32/Version.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

#include "win32/Error.h"

namespace {

constexpr const char kSectionName[] = ".lxversion";
// These limits bound the memory that counts and sizes read from the file can ask for.
constexpr std::uint64_t kMaxSections = 1u << 16;
constexpr std::uint64_t kMaxNameTable = 1u << 20;

// Reads what the ELF file is asked for, nothing outside the file.
class ElfFile {
 public:
  explicit ElfFile(const char* path) : mFd(open(path, O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (mFd >= 0 && fstat(mFd, &info) == 0) mSize = static_cast<std::uint64_t>(info.st_size);
  }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;
  ~ElfFile() {
    if (mFd >= 0) close(mFd);
  }

  bool Read(std::uint64_t offset, void* out, std::uint64_t size) const {
    // Written as a subtraction because offset + size could wrap round: in a file of 100 bytes,
    // offset 90 leaves room for 10. After a failed open mFd is negative, so each read fails.
    if (mFd < 0 || offset > mSize || size > mSize - offset) return false;
    return pread(mFd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
  }

 private:
  int mFd;
  std::uint64_t mSize = 0;
};

std::optional<std::vector<Elf64_Shdr>> SectionHeaders(const ElfFile& file, const Elf64_Ehdr& header,
                                                      std::uint32_t& nameIndex) {
  Elf64_Shdr first {};
  if (header.e_shoff == 0 || header.e_shentsize != sizeof(Elf64_Shdr) ||
      !file.Read(header.e_shoff, &first, sizeof first))
    return std::nullopt;
  // Files with many sections keep the real counts in the first section header.
  const std::uint64_t count = header.e_shnum ? header.e_shnum : first.sh_size;
  // The name table's index has the same escape: SHN_XINDEX says the real one is in the first
  // header's sh_link.
  nameIndex = header.e_shstrndx == SHN_XINDEX ? first.sh_link : header.e_shstrndx;
  if (count == 0 || count > kMaxSections || nameIndex >= count) return std::nullopt;
  std::vector<Elf64_Shdr> sections(count);
  if (!file.Read(header.e_shoff, sections.data(), count * sizeof(Elf64_Shdr))) return std::nullopt;
  return sections;
}

std::optional<VS_FIXEDFILEINFO> ReadVersionRecord(LPCSTR path) {
  if (!path) return std::nullopt;
  const ElfFile file(path);
  Elf64_Ehdr header {};
  if (!file.Read(0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64)
    return std::nullopt;
  std::uint32_t nameIndex = 0;
  const auto sections = SectionHeaders(file, header, nameIndex);
  if (!sections) return std::nullopt;
  const Elf64_Shdr& names = (*sections)[nameIndex];
  if (names.sh_size > kMaxNameTable) return std::nullopt;
  // The extra zero byte ends the last name even if the table doesn't, so strcmp can't run past it.
  std::vector<char> table(names.sh_size + 1, '\0');
  if (!file.Read(names.sh_offset, table.data(), names.sh_size)) return std::nullopt;
  for (const Elf64_Shdr& section : *sections) {
    // The name offset is checked before it is used. A NOBITS section has no bytes in the file, and
    // a section of another size can't be the record.
    if (section.sh_name >= names.sh_size || std::strcmp(&table[section.sh_name], kSectionName) != 0 ||
        section.sh_type == SHT_NOBITS || section.sh_size != sizeof(VS_FIXEDFILEINFO))
      continue;
    VS_FIXEDFILEINFO record {};
    // A section that can't be read or lacks the signature doesn't end the search; later ones are
    // still tried.
    if (file.Read(section.sh_offset, &record, sizeof record) && record.dwSignature == VS_FFI_SIGNATURE)
      return record;
  }
  return std::nullopt;
}

}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle) {
  if (handle) *handle = 0;
  if (!ReadVersionRecord(file)) {
    SetLastError(ERROR_BAD_FORMAT);
    return 0;
  }
  return sizeof(VS_FIXEDFILEINFO);
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD size, LPVOID data) {
  const std::optional<VS_FIXEDFILEINFO> record = ReadVersionRecord(file);
  if (!record || !data || size < sizeof *record) {
    // A missing record is reported first; with a record found, the failure is a null or too small
    // buffer.
    SetLastError(record ? ERROR_INSUFFICIENT_BUFFER : ERROR_BAD_FORMAT);
    return FALSE;
  }
  std::memcpy(data, &*record, sizeof *record);
  return TRUE;
}

// Only the root query "\\" is answered. The result points into the caller's block, so it lasts as
// long as the block, which must hold at least a whole record, as its signature is read here.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length) {
  const auto* record = static_cast<const VS_FIXEDFILEINFO*>(block);
  if (!record || !subBlock || std::strcmp(subBlock, "\\") != 0 || !value ||
      record->dwSignature != VS_FFI_SIGNATURE)
    return FALSE;
  *value = const_cast<VS_FIXEDFILEINFO*>(record);
  if (length) *length = sizeof *record;
  return TRUE;
}
