#pragma once
// Names the output file of each item of a conversion list after its input file, with the
// extension of the output container: the input /video/Holiday.mpg becomes Holiday.avi. The names
// are bare; the output folder is put in front when the list is converted.
#include "mediadata/CBatchNameMonitor.h"
#include "mediadata/CMediaBatch.h"

class CBatchFileNameMonitor
    : public CBatchNameMonitor<CMediaBatch, CAudioReader, &CMediaBatch::GetFiles> {
 public:
  void UpdateFile(CAudioReader* item) override;
  // "err": the extension comes from the subclasses.
  CString GetExtension() const override;
};
