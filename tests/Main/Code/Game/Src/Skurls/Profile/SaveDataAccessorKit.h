// The accessor tests' kit: a gamer whose MainData is a small copy of the shipped defaults (or
// one row's own text, or none at all), and the row of a table: what the accessor answered, what
// it gave out, what one key holds after it and the one line the text-data layer logged.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "SaveDataTestKit.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/TigerHasher.h"

namespace SaveDataAccessorKit
{
constexpr uint64_t kGamer = 0x5EED;

// The shipped defaults' shape in small: every group the defaults hold, a few of their keys.
constexpr const char* kDefaults = R"(MainData = {
    MusicVolume = 0.5; SoundVolume = 0.25; NarrationVolume = 0.75; GraphicsLevel = 1;
    ControlScheme = 2; MicMode = 1; RumbleOnOff = true; SubtitlesOn = true; PadCameraSensitvity = 6;
    MissionInfo = { MissionCompleteStatus = 0; }
    TrainingInfo = { Training1 = { Completed = 0; MedalTime = 0.0; } Training3 = { Completed = 1; MedalTime = 2.5; } }
    CampaignInfo = { Campaign03Completed = 0; Campaign12Completed = 2; }
    Movies = { WatchedFMV01 = false; WatchedFMV02 = true; }
    ProgressLocks = { }
    SchemeList = { }
    SiblingList = { Sibling = { SiblingCode = 0; Name = ""; } }
    DefaultSibling = 0;
})";
// The row's gamer has no save data.
constexpr const char* kNoGamer = nullptr;
constexpr const char* kAbsent = "<absent>";

// What the accessor answered and gave out: the result (S_OK for one that answers none) and the
// output as text.
struct Answer
{
    HRESULT result = S_OK;
    std::string output;
};

struct Row
{
    const char* name;
    const char* start;              // the MainData text; kNoGamer for none
    std::function<Answer()> act;
    HRESULT result;
    std::string output;
    const char* keyAfter;           // a dotted path under MainData; null checks none
    const char* valueAfter;         // its value text, or kAbsent
    const char* logged;             // a part of the one line logged; null: nothing logged
};

inline std::string Text(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}
inline std::string Text(uint32_t value)
{
    return std::to_string(value);
}
inline std::string Text(bool value)
{
    return value ? "true" : "false";
}
inline std::string Text(const HuxScript::Datum* datum)
{
    return datum != nullptr ? std::string(datum->GetNameText()) : std::string("null");
}
// The output by reference: read once the accessor has run, whichever argument is evaluated first.
template <class T> Answer Got(HRESULT result, const T& output)
{
    return Answer{result, Text(output)};
}
template <class T> Answer Got(T output)
{
    return Answer{S_OK, Text(output)};
}
inline Answer Done(HRESULT result = S_OK)
{
    return Answer{result, ""};
}

inline HuxPtr<HuxScript::Datum> Parse(const char* text)
{
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load("test", text, text + std::strlen(text));
    EXPECT_TRUE(datum) << text;
    return datum;
}

// The value text at the path, kAbsent when there is none.
inline std::string ValueAt(const char* path)
{
    const HuxScript::Datum* found = SaveData::FindMainDataEntry(kGamer, path);
    if (found == nullptr)
        return kAbsent;
    const char* value = found->GetValueText();
    return value != nullptr ? value : "";
}

inline std::string HashOf(const HuxScript::Datum* datum)
{
    TigerHasher hasher;
    datum->AddToHash(hasher);
    hasher.Final();
    return static_cast<const char*>(hasher.GetHexDigest());
}

// User 0 signed in as the kit's gamer (sibling 0) and made the primary user, for its while.
struct PrimaryUser
{
    PrimaryUser() : users(new MatchHarness::SeatedUsers)
    {
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(kGamer, 0), 0), UserMan::kNoPlayer);
        UserMan::SetPrimaryUser(0);
    }
    ~PrimaryUser()
    {
        UserMan::SetPrimaryUser(UserMan::kNoUser);
        users.reset();
    }
    std::unique_ptr<MatchHarness::SeatedUsers> users;
};

// A fresh save tree for each test; the text-data layer's record emptied around it.
class AccessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SaveDataKit::Reset();
        SaveDataKit::EnsureTree();
        HuxScript::ClearErrors();
    }
    void TearDown() override
    {
        SaveDataKit::Reset();
        HuxScript::ClearErrors();
    }
    static void Start(const char* mainData)
    {
        SaveDataKit::Reset();
        SaveDataKit::EnsureTree();
        if (mainData != kNoGamer)
        {
            ASSERT_EQ(SaveDataKit::ReadText(kGamer, mainData), S_OK) << mainData;
        }
        HuxScript::ClearErrors();
    }
    static void Check(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            Start(row.start);
            const Answer answer = row.act();
            EXPECT_EQ(answer.result, row.result);
            EXPECT_EQ(answer.output, row.output);
            if (row.keyAfter != nullptr)
            {
                EXPECT_EQ(ValueAt(row.keyAfter), row.valueAfter) << row.keyAfter;
            }
            if (row.logged == nullptr)
                EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << HuxScript::GetError(0);
            else
            {
                EXPECT_EQ(HuxScript::GetErrorCount(), 1u);
                EXPECT_NE(std::string(HuxScript::GetError(0)).find(row.logged), std::string::npos)
                    << HuxScript::GetError(0);
            }
        }
    }
};
} // namespace SaveDataAccessorKit
