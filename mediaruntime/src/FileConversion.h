#pragma once
// What the converters of a file share: opening the input's file set and the progress text.
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

class CDirectShowInputFilters;

// Tells the file input set what is wanted of the file and creates it; false for no file set.
bool OpenFileInput(CDirectShowInputFilters* set, bool wantVideo, bool wantAudio, EAudioType audioType,
                   const char* path);

// "Converting <input file name> to <output file name>", or without an input "Converting to
// <output file name>".
CString ConvertingText(const char* inputPath, const char* outputPath);
