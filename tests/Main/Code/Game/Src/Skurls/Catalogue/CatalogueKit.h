// What the catalogue's tests and the tests of its readers share: an entry made from text and
// handed to the service's controller as a manifest hands it over, and the entry texts of
// missions, attachments and gravestones with every key the manifests give.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"

namespace CatalogueKit
{
inline HuxPtr<HuxScript::Datum> Entry(const std::string& text)
{
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load("entry", text.data(), text.data() + text.size());
    EXPECT_TRUE(datum) << text;
    return datum;
}

// The entry into the type's controller, the controllers made first when there are none.
inline HRESULT Add(ResourceGroupMan& groups, uint32_t type, const std::string& text, uint32_t version = 0)
{
    HuxPtr<HuxScript::Datum> datum = Entry(text);
    if (!datum)
        return E_FAIL;
    if (!groups.HasControllers())
        groups.CreateControllers();
    return groups.AddEntry(type, datum.Get(), version);
}

inline std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

struct Mission
{
    Mission() = default;
    Mission(std::string name_, std::string type_, uint32_t index_, int32_t gold_ = 0)
        : name(std::move(name_)), type(std::move(type_)), index(index_), gold(gold_)
    {
    }
    std::string name; // empty: "Mission" and its position from 1
    std::string type; // "?Type"; empty leaves the key out (a training)
    uint32_t index = 0;
    int32_t gold = 0;
    std::string subGoals[3];
    std::string unlocks;
    std::string content; // the content pack's name; empty: a base mission
    std::string goal;    // the milestone that judges a challenge; empty leaves the key out
};

inline std::string MissionText(const Mission& mission, const std::string& name)
{
    std::string block = "Index = " + std::to_string(mission.index) + "; ";
    if (!mission.type.empty())
        block += "Type = " + Quoted(mission.type) + "; ";
    for (int i = 0; i < 3; ++i)
        if (!mission.subGoals[i].empty())
            block += "SubGoal" + std::to_string(i + 1) + " = " + Quoted(mission.subGoals[i]) + "; ";
    if (!mission.unlocks.empty())
        block += "Unlocks = " + Quoted(mission.unlocks) + "; ";
    if (!mission.content.empty())
        block += "DLC = " + Quoted(mission.content) + "; ";
    if (!mission.goal.empty())
        block += "Goal = " + Quoted(mission.goal) + "; ";
    if (mission.gold != 0)
        block += "MedalTimes = { Gold = " + std::to_string(mission.gold) + "; } ";
    return name + " = { Type = \"Mission\"; Mission = { " + block + "} }";
}

// The campaign group's missions, in order.
inline void AddMissions(ResourceGroupMan& groups, const std::vector<Mission>& missions)
{
    for (size_t i = 0; i < missions.size(); ++i)
    {
        const std::string name = missions[i].name.empty() ? "Mission" + std::to_string(i + 1) : missions[i].name;
        EXPECT_EQ(Add(groups, RGM_Mission, MissionText(missions[i], name)), S_OK) << name;
    }
}

struct Attachment
{
    Attachment(std::string id_, std::string resource_, std::string locator_, bool head_, bool eyes_ = false,
               bool mouth_ = false, std::string mapped_ = "")
        : id(std::move(id_)), resource(std::move(resource_)), locator(std::move(locator_)), head(head_), eyes(eyes_),
          mouth(mouth_), mapped(std::move(mapped_))
    {
    }
    std::string id;
    std::string resource;
    std::string locator;
    bool head = false;
    bool eyes = false;
    bool mouth = false;
    std::string mapped;
};

inline std::string AttachmentText(const Attachment& item)
{
    const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
    return item.id + " = { Type = \"SkurlAttachment\"; Attachment = { IsReward = false; Name = " + Quoted(item.id) +
           "; Desc = \"\"; Resource = " + Quoted(item.resource) + "; FEResource = \"\"; MappedPath = " +
           Quoted(item.mapped) + "; Locator = " + Quoted(item.locator) + "; CoversHead = " + flag(item.head) +
           "; CoversEyes = " + flag(item.eyes) + "; CoversMouth = " + flag(item.mouth) +
           "; FEScaleMultiplier = 1.0; FEOffset = { x = 0.0; y = 0.0; z = 0.0; } FEToyLocator = \"Heads\"; } }";
}

inline std::string GravestoneText(const std::string& id, const std::string& resource)
{
    return id + " = { Type = \"GraveStone\"; Gravestone = { IsReward = false; Name = " + Quoted(id) +
           "; Desc = \"\"; Resource = " + Quoted(resource) +
           "; FEResource = \"\"; MappedPath = \"\"; FEScaleMultiplier = 1.0; FEOffset = { x = 0.0; y = 0.0; z = 0.0; } } }";
}
} // namespace CatalogueKit
