/*
 * Reads a text stored with its length in front; a zero length still takes one byte.
 */
#include "PersistValues.h"

#include <string>

void LoadText(CPersistStorage& storage, CString& text) {
  ULONG length = 0;
  storage.Load(length);
  if (length == 0) length = 1;
  // The extra zero byte ends the text when the stored bytes do not.
  std::string buffer(std::size_t{length} + 1, '\0');
  storage.Load(reinterpret_cast<unsigned char*>(buffer.data()), length);
  text = buffer.c_str();
}
