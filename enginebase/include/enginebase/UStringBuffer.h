#pragma once
// Scratch texts handed out from one ring of 1,024 bytes. A text stays valid until later requests
// wrap around over it, so callers copy what they keep.
class UStringBuffer {
 public:
  static constexpr unsigned kRingSize = 1024;

  // size bytes of the ring, not cleared; a request that would reach the ring's end starts over.
  static char* Reserve(unsigned short size);
  // A copy of s (strlen(s) + 2 bytes of the ring).
  static char* Text(const char* s);

 protected:
  static bool Initialize();

 private:
  static char sBuffer[kRingSize];
  static char* sCurrentPtr;
  static bool sInitialized;
};
