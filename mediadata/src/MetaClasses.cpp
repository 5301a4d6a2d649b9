// Every metaclass of the library, in its registration order. Classes that share a type code
// create by the first one registered, and only the statics of one file have a fixed order, so
// they all live here.
#include "enginebase/CMetaClass.h"
#include "mediadata/CVideoType.h"

const CMetaClass CAudioCodec::sMetaClass(CAudioCodec::kType, &CAudioCodec::Create);
const CMetaClass CAudioInfo::sMetaClass(CAudioInfo::kType, &CAudioInfo::Create);
const CMetaClass CAudioType::sMetaClass(CAudioType::kType, &CAudioType::Create);
const CMetaClass CImageInfo::sMetaClass(CImageInfo::kType, &CImageInfo::Create);
const CMetaClass CMediaInfo::sMetaClass(CMediaInfo::kType, &CMediaInfo::Create);
const CMetaClass CVideoCodec::sMetaClass(CVideoCodec::kType, &CVideoCodec::Create);
const CMetaClass CVideoInfo::sMetaClass(CVideoInfo::kType, &CVideoInfo::Create);
const CMetaClass CVideoOutput::sMetaClass(CVideoOutput::kType, &CVideoOutput::Create);
const CMetaClass CVideoType::sMetaClass(CVideoType::kType, &CVideoType::Create);
const CMetaClass CWmCodec::sMetaClass(CWmCodec::kType, &CWmCodec::Create);
