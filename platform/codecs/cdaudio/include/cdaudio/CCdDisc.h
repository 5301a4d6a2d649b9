#pragma once
// An audio CD in a drive: its tracks, and one track's sectors read in order through cdparanoia's
// reader (which re-reads and matches what a scratched disc gives). A drive is a device libcdio
// finds, or a disc image: a cue sheet whose raw audio libcdio reads as a disc. Used by one thread
// at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct _CdIo;
struct cdrom_drive_s;
struct cdrom_paranoia_s;

class CCdDisc {
 public:
  // One sector: 1/75 s of 16-bit stereo sound at 44.1 kHz, little-endian.
  static constexpr std::size_t kSectorBytes = 2352;

  struct STrack {
    bool audio = false;
    uint32_t firstSector = 0;
    uint32_t sectors = 0;
  };

  CCdDisc() = default;
  CCdDisc(const CCdDisc&) = delete;
  CCdDisc& operator=(const CCdDisc&) = delete;
  ~CCdDisc() { Close(); }

  // The drives in order: the CD drives libcdio finds, then the disc images that LX_CD_IMAGES
  // names (cue sheets, separated by ':'), each standing for a drive with its disc in.
  static std::vector<std::string> Drives();

  // Reads the disc's table of contents; on failure false and *error says why.
  bool Open(const std::string& drive, std::string* error);
  bool IsOpen() const { return mCdio != nullptr; }
  const std::vector<STrack>& Tracks() const { return mTracks; }

  // Positions the reader at the start of an audio track (0 the first); false for another.
  bool StartTrack(std::size_t track);
  // The next sector of the track into `sector` (kSectorBytes); false at the track's end or
  // when the disc cannot be read.
  bool ReadSector(uint8_t* sector);
  void Close();

 private:
  _CdIo* mCdio = nullptr;
  cdrom_drive_s* mDrive = nullptr;
  cdrom_paranoia_s* mParanoia = nullptr;
  std::vector<STrack> mTracks;
  uint32_t mNext = 0;
  uint32_t mEnd = 0;
};
