// What the rocket, battery and target tests share: the real turn round with the data set's rows
// of the three (and the rocket fire its burst scatters), a row's shipped text with chosen values
// written over, plain bodies standing in for creatures, and the effects and pads the program
// would drive, recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/ObjectsTestKit.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Payload/DodgyPhoneBatteryPayload.h"
#include "Skurls/Payload/TargetPayload.h"
#include "Skurls/Payload/W1RocketPayload.h"
#include "Skurls/Render/EffectsMan.h"

namespace DelayedShockTargetKit
{
using MissileTestKit::MissileRound;

// The shipped row's inside (between its outer braces), the keys given written over; a nested
// key is named with its own indent beyond the row's ("    Shock1").
inline std::string RowInside(const std::string& row, const std::map<std::string, std::string>& keys = {})
{
    const std::string text = ObjectsTestKit::Tweaked(ObjectsTestKit::ShippedText(row), keys);
    const size_t open = text.find('{', text.find(row + " = {"));
    const size_t close = text.rfind('}');
    return text.substr(open + 1, close - open - 1);
}

// The round with the data set's rows; the battery's and the target's texts as given.
inline std::unique_ptr<MissileRound> MakeRound(const std::map<std::string, std::string>& battery = {},
                                               bool threaded = false)
{
    return std::make_unique<MissileRound>(MissileRound::Definitions{{"DodgyPhoneBattery", RowInside("DodgyPhoneBattery", battery)}},
                                          threaded, true, std::vector<std::string>{"W1Rocket", "W1RocketFire", "Target"});
}

// The one-shot effects spawned, by name, with pass and the colour's sum.
struct SeenEffects : EffectsMan
{
    SeenEffects() : EffectsMan(GetStaticClass()) {}
    void DoSpawnTransientEffect3D(const char* name, int32_t pass, const XVector3f& at, const float colour[4]) override
    {
        spawned.push_back({name, pass, at.x, at.y, colour[0], colour[1], colour[2], colour[3]});
    }
    struct Spawn
    {
        std::string name;
        int32_t pass;
        float x, y, r, g, b, a;
    };
    size_t Count(const std::string& name) const
    {
        size_t n = 0;
        for (const Spawn& s : spawned)
            n += s.name == name ? 1 : 0;
        return n;
    }
    std::vector<Spawn> spawned;
};

struct SeenPads : PadInteractionMan
{
    int32_t PlayRumble(const XVector2f& at, uint8_t small, uint8_t large, int32_t owner, float duration, float start,
                       float end) override
    {
        ++rumbles;
        return PadInteractionMan::PlayRumble(at, small, large, owner, duration, start, end);
    }
    int rumbles = 0;
};

using ObjectsTestKit::Hold;
using ObjectsTestKit::IsAlive;
} // namespace DelayedShockTargetKit
