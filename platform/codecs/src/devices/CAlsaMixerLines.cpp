/*
 * Finds the mixer of the card that an ALSA device name refers to and drives its capture controls
 * by name. OfDevice opens the mixer and collects the names of the usable elements; Enable and
 * SetLevel look the element up again by name at each call. The object owns the mixer handle from
 * its construction until its destructor closes it.
 */
#include "CAlsaMixerLines.h"

#include <alsa/asoundlib.h>

#include <cmath>
#include <regex>

namespace {

// "hw:<card>" of a device name that names a card, else empty.
std::string CardOf(const std::string& device) {
  // "plughw:CARD=Intel,DEV=0" gives "hw:Intel" and "plughw:1,0" gives "hw:1"; "default" matches
  // neither and gives an empty name, so no mixer is opened.
  static const std::regex kNamed(R"(CARD=([^,]+))"), kNumbered(R"(^(?:plug)?hw:(\d+))");
  std::smatch match;
  if (std::regex_search(device, match, kNamed) || std::regex_search(device, match, kNumbered))
    return "hw:" + match[1].str();
  return {};
}

snd_mixer_elem_t* Find(snd_mixer_t* mixer, const std::string& name) {
  for (snd_mixer_elem_t* element = snd_mixer_first_elem(mixer); element; element = snd_mixer_elem_next(element))
    if (name == snd_mixer_selem_get_name(element)) return element;
  return nullptr;
}

// A switch or a volume is enough, so a line may lack one of them; Enable and SetLevel each check
// for the one they need.
bool IsCaptureLine(snd_mixer_elem_t* element) {
  return snd_mixer_selem_is_active(element) &&
         (snd_mixer_selem_has_capture_switch(element) || snd_mixer_selem_has_capture_volume(element));
}

}  // namespace

std::unique_ptr<CAlsaMixerLines> CAlsaMixerLines::OfDevice(const std::string& device) {
  const std::string card = CardOf(device);
  snd_mixer_t* mixer = nullptr;
  if (card.empty() || snd_mixer_open(&mixer, 0) < 0) return nullptr;
  if (snd_mixer_attach(mixer, card.c_str()) < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
      snd_mixer_load(mixer) < 0) {
    snd_mixer_close(mixer);
    return nullptr;
  }
  // From here the object closes the mixer, also on the null return below, so snd_mixer_close must
  // not be called here again.
  std::unique_ptr<CAlsaMixerLines> lines(new CAlsaMixerLines(mixer));
  for (snd_mixer_elem_t* element = snd_mixer_first_elem(mixer); element; element = snd_mixer_elem_next(element))
    if (IsCaptureLine(element)) lines->mNames.emplace_back(snd_mixer_selem_get_name(element));
  if (lines->mNames.empty()) return nullptr;
  return lines;
}

CAlsaMixerLines::CAlsaMixerLines(snd_mixer_t* mixer) : mMixer(mixer) {}

CAlsaMixerLines::~CAlsaMixerLines() { snd_mixer_close(mMixer); }

bool CAlsaMixerLines::Enable(const std::string& line) {
  snd_mixer_elem_t* chosen = Find(mMixer, line);
  if (!chosen) return false;
  for (const std::string& name : mNames) {
    snd_mixer_elem_t* element = Find(mMixer, name);
    // Elements with only a volume are passed over: they cannot be switched.
    if (element && snd_mixer_selem_has_capture_switch(element))
      snd_mixer_selem_set_capture_switch_all(element, element == chosen ? 1 : 0);
  }
  return true;
}

bool CAlsaMixerLines::SetLevel(const std::string& line, double level) {
  snd_mixer_elem_t* element = Find(mMixer, line);
  long low = 0, high = 0;
  if (!element || !snd_mixer_selem_has_capture_volume(element) ||
      snd_mixer_selem_get_capture_volume_range(element, &low, &high) < 0)
    return false;
  // Maps the level linearly onto the card's own range: 0.5 of 0 to 31 is 15.5, rounded to 16.
  return snd_mixer_selem_set_capture_volume_all(element, low + std::lround(level * static_cast<double>(high - low))) >= 0;
}
