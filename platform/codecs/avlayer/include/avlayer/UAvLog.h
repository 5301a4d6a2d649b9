#pragma once
// FFmpeg's own messages: a debug channel that is off by default. With LX_FFMPEG_LOG set (not ""
// or "0") in the environment, each message up to FFmpeg's informative ones becomes a line on
// standard error ("ffmpeg: ..."); otherwise nothing of FFmpeg reaches the user's terminal. Every
// binary that reads media through FFmpeg installs it once before its first call.
class UAvLog {
 public:
  // Takes FFmpeg's messages over for the whole process; later calls do nothing.
  static void Install();
};
