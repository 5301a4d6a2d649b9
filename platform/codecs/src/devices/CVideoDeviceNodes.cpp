/*
 * Finds video sources in two places and returns them in one list. Nodes in /dev whose names start
 * with "video" are opened and asked for their capabilities; FireWire devices are recognised from
 * text files in sysfs without being opened. A directory or device that cannot be read adds nothing
 * to the list and raises no error.
 */
#include "CVideoDeviceNodes.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A missing or unreadable file gives an empty string, which callers take as "not known".
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The V4L2 node's card name when it can capture video, else empty.
std::string CaptureCard(const std::string& node) {
  // Non-blocking, so a probe does not wait for the device; close-on-exec keeps the descriptor out
  // of child processes.
  const int device = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (device < 0) return {};
  v4l2_capability capability{};
  // The capabilities field covers the whole physical device, device_caps just this node, and the
  // latter is valid only when V4L2_CAP_DEVICE_CAPS is set. This keeps out a webcam's metadata
  // node, which cannot capture video itself.
  const bool capture = ioctl(device, VIDIOC_QUERYCAP, &capability) == 0 &&
                       ((capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities) &
                           V4L2_CAP_VIDEO_CAPTURE;
  close(device);
  return capture ? std::string(reinterpret_cast<const char*>(capability.card)) : std::string();
}

// The AV/C unit specifier (the 1394 Trade Association's id and the AV/C version) in a unit list.
bool IsAvcUnit(const std::string& units) { return units.find("0x00a02d:0x010001") != std::string::npos; }

}  // namespace

std::vector<SVideoDeviceNode> ListVideoDeviceNodes() {
  std::vector<SVideoDeviceNode> devices;
  std::error_code error;
  std::vector<std::string> nodes;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error))
    if (entry.path().filename().string().rfind("video", 0) == 0) nodes.push_back(entry.path().string());
  // Directory order is unspecified, so sorting keeps the list stable. Paths compare as text:
  // /dev/video10 comes before /dev/video2.
  std::sort(nodes.begin(), nodes.end());
  for (const std::string& node : nodes)
    if (const std::string card = CaptureCard(node); !card.empty()) devices.push_back({card, node, false});
  for (const auto& entry : std::filesystem::directory_iterator("/sys/bus/firewire/devices", error)) {
    if (!IsAvcUnit(FirstLine(entry.path() / "units"))) continue;
    const std::string vendor = FirstLine(entry.path() / "vendor_name"), model = FirstLine(entry.path() / "model_name");
    // Joins vendor and model with a space, or takes whichever one is present; with neither, the
    // entry gets the generic name below.
    const std::string name = vendor.empty() ? model : model.empty() ? vendor : vendor + " " + model;
    devices.push_back({name.empty() ? "DV Camcorder" : name, entry.path().string(), true});
  }
  return devices;
}
