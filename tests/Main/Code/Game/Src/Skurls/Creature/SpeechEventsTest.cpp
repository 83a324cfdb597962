// The speech vocabulary: 68 names found exactly, the repeated name found at its first kind.
#include <gtest/gtest.h>

#include <cstdint>

#include "Skurls/Creature/SpeechEvents.h"

namespace
{
TEST(SpeechEventsTest, EveryNameIsFoundAtItsKindExceptTheRepeat)
{
    for (int32_t kind = 0; kind < SpeechEvents::kCount; ++kind)
    {
        const int32_t found = SpeechEvents::FindSpeechEvent(SpeechEvents::GetSpeechEventName(kind));
        EXPECT_EQ(found, kind == 55 ? 54 : kind) << SpeechEvents::GetSpeechEventName(kind);
    }
    struct Row
    {
        const char* name;
        int32_t kind;
    };
    for (const Row& row : {Row{"Jump", 0}, Row{"SneezeLowHealth", 67}, Row{"OwnershipChangedOnVehicle", 54},
                           Row{"jump", -1}, Row{"", -1}, Row{"Jump ", -1}, Row{nullptr, -1}})
        EXPECT_EQ(SpeechEvents::FindSpeechEvent(row.name), row.kind) << (row.name != nullptr ? row.name : "null");
}

TEST(SpeechEventsTest, NamesAKindInsideTheTableAndNothingOutsideIt)
{
    EXPECT_STREQ(SpeechEvents::GetSpeechEventName(26), "FiveSecondsLeft");
    EXPECT_STREQ(SpeechEvents::GetSpeechEventName(55), "OwnershipChangedOnVehicle");
    // A kind read from data may be anything; it must never index past the table.
    for (const int32_t kind : {68, -1, INT32_MAX, INT32_MIN})
        EXPECT_EQ(SpeechEvents::GetSpeechEventName(kind), nullptr) << kind;
}
} // namespace
