/*
 * Creates every model class from its four-letter code through the class registry and checks what
 * it says about itself and what it stores. One table of inheritance chains drives the first two
 * tests: the first entry of a row is the code to create, the rest are the bases it must answer to.
 * A class added to the table is therefore checked for both its type chain and its saved record.
 * The last test pins codes to literal values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "enginebase/CMetaClassController.h"
#include "enginebase/CPersistList.h"
#include "mediadata/CAudioBatch.h"
#include "mediadata/CConversionVideoFile.h"
#include "mediadata/CConvertAudio.h"
#include "mediadata/CImageReader.h"
#include "mediadata/CSliceDuration.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CVideoBatch.h"

namespace {

// Packs the letters from the highest byte down: "vtyp" is 76 74 79 70 in hex, which gives
// 1987344752. The cast to unsigned char keeps a character above 127 from spreading its sign bit
// over the letters already packed. The text needs at least four characters.
LONG Code(const char* text) {
  ULONG value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(text[i]);
  return static_cast<LONG>(value);
}

// Each class by its code, with the codes of its bases in this library.
const std::vector<std::vector<const char*>> kChains = {
    {"mdif"},
    {"ainf"},
    {"acoc", "ainf"},
    {"wmcd"},
    {"atyp", "mdif"},
    {"iinf"},
    {"vinf", "iinf"},
    {"vout", "vinf", "iinf"},
    {"vcod"},
    {"vtyp", "atyp", "mdif"},
    {"pssf"},
    {"aipt", "mdif"},
    {"vipt", "aipt", "mdif"},
    {"mdfl"},
    {"cvmf", "mdfl"},
    {"cvvf", "cvmf", "mdfl"},
    {"imrd"},
    {"auwr"},
    {"aurd"},
    {"mebc", "auwr"},
    {"aubc", "mebc", "auwr"},
    {"vibc", "mebc", "auwr"},
    {"cvtv", "auwr"},
    {"cvta", "auwr"},
    {"mtow", "cvta", "auwr"},
    {"slid", "iinf"},
    {"slsh", "cvtv", "auwr"},
    {"dura"},
    {"sldu", "dura"},
    {"asrc"},
    {"acdt", "asrc"},  // the first class registered with the code
    {"vsrc"},
    {"sccp"},
    {"hotk"},
    {"srcp", "auwr"},
    {"vcap", "auwr"},
    {"aucp", "auwr"},
    {"acdd"},
    {"acdb", "auwr"},
    {"sliv", "cvtv", "auwr"},
    {"vmcp", "vcap", "auwr"},
};

TEST(CModelFamilyTest, EveryCodeCreatesItsClassWhichAnswersItsChainOnly) {
  for (const std::vector<const char*>& chain : kChains) {
    std::unique_ptr<CPersistObject> object(CMetaClassController::CreateOne(Code(chain[0])));
    ASSERT_NE(object, nullptr) << chain[0];
    EXPECT_EQ(object->GetObjectType(), Code(chain[0])) << chain[0];
    for (const std::vector<const char*>& other : kChains) {
      // Compares the text, since equal literals need not share an address. For "vout" this is true
      // in the rows of "vout", "vinf" and "iinf" and false in the others.
      const bool inChain = std::find_if(chain.begin(), chain.end(), [&](const char* code) {
                             return std::string(code) == other[0];
                           }) != chain.end();
      EXPECT_EQ(object->IsInstanceOf(Code(other[0])), inChain) << chain[0] << " as " << other[0];
    }
    EXPECT_FALSE(object->IsInstanceOf(kPersistListType)) << chain[0];
    EXPECT_FALSE(object->IsList()) << chain[0];
  }
}

// Load reads exactly what Save wrote, value for value, for every class.
TEST(CModelFamilyTest, EveryRecordLoadsBackWhatWasSavedAndNothingMore) {
  for (const std::vector<const char*>& chain : kChains) {
    std::unique_ptr<CPersistObject> saved(CMetaClassController::CreateOne(Code(chain[0])));
    std::unique_ptr<CPersistObject> loaded(CMetaClassController::CreateOne(Code(chain[0])));
    CPersistStorage stream;
    saved->Save(stream);
    loaded->Load(stream);
    EXPECT_FALSE(stream.HasFailed()) << chain[0];
    EXPECT_EQ(MaskedRecord(*loaded), MaskedRecord(*saved)) << chain[0];
    // The stream was still good above, so only this extra read can fail it; if it succeeds, Load
    // stopped before the end of the record.
    unsigned char beyond = 0;
    stream.Load(beyond);
    EXPECT_TRUE(stream.HasFailed()) << chain[0] << " left values unread";
  }
}

TEST(CModelFamilyTest, CodesAreTheFourLettersMostSignificantFirst) {
  EXPECT_EQ(CVideoType::kType, 1987344752);
  EXPECT_EQ(CAudioReader::kType, 1635086948);
  EXPECT_EQ(kPersistFileFilePathCode, 1886614375);
  // '{' follows 'z' in ASCII, so a code is not limited to letters.
  EXPECT_EQ(kVideoOutputScalingCode, Code("vou{"));
}

}  // namespace
