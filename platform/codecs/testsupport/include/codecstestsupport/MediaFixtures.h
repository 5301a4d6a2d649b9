#pragma once
// Test media written at run time by the ffmpeg command from its testsrc2 and sine sources, and
// read back with ffprobe. The commands run without a shell: every word is one argument.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TestFolders.h"

extern char** environ;

class UMediaCommands {
 public:
  // Runs a program with its arguments; its output is returned in `output` when given, its
  // messages go to /dev/null. The exit status, or -1 when it could not run.
  static int Run(const std::vector<std::string>& words, std::string* output = nullptr) {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (output) {
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
      close(pipeEnds[1]);
      char buffer[4096];
      for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output->append(buffer, got);
      close(pipeEnds[0]);
    }
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // ffmpeg with testsrc2 video of `video` ("320x240:rate=25" style options, empty for none) and
  // sine audio of `audio` ("sample_rate=44100", empty for none) lasting `seconds`, then the
  // output options and the file.
  static bool Write(const std::string& file, const std::string& video, const std::string& audio, double seconds,
                    const std::vector<std::string>& options) {
    std::vector<std::string> words{"ffmpeg", "-nostdin", "-y", "-v", "error"};
    const std::string duration = std::to_string(seconds);
    if (!video.empty()) words.insert(words.end(), {"-f", "lavfi", "-i", "testsrc2=size=" + video + ":duration=" + duration});
    if (!audio.empty()) words.insert(words.end(), {"-f", "lavfi", "-i", "sine=frequency=440:" + audio + ":duration=" + duration});
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(file);
    return Run(words) == 0;
  }

  // ffprobe's answer to `words` (the options before the file) as comma-separated values, one
  // line per entry; none when ffprobe fails.
  static std::vector<std::string> ProbeLines(const std::string& file, std::vector<std::string> words) {
    words.insert(words.begin(), {"ffprobe", "-v", "error"});
    words.insert(words.end(), {"-of", "csv=p=0", file});
    std::string output;
    if (Run(words, &output) != 0) return {};
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  // Where the last packet of the first stream of `selector` ends, in seconds of its own times;
  // -1 without packets.
  static double StreamEnd(const std::string& file, const std::string& selector) {
    double end = -1;
    for (const std::string& line :
         ProbeLines(file, {"-select_streams", selector, "-show_entries", "packet=pts_time,duration_time"})) {
      const size_t comma = line.find(',');
      if (comma == std::string::npos || line.compare(0, comma, "N/A") == 0) continue;
      const std::string duration = line.substr(comma + 1);
      end = std::max(end, std::stod(line.substr(0, comma)) + (duration == "N/A" ? 0 : std::stod(duration)));
    }
    return end;
  }

  // ffprobe's key=value entries of the first stream of `selector` ("v:0", "a:0"), counting
  // frames (nb_read_frames) when asked; the container's entries are named "format.<key>".
  // The stream's start on the media time line (100-ns units): its start less the container's.
  static double MediaStart(std::map<std::string, std::string>& probe) {
    return (std::stod(probe["start_time"]) - std::stod(probe["format.start_time"])) * 1e7;
  }

  static std::map<std::string, std::string> Probe(const std::string& file, const std::string& selector,
                                                  bool countFrames = false) {
    std::vector<std::string> words{"ffprobe", "-v", "error", "-select_streams", selector};
    if (countFrames) words.push_back("-count_frames");
    words.insert(words.end(), {"-show_entries",
                               "stream=codec_name,width,height,display_aspect_ratio,avg_frame_rate,sample_rate,channels,nb_read_frames,"
                               "duration,start_time,bit_rate:format=duration,start_time",
                               "-of", "default", file});
    std::string output;
    std::map<std::string, std::string> entries;
    if (Run(words, &output) != 0) return entries;
    std::istringstream lines(output);
    std::string prefix;
    for (std::string line; std::getline(lines, line);) {
      if (line == "[FORMAT]") prefix = "format.";
      const size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string key = prefix + line.substr(0, equals);
      if (!entries.count(key)) entries[key] = line.substr(equals + 1);
    }
    return entries;
  }

  // The picture inside a decoded frame: the columns and rows from the first to the last that are
  // not black bars. A bar is a line without a pixel brighter than a codec's black; brightness is
  // luma, since a codec smears colour into the bar beside the picture.
  struct SPictureArea {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive; all 0: no frame
  };
  // The picture area of the video frame `index` of `file`, decoded by ffmpeg to RGB.
  static SPictureArea PictureArea(const std::string& file, int width, int height, int index = 0) {
    std::string pixels;
    const int ran = Run({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-vf", "select=eq(n\\," + std::to_string(index) + ")",
                         "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                        &pixels);
    if (ran != 0 || pixels.size() != static_cast<std::size_t>(width) * height * 3) return {};
    const auto lit = [&](int x, int y) {
      const unsigned char* pixel = reinterpret_cast<const unsigned char*>(&pixels[(std::size_t(y) * width + x) * 3]);
      return 299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2] > 1000 * kBarLuma;
    };
    const auto litColumn = [&](int x) {
      for (int y = 0; y < height; ++y)
        if (lit(x, y)) return true;
      return false;
    };
    const auto litRow = [&](int y) {
      for (int x = 0; x < width; ++x)
        if (lit(x, y)) return true;
      return false;
    };
    SPictureArea area{0, 0, width, height};
    while (area.left < width && !litColumn(area.left)) ++area.left;
    while (area.right > area.left && !litColumn(area.right - 1)) --area.right;
    while (area.top < height && !litRow(area.top)) ++area.top;
    while (area.bottom > area.top && !litRow(area.bottom - 1)) --area.bottom;
    return area;
  }

 private:
  // The brightest a bar's pixel comes out of a lossy codec.
  static constexpr int kBarLuma = 48;
};

// The clips of one test program, each written once into a temporary folder of its own.
class UMediaClips {
 public:
  static const TempFolder& Folder() {
    static TempFolder folder;
    return folder;
  }
  // A clip's name as the name of a test: every character but letters and digits becomes '_'.
  static std::string TestName(std::string name) {
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
  // The clip's path; empty when ffmpeg could not write it.
  static std::string Clip(const std::string& name, const std::string& video, const std::string& audio, double seconds,
                          const std::vector<std::string>& options) {
    const std::string path = Folder().File(name);
    if (Folder().Exists(name) || UMediaCommands::Write(path, video, audio, seconds, options)) return path;
    return "";
  }
  // A still picture of one colour ("red", "0x2040FF") and size ("800x600"), in the format of the
  // name's extension (png, jpg, bmp, gif ...); empty when ffmpeg could not write it.
  static std::string Picture(const std::string& name, const std::string& colour, const std::string& size) {
    const std::string path = Folder().File(name);
    if (Folder().Exists(name) ||
        UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                             "color=c=" + colour + ":s=" + size, "-frames:v", "1", path}) == 0)
      return path;
    return "";
  }
};
