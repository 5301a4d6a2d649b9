#pragma once
// Private-profile (ini) files with the Windows rules the system relies on: section and key names
// are case-insensitive, a line ends at "\n", "\r\n" or a lone "\r", lines starting with ';' are
// comments, values are trimmed and lose one pair of enclosing quotes, and a read is cut to the
// buffer. A file name without a folder means a file
// of the data folder (GetDataFolder). Writes create the file and the section, keep everything
// else, and replace the file in one step. Reads keep the last 16 files used parsed in memory and
// check the file's status on every call, so many reads of an unchanged file cost one parse;
// thread-safe.
#include <string>
#include <utility>
#include <vector>

#include "win32/Types.h"

// Copies the value, or the default (null reads as "", trailing blanks dropped), into buffer: at
// most size - 1 bytes, never a partial UTF-8 character, NUL-terminated. Returns the bytes copied.
// Listing sections or keys (a null section or key) is not supported and copies "".
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR file);

// The value as a signed decimal number, wrapped to 32 bits (so "-1" reads as 0xFFFFFFFF); the
// default for a missing or empty value, 0 for a value that does not start with a number.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);

// Writes key=value into the section; a null value deletes the key, a null key the section.
// Refused (FALSE, ERROR_INVALID_PARAMETER) when a line break in any of the three, a ']' in the
// section or a '=' in the key would let the text read back as other keys or sections. A value
// with blanks at its edges or enclosed in quotes is written quoted, so it reads back unchanged.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// Key and value pairs of one section.
using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// Writes several keys of one section in one rewrite of the file, so that a crash leaves either
// all of them or none, and a save of many keys costs one rewrite. Each key follows the rules of
// WritePrivateProfileStringA; a key repeated in the list takes its last value. One key or value
// that WritePrivateProfileStringA would refuse refuses the whole call (FALSE,
// ERROR_INVALID_PARAMETER) and leaves the file as it was.
BOOL WritePrivateProfileKeys(LPCSTR section, const ProfileEntries& entries, LPCSTR file);
