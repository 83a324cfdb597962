// The speech vocabulary: 68 names found exactly, the repeated name found at its first kind.
#include <gtest/gtest.h>

#include "Skurls/Creature/SpeechEvents.h"

namespace
{
TEST(SpeechEventsTest, EveryNameIsFoundAtItsKindExceptTheRepeat)
{
    for (int32_t kind = 0; kind < SpeechEvents::kCount; ++kind)
    {
        const int32_t found = SpeechEvents::FindByName(SpeechEvents::GetName(kind));
        EXPECT_EQ(found, kind == 55 ? 54 : kind) << SpeechEvents::GetName(kind);
    }
    struct Row
    {
        const char* name;
        int32_t kind;
    };
    for (const Row& row : {Row{"Jump", 0}, Row{"SneezeLowHealth", 67}, Row{"OwnershipChangedOnVehicle", 54},
                           Row{"jump", -1}, Row{"", -1}, Row{"Jump ", -1}, Row{nullptr, -1}})
        EXPECT_EQ(SpeechEvents::FindByName(row.name), row.kind) << (row.name != nullptr ? row.name : "null");
    EXPECT_EQ(SpeechEvents::GetName(68), nullptr);
    EXPECT_EQ(SpeechEvents::GetName(-1), nullptr);
}
} // namespace
