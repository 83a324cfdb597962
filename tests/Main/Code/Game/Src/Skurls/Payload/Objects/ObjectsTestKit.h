// What the placed-object tests share: the real turn round with the game's payload manager, its
// mine, tank mine, oil barrel and electromagnet rows read from the data set's files with the
// values a test changes written over the shipped ones, then merged with the defaults as the
// loader merges them; the named collision masks the shipped game options give (the barrel's,
// the magnet's, the tank mine's), as the program's game variables carry them; plain bodies to
// stand in for creatures, shells and magnetic things; and a placement as the landscape-object
// set-up describes one.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../MissileTestKit.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "XApp/HuxAppCreate.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Payload/Objects/BarrelPayload.h"
#include "Skurls/Payload/Objects/ElectromagnetPayload.h"
#include "Skurls/Payload/Objects/MinePayload.h"
#include "Skurls/Payload/Objects/SentryGunPayload.h"
#include "Skurls/Payload/Objects/TankMinePayload.h"
#include "Skurls/Payload/Objects/TimeBombPayload.h"

namespace ObjectsTestKit
{
using namespace WholeTurnKit;

// Row name -> key -> the value text written in place of the shipped one.
using Tweaks = std::map<std::string, std::map<std::string, std::string>>;

constexpr const char* kObjectRows[] = {"Mine", "TankMine", "OilBarrel", "Electromagnet", "SentryGun", "UnwantedPresent"};
// On the lower floor, between the target (1620) and its team-mate (1860), well apart from both.
constexpr float kLowerFloorX = 1740.0f;
// A mine's box (14 by 10) centred this far above a floor top rests on it.
constexpr float kRestAbove = 5.0f;

inline std::string ShippedText(const std::string& row)
{
    std::ifstream file(SchemeTestKit::BundleScripts() + "/Scripts/Equip/" + row + ".txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The shipped text with each named key's value replaced; a key the file does not write fails.
inline std::string Tweaked(std::string text, const std::map<std::string, std::string>& keys)
{
    for (const auto& [key, value] : keys)
    {
        const std::string lead = "\n    " + key + " = ";
        const size_t at = text.find(lead);
        EXPECT_NE(at, std::string::npos) << key;
        if (at == std::string::npos)
            continue;
        const size_t from = at + lead.size();
        const size_t end = text.find(';', from);
        text.replace(from, end - from, value);
    }
    return text;
}

// The "CollisionMasks" section of the shipped game options, braces and all; empty when absent.
inline std::string ShippedCollisionMasks()
{
    std::ifstream file(SchemeTestKit::BundleScripts() + "/Scripts/GameOptions.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t at = text.find("CollisionMasks = {");
    if (at == std::string::npos)
        return {};
    int depth = 0;
    for (size_t i = text.find('{', at); i < text.size(); ++i)
    {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
            return text.substr(at, i + 1 - at);
    }
    return {};
}

// The masks' text with the named mask's rectangle made width by height from its top left.
inline std::string Resized(std::string masks, const std::string& name, int width, int height)
{
    const size_t at = masks.find(name + " = { TopLeft = { x = ");
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos)
        return masks;
    int x = 0, y = 0;
    const size_t from = masks.find("x = ", at);
    EXPECT_EQ(std::sscanf(masks.c_str() + from, "x = %d; y = %d;", &x, &y), 2);
    const size_t end = masks.find("} }", from) + 3;
    masks.replace(masks.find("BottomRight", from), end - masks.find("BottomRight", from),
                  "BottomRight = { x = " + std::to_string(x + width) + "; y = " + std::to_string(y + height) + "; } }");
    return masks;
}

// The round's game variables with the shipped named masks added, and the masks built again from
// them: the land's scene builds its masks before the harness sets any variables. Bodies look
// their mask up by id each time, so none holds one of the old masks.
inline void CarryShippedMasks(RealTurnKit::Round& round, const std::string& extraVars = "",
                              const std::string& shippedMasks = ShippedCollisionMasks())
{
    const std::string masks = shippedMasks + " " + extraVars;
    EXPECT_NE(masks.find("CollisionMasks"), std::string::npos) << "the shipped game options name the masks";
    std::string vars = round.vars;
    const size_t end = vars.rfind('}');
    ASSERT_NE(end, std::string::npos);
    vars.insert(end, masks + " ");
    MatchHarness::Harness::SetGameVars(vars.c_str());
    round.scene.masks.Reset();
    round.scene.masks = HuxCreateObjectOf<CollisionMasks>();
    for (int step = 0; step < 4 && round.scene.masks; ++step)
    {
        round.scene.masks->UpdateEveryFrame(0.0f);
        round.scene.masks->UpdateScheduled(0.0f);
    }
    EXPECT_TRUE(round.scene.masks && round.scene.masks->GetBuildState() == CollisionMasks::kState_Ready);
}

struct ObjectRound
{
    explicit ObjectRound(const Tweaks& tweaks = {}, bool threaded = false,
                         const std::vector<RealTurnKit::Placement>& placements = RealTurnKit::DefaultPlacements(),
                         const std::string& extraVars = "")
        : round(placements, threaded)
    {
        // Before the payload manager builds its pools, whose objects read the variables then.
        CarryShippedMasks(round, extraVars);
        Huxmo::GetInstance()->RegisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
        const HuxPtr<HuxScript::Datum> defaults = MissileTestKit::MissileRound::ReadScript("Defaults");
        for (const char* row : kObjectRows)
        {
            const auto found = tweaks.find(row);
            std::string text = ShippedText(row);
            if (found != tweaks.end())
                text = Tweaked(text, found->second);
            HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load(row, text.data(), text.data() + text.size());
            EXPECT_TRUE(datum) << row;
            if (!datum)
                continue;
            MergeEquipDefaults(defaults.Get(), datum.Get());
            const uint32_t index = GetEquipIndex(row);
            SetEquipDefinition(index, datum.Get());
            rows[index] = datum;
        }
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        real = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    ~ObjectRound()
    {
        for (const auto& [index, datum] : rows)
            SetEquipDefinition(index, nullptr);
        Huxmo::GetInstance()->UnregisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
    }
    ObjectRound(const ObjectRound&) = delete;
    ObjectRound& operator=(const ObjectRound&) = delete;

    PayloadMan& payloads() { return *real; }
    template <class T> T* Pooled(uint32_t kind, uint32_t slot = 0)
    {
        return static_cast<T*>(real->GetPooledPayload(kind, slot));
    }
    // A placement at the landscape position, thrown at the velocity, at the round's time.
    static PayloadSpawnDesc Describe(uint32_t kind, XVector2f at, XVector2f velocity = {0.0f, 0.0f})
    {
        PayloadSpawnDesc description(kind, at, -1);
        description.Direction = velocity;
        description.LaunchTime = TaskMan::GetInstance() != nullptr ? TaskMan::GetInstance()->GetGameTime() : 0.0f;
        description.OwnerTeam = 1;
        description.OwnerSkurlId = 110;
        return description;
    }
    template <class T> T* Place(const PayloadSpawnDesc& description)
    {
        return static_cast<T*>(real->CreatePayload(description));
    }
    // A body of the group at the landscape position, free or pinned.
    HuxPtr<PhysicsTestKit::TestCrate> Body(int32_t group, XVector2f at, bool pinned = true)
    {
        return MissileTestKit::PlaceBody(round, group, at, pinned);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            round.Frame();
    }
    // Frames run until the test holds, at most limit; the number run (limit when it never held).
    template <class Test> int FramesUntil(Test test, int limit)
    {
        int n = 0;
        while (n < limit && !test())
        {
            round.Frame();
            ++n;
        }
        return n;
    }
    int explosions() const { return round.explosions->triggered; }

    std::map<uint32_t, HuxPtr<HuxScript::Datum>> rows;
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> real;
};

// A body a test needs to stay just where it was placed, unmoved by gravity and blasts.
inline void Hold(PhysicsEntity* body)
{
    body->SetVelocity({0.0f, 0.0f});
    body->SetPinned(true);
}

inline bool IsAlive(const BasePayload* payload)
{
    return payload != nullptr && payload->GetLifeState() == DestructibleEntity::kLife_Alive;
}
} // namespace ObjectsTestKit
