// The script system's counted start-up and shutdown and the callbacks around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxScript/DatumError.h"
#include "HuxScript/Script.h"

namespace
{
// Both callbacks append here, so the log shows their order as well as whether each was handed a
// segment.
std::vector<std::string> g_calls;
// What Second returns; a test sets it to a failure code to make the start fail after First has
// already succeeded.
HRESULT g_secondAnswer = S_OK;

HRESULT First(HuxScript::Store* segment)
{
    g_calls.push_back(segment != nullptr ? "first" : "first without segment");
    return S_OK;
}

HRESULT Second(HuxScript::Store* segment)
{
    g_calls.push_back(segment != nullptr ? "second" : "second without segment");
    return g_secondAnswer;
}

class ScriptSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_secondAnswer = S_OK;
    }
};
} // namespace

TEST_F(ScriptSystemTest, StartIsCountedAndCallbacksRunInOrderThenReversed)
{
    ASSERT_EQ(HuxScript::GetStore(), nullptr);
    ASSERT_EQ(HuxScript::Initialise(First, Second), S_OK);
    EXPECT_NE(HuxScript::GetStore(), nullptr);
    EXPECT_NE(HuxScript::GetArena(), nullptr);
    // This call answers E_FAIL and runs no callback, yet it raises the count, so it needs a
    // Shutdown of its own.
    EXPECT_EQ(HuxScript::Initialise(First, Second), E_FAIL) << "later starts only count";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));

    // The first Shutdown only lowers the count from 2 to 1. The second one runs the callbacks,
    // Second before First, and takes the store away.
    EXPECT_EQ(HuxScript::Shutdown(First, Second), S_OK);
    EXPECT_NE(HuxScript::GetStore(), nullptr) << "one start is still counted";
    EXPECT_EQ(HuxScript::Shutdown(First, Second), S_OK);
    EXPECT_EQ(HuxScript::GetStore(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "second", "first"}));
    EXPECT_EQ(HuxScript::Shutdown(First, Second), S_OK) << "nothing left to stop";
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(ScriptSystemTest, FailingCallbackIsAnsweredAndLeavesNothingStarted)
{
    g_secondAnswer = E_OUTOFMEMORY;
    // The callback's own code is passed on rather than a general failure, and the store and arena
    // made for the start are gone again.
    EXPECT_EQ(HuxScript::Initialise(First, Second), E_OUTOFMEMORY);
    EXPECT_EQ(HuxScript::GetStore(), nullptr);
    EXPECT_EQ(HuxScript::GetArena(), nullptr);
    EXPECT_EQ(HuxScript::Load("scripts:/A"), E_FAIL);

    g_secondAnswer = S_OK;
    ASSERT_EQ(HuxScript::Initialise(First, Second), S_OK) << "the failed start did not count";
    HuxScript::Update();
    EXPECT_EQ(HuxScript::Shutdown(), S_OK);
    EXPECT_EQ(HuxScript::GetStore(), nullptr);
}
