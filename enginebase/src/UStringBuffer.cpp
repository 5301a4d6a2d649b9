/*
 * Hands out space for short-lived texts from one static ring. Nobody frees a text: it lasts until
 * the ring wraps and later texts overwrite it, so a caller who needs it longer must copy it.
 */
#include "enginebase/UStringBuffer.h"

#include <cstring>

char UStringBuffer::sBuffer[UStringBuffer::kRingSize];
char* UStringBuffer::sCurrentPtr = nullptr;
bool UStringBuffer::sInitialized = UStringBuffer::Initialize();

bool UStringBuffer::Initialize() {
  // Reserve may run during static initialisation, before sInitialized gets its initialiser. The
  // later call then finds both values set and leaves the position alone.
  if (!sInitialized || !sCurrentPtr) {
    std::memset(sBuffer, 0, sizeof sBuffer);
    sCurrentPtr = sBuffer;
    sInitialized = true;
  }
  return true;
}

char* UStringBuffer::Reserve(unsigned short size) {
  Initialize();
  if (sCurrentPtr + size < sBuffer + kRingSize) {
    char* text = sCurrentPtr;
    sCurrentPtr += size;
    return text;
  }
  sCurrentPtr = sBuffer + size;
  return sBuffer;
}

char* UStringBuffer::Text(const char* s) {
  const std::size_t length = std::strlen(s);
  char* text = Reserve(static_cast<unsigned short>(length + 2));
  std::memcpy(text, s, length + 1);
  return text;
}
