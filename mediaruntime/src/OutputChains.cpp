/*
 * Links pins in output chains, falling back to a default colour converter as scaler when a direct
 * connection is refused, and sets formats on output pins.
 */
#include "OutputChains.h"

#include "RuntimeLog.h"
#include "dshow/Codecs.h"
#include "mediaruntime/TComRef.h"

bool MakeDefaultScaler(CDirectShowGraph* graph, std::unique_ptr<CColorConverterWrapper>& scaler) {
  if (scaler) return true;
  scaler = std::make_unique<CColorConverterWrapper>(graph, "Video Scaler");
  if (scaler->Create()) return true;
  // A scaler that is not null thus stands for a created one, which the early return above depends
  // on.
  scaler.reset();
  return false;
}

bool ConnectRendererOrScale(CDirectShowGraph* graph, CFilterPin* pin, CFilterPin* rendererInput,
                            std::unique_ptr<CColorConverterWrapper>& scaler) {
  if (pin->Connect(rendererInput)) return true;
  return MakeDefaultScaler(graph, scaler) && pin->Connect(scaler->GetInputPin()) &&
         scaler->GetOutputPin()->Connect(rendererInput);
}

bool SetStreamFormat(CFilterPin* pin, AM_MEDIA_TYPE* type) {
  TComRef<IAMStreamConfig> config = QueryRef<IAMStreamConfig>(pin->GetPin(), IID_IAMStreamConfig);
  return config && Succeeds(config->SetFormat(type), "SetFormat", DescribePin(pin->GetPin()));
}
