#pragma once
// Pieces of the output sets' chains that several sets share.
#include <memory>

#include "mediaruntime/CColorConverterWrapper.h"
#include "mediaruntime/CFilterPin.h"

// Makes the "Video Scaler" with its default settings when there is none and creates it; one
// that cannot be created is deleted again (false).
bool MakeDefaultScaler(CDirectShowGraph* graph, std::unique_ptr<CColorConverterWrapper>& scaler);

// The pin into the renderer's input; when refused, through the default scaler (made on demand).
// Whether the renderer got the picture.
bool ConnectRendererOrScale(CDirectShowGraph* graph, CFilterPin* pin, CFilterPin* rendererInput,
                            std::unique_ptr<CColorConverterWrapper>& scaler);

// Puts the type on the output pin's stream configuration; false when the pin has none or refuses.
bool SetStreamFormat(CFilterPin* pin, AM_MEDIA_TYPE* type);
