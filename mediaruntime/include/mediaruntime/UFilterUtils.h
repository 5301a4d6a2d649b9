#pragma once
// Turns the system's type values into filter wrappers, and answers for the codec choice of the
// user interface. Every wrapper returned is new, not yet created, and the caller's to delete.
#include "mediaruntime/CAudioCompressorFilter.h"
#include "mediaruntime/CAudioDecoderFilter.h"
#include "mediaruntime/CMultiplexerFilter.h"
#include "mediaruntime/CSplitterFilter.h"
#include "mediaruntime/CVideoCompressorFilter.h"
#include "mediaruntime/CVideoDecoderFilter.h"
#include "mediatypes/MediaTypes.h"

class UFilterUtils {
 public:
  UFilterUtils() = delete;

  // The wrapper for the type, named as the factory names it; null for a type without one or a
  // `reserved` other than 0.
  static CSplitterFilter* CreateSplitter(CDirectShowGraph* graph, ESplitterType type, USHORT reserved);
  static CMultiplexerFilter* CreateMultiplexer(CDirectShowGraph* graph, ESplitterType type, USHORT reserved);
  static CVideoDecoderFilter* CreateVideoDecoder(CDirectShowGraph* graph, EVideoType type, USHORT reserved);
  static CAudioDecoderFilter* CreateAudioDecoder(CDirectShowGraph* graph, EAudioType type, USHORT reserved);
  // A compressor wrapper looking for the codec by the name, which is also its name; `reserved`
  // plays no part.
  static CVideoCompressorFilter* CreateVideoEncoder(CDirectShowGraph* graph, const char* name, USHORT reserved);
  static CAudioCompressorFilter* CreateAudioEncoder(CDirectShowGraph* graph, const char* name, USHORT reserved);

  // Whether the named video codec is installed and has the dialog; each makes the codec on no
  // graph for the question.
  static bool HasAboutDialog(const char* name);
  static bool HasSettingDialog(const char* name);
  // Shows the named video codec's modal dialog without an owner; nothing when it is not installed.
  static void PromptVideoAbout(const char* name);
  static void PromptVideoSetting(const char* name);
  // The granularity of the frame sizes the named video codec takes, as the catalogue probed it;
  // 1 when the catalogue does not list it.
  static USHORT GetVideoEncoderBlockSize(const char* name);
};
