/*
 * Supplies the sensitivity levels 1 to 10 as list choices, each value one more than its index.
 */
#include "videofilters/USensitivityChoices.h"

namespace {

constexpr SPageChoice kSensitivities[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5},
                                          {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}, {"10", 10}};

}  // namespace

std::span<const SPageChoice> USensitivityChoices::Get() { return kSensitivities; }
