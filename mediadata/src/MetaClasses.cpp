// Every metaclass of the library, in its registration order. Classes that share a type code
// create by the first one registered, and only the statics of one file have a fixed order, so
// they all live here. The whole order, by type code:
//   cvmf cvvf mdfl acdt(capture detection) acdd acdt(CD track) acoc ainf aipt aurd asrc atyp auwr
//   dura hotk iinf imrd mdif pssf sccp sldu slid slsh vcod vinf vipt vout vcap vsrc vtyp wmcd
//   aubc aucp acdb cvta mtow cvtv mebc srcp sliv vibc vmcp
#include "CPresetConvertAudio.h"
#include "enginebase/CMetaClass.h"
#include "mediadata/CAudioBatch.h"
#include "mediadata/CAudioCaptureDetection.h"
#include "mediadata/CAudioCaptureSetting2.h"
#include "mediadata/CAudioCdBatch.h"
#include "mediadata/CConversionVideoFile.h"
#include "mediadata/CConvertVideo.h"
#include "mediadata/CImageReader.h"
#include "mediadata/CScreenRecorderSetting.h"
#include "mediadata/CSliceVideo.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CVideoBatch.h"
#include "mediadata/CVideoInput.h"
#include "mediadata/CVideoMotionCapture.h"
#include "mediadata/CVideoRecorder.h"

const CMetaClass CConversionMediaFile::sMetaClass(CConversionMediaFile::kType,
                                                  &CConversionMediaFile::Create);
const CMetaClass CConversionVideoFile::sMetaClass(CConversionVideoFile::kType,
                                                  &CConversionVideoFile::Create);
const CMetaClass CMediaFile::sMetaClass(CMediaFile::kType, &CMediaFile::Create);
const CMetaClass CAudioCaptureDetection::sMetaClass(CAudioCaptureDetection::kType,
                                                    &CAudioCaptureDetection::Create);
const CMetaClass CAudioCdReader::sMetaClass(CAudioCdReader::kType, &CAudioCdReader::Create);
// Registered after the detection, whose code it shares, so the code creates a detection.
const CMetaClass CAudioCdTrack::sMetaClass(CAudioCdTrack::kType, &CAudioCdTrack::Create);
const CMetaClass CAudioCodec::sMetaClass(CAudioCodec::kType, &CAudioCodec::Create);
const CMetaClass CAudioInfo::sMetaClass(CAudioInfo::kType, &CAudioInfo::Create);
const CMetaClass CAudioInput::sMetaClass(CAudioInput::kType, &CAudioInput::Create);
const CMetaClass CAudioReader::sMetaClass(CAudioReader::kType, &CAudioReader::Create);
const CMetaClass CAudioSource::sMetaClass(CAudioSource::kType, &CAudioSource::Create);
const CMetaClass CAudioType::sMetaClass(CAudioType::kType, &CAudioType::Create);
const CMetaClass CAudioWriter::sMetaClass(CAudioWriter::kType, &CAudioWriter::Create);
const CMetaClass CDuration::sMetaClass(CDuration::kType, &CDuration::Create);
const CMetaClass CHotKey::sMetaClass(CHotKey::kType, &CHotKey::Create);
const CMetaClass CImageInfo::sMetaClass(CImageInfo::kType, &CImageInfo::Create);
const CMetaClass CImageReader::sMetaClass(CImageReader::kType, &CImageReader::Create);
const CMetaClass CMediaInfo::sMetaClass(CMediaInfo::kType, &CMediaInfo::Create);
const CMetaClass CPersistFile::sMetaClass(CPersistFile::kType, &CPersistFile::Create);
const CMetaClass CScreenInput::sMetaClass(CScreenInput::kType, &CScreenInput::Create);
const CMetaClass CSliceDuration::sMetaClass(CSliceDuration::kType, &CSliceDuration::Create);
const CMetaClass CSlideInfo::sMetaClass(CSlideInfo::kType, &CSlideInfo::Create);
const CMetaClass CSlideShow::sMetaClass(CSlideShow::kType, &CSlideShow::Create);
const CMetaClass CVideoCodec::sMetaClass(CVideoCodec::kType, &CVideoCodec::Create);
const CMetaClass CVideoInfo::sMetaClass(CVideoInfo::kType, &CVideoInfo::Create);
const CMetaClass CVideoInput::sMetaClass(CVideoInput::kType, &CVideoInput::Create);
const CMetaClass CVideoOutput::sMetaClass(CVideoOutput::kType, &CVideoOutput::Create);
const CMetaClass CVideoRecorder::sMetaClass(CVideoRecorder::kType, &CVideoRecorder::Create);
const CMetaClass CVideoSource::sMetaClass(CVideoSource::kType, &CVideoSource::Create);
const CMetaClass CVideoType::sMetaClass(CVideoType::kType, &CVideoType::Create);
const CMetaClass CWmCodec::sMetaClass(CWmCodec::kType, &CWmCodec::Create);
const CMetaClass CAudioBatch::sMetaClass(CAudioBatch::kType, &CAudioBatch::Create);
const CMetaClass CAudioCaptureSetting2::sMetaClass(CAudioCaptureSetting2::kType,
                                                   &CAudioCaptureSetting2::Create);
const CMetaClass CAudioCdBatch::sMetaClass(CAudioCdBatch::kType, &CAudioCdBatch::Create);
const CMetaClass CConvertAudio::sMetaClass(CConvertAudio::kType, &CConvertAudio::Create);
const CMetaClass CPresetConvertAudio::sMetaClass(CPresetConvertAudio::kType,
                                                 &CPresetConvertAudio::Create);
const CMetaClass CConvertVideo::sMetaClass(CConvertVideo::kType, &CConvertVideo::Create);
const CMetaClass CMediaBatch::sMetaClass(CMediaBatch::kType, &CMediaBatch::Create);
const CMetaClass CScreenRecorderSetting::sMetaClass(CScreenRecorderSetting::kType,
                                                    &CScreenRecorderSetting::Create);
const CMetaClass CSliceVideo::sMetaClass(CSliceVideo::kType, &CSliceVideo::Create);
const CMetaClass CVideoBatch::sMetaClass(CVideoBatch::kType, &CVideoBatch::Create);
const CMetaClass CVideoMotionCapture::sMetaClass(CVideoMotionCapture::kType,
                                                 &CVideoMotionCapture::Create);
