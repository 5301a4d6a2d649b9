#pragma once
// The capture controls of a sound card's mixer: each is an input line that can be switched on
// (the card's recording source) and given a level.
#include <memory>
#include <string>
#include <vector>

struct _snd_mixer;

class CAlsaMixerLines {
 public:
  // The card's mixer when the device names a card ("hw:1", "plughw:CARD=Intel,DEV=0",
  // "sysdefault:CARD=Intel" ...) and it has capture controls; null otherwise.
  static std::unique_ptr<CAlsaMixerLines> OfDevice(const std::string& device);
  ~CAlsaMixerLines();

  const std::vector<std::string>& Names() const { return mNames; }
  // Switches the line on for capture and, where the card can, the others off.
  bool Enable(const std::string& line);
  // 0 to 1 of the line's capture volume range.
  bool SetLevel(const std::string& line, double level);

 private:
  explicit CAlsaMixerLines(_snd_mixer* mixer);

  _snd_mixer* mMixer;
  std::vector<std::string> mNames;
};
