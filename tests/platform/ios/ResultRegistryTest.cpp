/*
 * Checks how result names turn into codes and back. A code holds the name's position in the table
 * in its low bits and its category shifted up by 24, so position 5 in category 1 is 0x01000005.
 * Most tests fill a registry of their own, in the order of the header's table, because positions
 * follow the order of registration. The last one looks at the registry shared by the process,
 * which static initialisers have already filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ios/ResultCodes.h"
#include "ios/ResultRegistry.h"

namespace
{
// The codes this file's own copies hold, in the order of the header.
const ResultCode kFileCodes[] = {kResult_Success, kResult_Running, kResult_Pending,
                                 kResult_Aborted, kResult_Failure, kResult_Expired};
} // namespace

TEST(ResultRegistry, TheHeaderGivesEveryNameItsPositionAndCategory)
{
    ResultRegistry registry;
    for (uint32_t i = 0; i < kResultNameCount; ++i)
    {
        const ResultCode code = registry.Register(ResultNameTable[i].category, ResultNameTable[i].name);
        EXPECT_EQ(code, i | ResultNameTable[i].category << 24) << ResultNameTable[i].name;
    }
    // The header's names take positions 0 to 60, so the first new name gets 61.
    EXPECT_EQ(registry.Register(2, "kResult_ResyncFailure"), 61u | 2u << 24);
    EXPECT_EQ(registry.GetCount(), 62u);

    // The same list again, as another file registers it: the same codes, nothing added.
    for (uint32_t i = 0; i < kResultNameCount; ++i)
        EXPECT_EQ(registry.Register(ResultNameTable[i].category, ResultNameTable[i].name),
                  i | ResultNameTable[i].category << 24);
    EXPECT_EQ(registry.GetCount(), 62u);
}

TEST(ResultRegistry, KnownNamesKeepTheCodeOfTheirFirstRegistration)
{
    const struct
    {
        const char* name;
        uint32_t index;
        uint32_t category;
    } cases[] = {
        {"kResult_Success", 0, 0},           {"kResult_Expired", 5, 1},
        {"kResult_UnhandledDataPage", 6, 9}, {"kResult_ConfabFailed", 29, 2},
        {"kResult_Steam_Shutdown", 49, 7},   {"kResult_Connect_Error_Generic", 60, 0},
    };
    ResultRegistry registry;
    for (const ResultNameEntry& entry : ResultNameTable)
        registry.Register(entry.category, entry.name);
    for (const auto& c : cases)
    {
        // A later category is ignored: the first registration fixed it.
        const std::string copy = c.name;
        // The copy has another address than the registered name, so a match here shows that names
        // are compared by content, not by pointer.
        EXPECT_EQ(registry.Register(5, copy.c_str()), c.index | c.category << 24) << c.name;
        uint32_t category = 99;
        const char* name = nullptr;
        registry.GetInfo(c.index | c.category << 24, &category, &name);
        EXPECT_EQ(category, c.category);
        EXPECT_STREQ(name, c.name);
    }
    // Names are compared exactly, case included.
    EXPECT_EQ(registry.Register(3, "KRESULT_SUCCESS"), 61u | 3u << 24);
}

TEST(ResultRegistry, AFullTableAnswersTheFailureCodeAndStoresNothing)
{
    ResultRegistry registry;
    for (const ResultNameEntry& entry : ResultNameTable)
        registry.Register(entry.category, entry.name);
    // The names are all built before the first is registered, so growth of the vector cannot move
    // a string whose pointer was already handed over.
    std::vector<std::string> extra;
    for (uint32_t i = kResultNameCount; i < ResultRegistry::kSlotCount; ++i)
        extra.push_back("kResult_Extra" + std::to_string(i));
    // Positions 61 to 99 are taken here, 39 names, which brings the count to the full 100.
    for (uint32_t i = 0; i < extra.size(); ++i)
        EXPECT_EQ(registry.Register(1, extra[i].c_str()), (kResultNameCount + i) | 1u << 24);
    EXPECT_EQ(registry.GetCount(), 100u);

    const ResultCode overflow = registry.Register(8, "kResult_OneTooMany");
    // This is the code of kResult_Failure, position 4 in category 0; the category 8 that was asked
    // for plays no part.
    EXPECT_EQ(overflow, 4u);
    EXPECT_EQ(registry.GetCount(), 100u);
    const char* name = nullptr;
    registry.GetInfo(overflow, nullptr, &name);
    EXPECT_STREQ(name, "kResult_Failure");
    EXPECT_EQ(registry.Register(0, nullptr), 4u);
}

TEST(ResultRegistry, CodesNeverHandedOutReadAsInvalid)
{
    ResultRegistry registry;
    registry.Register(0, "kResult_Success");
    // Only position 0 in category 0 was handed out. The first code has that position but the wrong
    // category, the second a position not yet filled, the third one far past the table.
    const ResultCode never[] = {5u << 24, 1u, 0xFFFFFFFFu};
    for (ResultCode code : never)
    {
        // Starting from 77 proves that the category is really written as 0 and not just left
        // untouched.
        uint32_t category = 77;
        const char* name = nullptr;
        registry.GetInfo(code, &category, &name);
        EXPECT_EQ(category, 0u);
        EXPECT_STREQ(name, "[Invalid Result]");
    }
    // Either output may be null when the caller does not want it.
    registry.GetInfo(0, nullptr, nullptr);
}

TEST(ResultRegistry, ThisFileHoldsTheProcessCodes)
{
    // Static initialisers of every file that includes the header registered the list first.
    for (uint32_t i = 0; i < sizeof(kFileCodes) / sizeof(kFileCodes[0]); ++i)
        EXPECT_EQ(kFileCodes[i], i | ResultNameTable[i].category << 24);
    EXPECT_EQ(kResult_ConfabFailed, 29u | 2u << 24);
    uint32_t category = 0;
    const char* name = nullptr;
    GetResultInfo(kResult_NoGamersLoggedIn, &category, &name);
    EXPECT_EQ(category, 4u);
    EXPECT_STREQ(name, "kResult_NoGamersLoggedIn");
    // The name is already known, so category 7 is ignored and the existing code comes back.
    EXPECT_EQ(RegisterResultCode(7, "kResult_Failure"), kResult_Failure);
}
