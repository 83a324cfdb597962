// The criteria tests' kit: gamers, criterion definitions from datum text, the save data emptied
// around a test, and a criteria service whose factory makes criteria that write every event
// and update they receive into one shared log, in the order they arrive.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/Criteria/CriteriaEvents.h"
#include "Skurls/Rewards/Criteria/Criterion.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/CriteriaSet.h"
#include "Skurls/Rewards/TallyMissionResult.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace CriteriaTestKit
{
inline HuxPlatform::Gamer Gamer(uint64_t code)
{
    return HuxPlatform::Gamer(code, 0, "Player");
}

// A service or manager made by class id, as the program makes it.
template <class T> HuxPtr<T> Make(const CLSID& id)
{
    IXUnknown* made = HuxCreateInstance(&id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// A match result as the round logic tells the tallies: no mission, the current turn.
inline TallyMissionResult Record(int32_t result, int32_t winner)
{
    TallyMissionResult record;
    record.m_MissionNumber = -1;
    record.m_Result = result;
    record.m_Winner = winner;
    record.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
    return record;
}

inline HuxPtr<HuxScript::Datum> Definition(const std::string& text)
{
    return HuxScript::Datum::Load("test", text.data(), text.data() + text.size());
}

// An empty MainData for the gamer.
// A MainData with the one group of the shipped defaults that the progress locks need (they are
// stored in it, never made).
inline void GiveSaveData(uint64_t code)
{
    HuxPtr<HuxScript::Datum> main = HuxScript::Datum::Create();
    main->AddChild("ProgressLocks", "");
    SaveDataKit::Install(code, main.Get());
}

struct SaveDataScope
{
    SaveDataScope() { SaveDataKit::Reset(); }
    ~SaveDataScope() { SaveDataKit::Reset(); }
};

// One cell as text: "i5", "b1", "f0.5", "-" for an empty cell.
inline std::string CellText(const CriteriaArg& cell)
{
    char text[32];
    if (const int32_t* i = cell.AsInt())
        std::snprintf(text, sizeof(text), "i%d", *i);
    else if (const bool* b = cell.AsBool())
        std::snprintf(text, sizeof(text), "b%d", *b ? 1 : 0);
    else if (const float* f = cell.AsFloat())
        std::snprintf(text, sizeof(text), "f%g", double(*f));
    else
        std::snprintf(text, sizeof(text), "-");
    return text;
}

// "event 5: i1 i2 b0"
inline std::string EventText(int32_t eventType, const CriteriaArgList& arguments)
{
    std::string text = "event " + std::to_string(eventType) + ":";
    for (const CriteriaArg& cell : arguments)
        text += " " + CellText(cell);
    return text;
}

using Log = std::vector<std::string>;

// Answers immediate when the definition's name is "CrateCollected" with a "?Immediate" key;
// logs "<id> <event text>" and "<id> update".
class RecordingCriterion : public Criterion
{
public:
    RecordingCriterion(std::shared_ptr<Log> log, int32_t type, bool immediate, const HuxPlatform::Gamer& gamer,
                       uint32_t id, int32_t mission)
        : Criterion(gamer, id, mission), m_log(std::move(log)), m_type(type), m_immediate(immediate)
    {
    }
    void Load(const char* group, const char* owner, const HuxScript::Datum*) override { LoadCommon(group, owner); }
    void Save() override { SaveCommon(); }
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override
    {
        m_log->push_back(std::to_string(GetCriterionID()) + " " + EventText(eventType, arguments));
    }
    void Update(float) override { m_log->push_back(std::to_string(GetCriterionID()) + " update"); }
    int32_t GetType() const override { return m_type; }
    bool IsImmediate() const override { return m_immediate; }
    uint32_t GetScalarArgCount() const override { return 7; }

private:
    std::shared_ptr<Log> m_log;
    int32_t m_type;
    bool m_immediate;
};

// The type named "CrateCollected" is made immediate, every other type queued.
class RecordingCriteriaMan : public CriteriaMan
{
public:
    Criterion* CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t id, int32_t type, int32_t mission) override
    {
        if (type < 0 || type >= kCriterionTypeCount)
            return nullptr;
        return new RecordingCriterion(log, type, type == 0, gamer, id, mission);
    }
    std::shared_ptr<Log> log = std::make_shared<Log>();

protected:
    ~RecordingCriteriaMan() override = default;
};

// The criteria service as the game flow makes it, by class id.
inline HuxPtr<CriteriaMan> MakeCriteriaMan()
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_CriteriaMan);
    return HuxPtr<CriteriaMan>(made != nullptr ? dynamic_cast<CriteriaMan*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// A queued criterion definition and an immediate one.
constexpr const char* kQueued = "KillSkurlLast = { }";
constexpr const char* kImmediate = "CrateCollected = { }";
} // namespace CriteriaTestKit
