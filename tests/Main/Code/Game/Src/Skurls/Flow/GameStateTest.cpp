/*
 * Checks the record that holds the game's current state beside the requested one. Request changes
 * the requested state and sets a changed mark; Apply makes the request current and clears the
 * mark, so the current state moves in Apply alone. Exit is the one request that later ones cannot
 * replace.
 */
#include <gtest/gtest.h>

#include "Skurls/Flow/GameState.h"

namespace
{
// A record brought to a request, its changed mark cleared by an apply.
GameState Requested(int32_t state)
{
    GameState record;
    record.Request(state);
    record.Apply();
    return record;
}
} // namespace

TEST(GameStateTest, ARecordStartsChangedInBootWithAttractRequested)
{
    GameState record;
    EXPECT_TRUE(record.IsChanged());
    EXPECT_TRUE(record.IsCurrent(kGameState_Boot));
    EXPECT_TRUE(record.IsRequested(kGameState_Attract));
}

// A request of another state replaces the request unless Exit is requested, and marks the
// record changed either way; a request of the state already requested changes nothing.
TEST(GameStateTest, RequestReplacesEveryRequestButExit)
{
    struct Case
    {
        int32_t before;
        int32_t asked;
        int32_t after;
        bool changed;
    };
    // The rows with Exit before a different request keep Exit and still set the mark, so a set
    // mark does not prove that the request moved. The 42 row shows that a request is taken without
    // a range check.
    const Case cases[] = {
        {kGameState_FrontEnd, kGameState_InMatch, kGameState_InMatch, true},
        {kGameState_InMatch, kGameState_FrontEnd, kGameState_FrontEnd, true},
        {kGameState_FrontEnd, kGameState_Exit, kGameState_Exit, true},
        {kGameState_InMatch, kGameState_InMatch, kGameState_InMatch, false},
        {kGameState_Exit, kGameState_FrontEnd, kGameState_Exit, true},
        {kGameState_Exit, kGameState_InMatch, kGameState_Exit, true},
        {kGameState_Exit, kGameState_Exit, kGameState_Exit, false},
        {kGameState_FrontEnd, kGameState_Restart, kGameState_Restart, true},
        {kGameState_FrontEnd, 42, 42, true},
    };
    for (const Case& c : cases)
    {
        GameState record = Requested(c.before);
        ASSERT_FALSE(record.IsChanged());
        record.Request(c.asked);
        EXPECT_TRUE(record.IsRequested(c.after)) << c.before << " then " << c.asked;
        EXPECT_EQ(record.IsChanged(), c.changed) << c.before << " then " << c.asked;
        EXPECT_TRUE(record.IsCurrent(c.before)) << "a request is only applied by Apply";
    }
}

TEST(GameStateTest, ApplyMakesTheRequestCurrentAndClearsTheMark)
{
    GameState record;
    record.Request(kGameState_FrontEnd);
    record.Apply();
    EXPECT_TRUE(record.IsCurrent(kGameState_FrontEnd));
    EXPECT_FALSE(record.IsChanged());
    // With no request in between, a second Apply must leave the state where it is and not fall
    // back to the starting request.
    record.Apply();
    EXPECT_TRUE(record.IsCurrent(kGameState_FrontEnd));
}

TEST(GameStateTest, EveryStateHasItsNameAndAnyOtherValueIsInvalid)
{
    const char* names[] = {"kGameState_Boot",     "kGameState_Attract", "kGameState_TrcCheck",
                           "kGameState_FrontEnd", "kGameState_InMatch", "kGameState_Restart",
                           "kGameState_Exit"};
    // The names are indexed by the state's value, 0 for Boot to 6 for Exit, so a new or reordered
    // state has to change the table, this bound and the 7 in the list below together.
    for (int32_t state = 0; state < 7; ++state)
        EXPECT_STREQ(GameState::GetName(state), names[state]);
    for (int32_t state : {-1, 7, 100, INT32_MIN, INT32_MAX})
        EXPECT_STREQ(GameState::GetName(state), "[INVALID GAMESTATE]") << state;
}
