/*
 * Lists the places a disc can be read from, opens one with libcdio and serves the sectors of one
 * audio track at a time. Open fills the track table and tries to set up cdparanoia on the same
 * handle; where that fails, ReadSector reads straight through libcdio instead. StartTrack must
 * come before ReadSector, since it sets mNext and mEnd, the range of sectors still to be read.
 * Close releases everything and empties that state, so a disc can be opened again afterwards.
 */
#include "cdaudio/CCdDisc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// libcdio's own messages go nowhere: failures are answered.
void Quiet(cdio_log_level_t, const char*) {}

}  // namespace

std::vector<std::string> CCdDisc::Drives() {
  cdio_log_set_handler(Quiet);
  std::vector<std::string> drives;
  if (char** found = cdio_get_devices(DRIVER_DEVICE)) {
    for (char** drive = found; *drive; ++drive) drives.emplace_back(*drive);
    cdio_free_device_list(found);
  }
  if (const char* images = std::getenv("LX_CD_IMAGES")) {
    std::istringstream list(images);
    // Empty pieces are passed over, so "a.cue::b.cue" gives two entries. Whether a file exists is
    // not looked at until Open.
    for (std::string image; std::getline(list, image, ':');)
      if (!image.empty()) drives.push_back(image);
  }
  return drives;
}

bool CCdDisc::Open(const std::string& drive, std::string* error) {
  // Without this a second Open would leak the earlier handles and append to the old track list.
  Close();
  cdio_log_set_handler(Quiet);
  char* image = cdio_is_cuefile(drive.c_str());
  mCdio = image ? cdio_open_cue(drive.c_str()) : cdio_open(drive.c_str(), DRIVER_DEVICE);
  free(image);
  if (!mCdio) {
    *error = "no disc can be read in " + drive;
    return false;
  }
  const track_t first = cdio_get_first_track_num(mCdio), count = cdio_get_num_tracks(mCdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) {
    *error = "the disc in " + drive + " has no table of contents";
    Close();
    return false;
  }
  for (track_t track = first; track < first + count; ++track) {
    const lsn_t start = cdio_get_track_lsn(mCdio, track);
    // The last sector is inclusive, hence the + 1 below: 0 to 149 is 150 sectors. A track whose
    // bounds cannot be read stays in the list with no sectors, so the later indices do not shift.
    const lsn_t end = cdio_get_track_last_lsn(mCdio, track);
    STrack listed;
    listed.audio = cdio_get_track_format(mCdio, track) == TRACK_FORMAT_AUDIO;
    listed.firstSector = start >= 0 ? static_cast<uint32_t>(start) : 0;
    listed.sectors = start >= 0 && end >= start ? static_cast<uint32_t>(end - start + 1) : 0;
    mTracks.push_back(listed);
  }
  mDrive = cdio_cddap_identify_cdio(mCdio, CDDA_MESSAGE_FORGETIT, nullptr);
  if (mDrive && cdio_cddap_open(mDrive) == 0) mParanoia = cdio_paranoia_init(mDrive);
  if (mParanoia) {
    // Full checking, but a sector that stays unreadable is skipped rather than retried for ever.
    cdio_paranoia_modeset(mParanoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  }
  return true;
}

bool CCdDisc::StartTrack(std::size_t track) {
  if (!mCdio || track >= mTracks.size() || !mTracks[track].audio) return false;
  mNext = mTracks[track].firstSector;
  mEnd = mNext + mTracks[track].sectors;
  // cdparanoia keeps a read position of its own, which has to be moved along with mNext.
  if (mParanoia) cdio_paranoia_seek(mParanoia, static_cast<int32_t>(mNext), SEEK_SET);
  return true;
}

bool CCdDisc::ReadSector(uint8_t* sector) {
  if (!mCdio || mNext >= mEnd) return false;
  if (mParanoia) {
    // At most 10 retries are made for a sector. The samples lie in cdparanoia's own buffer, so
    // they are copied out.
    const int16_t* read = cdio_paranoia_read_limited(mParanoia, nullptr, 10);
    if (!read) return false;
    std::memcpy(sector, read, kSectorBytes);
  } else if (cdio_read_audio_sector(mCdio, sector, static_cast<lsn_t>(mNext)) != DRIVER_OP_SUCCESS) {
    return false;
  }
  ++mNext;
  return true;
}

void CCdDisc::Close() {
  // Released in the reverse order of their making, as the reader works on the drive.
  if (mParanoia) cdio_paranoia_free(mParanoia);
  // The drive was made on the libcdio handle, which is destroyed after it.
  if (mDrive) cdio_cddap_close_no_free_cdio(mDrive);
  if (mCdio) cdio_destroy(mCdio);
  mParanoia = nullptr;
  mDrive = nullptr;
  mCdio = nullptr;
  mTracks.clear();
  mNext = mEnd = 0;
}
