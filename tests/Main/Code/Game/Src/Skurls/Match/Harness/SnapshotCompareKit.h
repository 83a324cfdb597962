// What a comparison of two snapshot images of one task reports: the bytes it walked, how many
// differ, the first differing offset and the class it names there.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/TaskObject.h"

namespace MatchHarness
{
inline std::tuple<uint32_t, uint32_t, uint32_t, std::string> CompareImages(TaskObject& task,
                                                                           const std::vector<uint8_t>& a,
                                                                           const std::vector<uint8_t>& b)
{
    SnapshotCompare compare;
    const uint32_t walked = task.CompareSnapshot(a.data(), b.data(), &compare, 0);
    return {walked, compare.differing, compare.firstOffset, compare.firstClass != nullptr ? compare.firstClass : ""};
}
} // namespace MatchHarness
