// The explosion record byte by byte: every field where gadgets, payloads and pending entries
// keep it in their snapshot blocks, a fresh record's image, and what a load over a used record
// and a hostile definition leave.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Explosion/ExplosionDesc.h"

namespace
{
HuxPtr<HuxScript::Datum> Keys(const std::string& keys)
{
    const std::string text = "Gadget = { " + keys + " }";
    return HuxScript::Datum::Load("explosion", text.data(), text.data() + text.size());
}

uint32_t Word(const ExplosionDesc& d, size_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const uint8_t*>(&d) + offset, sizeof(word));
    return word;
}

constexpr uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

TEST(ExplosionDescProbeTest, EveryFieldKeepsItsOffset)
{
    struct Field
    {
        const char* name;
        size_t offset;
        size_t expected;
    };
    const Field fields[] = {
        {"idOwner", offsetof(ExplosionDesc, idOwner), 0},
        {"idSerial", offsetof(ExplosionDesc, idSerial), 4},
        {"interest", offsetof(ExplosionDesc, interest), 8},
        {"payloadKind", offsetof(ExplosionDesc, payloadKind), 12},
        {"epicentre", offsetof(ExplosionDesc, epicentre), 16},
        {"pushYOffset", offsetof(ExplosionDesc, pushYOffset), 24},
        {"landGougeRadius", offsetof(ExplosionDesc, landGougeRadius), 28},
        {"direction", offsetof(ExplosionDesc, direction), 32},
        {"shockRangeMin", offsetof(ExplosionDesc, shockRangeMin), 40},
        {"shockRangeMax", offsetof(ExplosionDesc, shockRangeMax), 44},
        {"shockDamageNear", offsetof(ExplosionDesc, shockDamageNear), 48},
        {"shockDamageFar", offsetof(ExplosionDesc, shockDamageFar), 52},
        {"pushRangeMin", offsetof(ExplosionDesc, pushRangeMin), 56},
        {"pushRangeMax", offsetof(ExplosionDesc, pushRangeMax), 60},
        {"pushForceNear", offsetof(ExplosionDesc, pushForceNear), 64},
        {"pushForceFar", offsetof(ExplosionDesc, pushForceFar), 68},
        {"repeatHitTime", offsetof(ExplosionDesc, repeatHitTime), 72},
        {"maxRepeatDamage", offsetof(ExplosionDesc, maxRepeatDamage), 76},
        {"particleHash", offsetof(ExplosionDesc, particleHash), 80},
        {"limitsDamage", offsetof(ExplosionDesc, limitsDamage), 84},
        {"degradesDamage", offsetof(ExplosionDesc, degradesDamage), 85},
        {"setsCurrentTeamDealingDamage", offsetof(ExplosionDesc, setsCurrentTeamDealingDamage), 86},
        {"silent", offsetof(ExplosionDesc, silent), 87},
        {"vehicleDamageMultiplier", offsetof(ExplosionDesc, vehicleDamageMultiplier), 88},
        {"soundName", offsetof(ExplosionDesc, soundName), 92},
        {"simulationIndex", offsetof(ExplosionDesc, simulationIndex), 156},
        {"shakeDuration", offsetof(ExplosionDesc, shakeDuration), 160},
        {"shakeFadeOffDuration", offsetof(ExplosionDesc, shakeFadeOffDuration), 164},
        {"shakeMagnitude", offsetof(ExplosionDesc, shakeMagnitude), 168},
        {"shakeFrequency", offsetof(ExplosionDesc, shakeFrequency), 176},
        {"gibletFrequencyScale", offsetof(ExplosionDesc, gibletFrequencyScale), 184},
        {"rumbleSmall", offsetof(ExplosionDesc, rumbleSmall), 188},
        {"rumbleLarge", offsetof(ExplosionDesc, rumbleLarge), 192},
        {"rumbleDuration", offsetof(ExplosionDesc, rumbleDuration), 196},
        {"rumbleDropoffStart", offsetof(ExplosionDesc, rumbleDropoffStart), 200},
        {"rumbleDropoffEnd", offsetof(ExplosionDesc, rumbleDropoffEnd), 204},
        {"sourceValue", offsetof(ExplosionDesc, sourceValue), 208},
        {"sourceVehicle", offsetof(ExplosionDesc, sourceVehicle), 212},
        {"mustHit", offsetof(ExplosionDesc, mustHit), 216},
        {"resetVelocity", offsetof(ExplosionDesc, resetVelocity), 217},
        {"fallingDamage", offsetof(ExplosionDesc, fallingDamage), 218},
        {"radiusValid", offsetof(ExplosionDesc, radiusValid), 219},
        {"mustHitIndex", offsetof(ExplosionDesc, mustHitIndex), 220},
        {"affectedGroups", offsetof(ExplosionDesc, affectedGroups), 224},
        {"pushSpeedLimit", offsetof(ExplosionDesc, pushSpeedLimit), 228},
        {"attackerTeam", offsetof(ExplosionDesc, attackerTeam), 232},
        {"attackerCreature", offsetof(ExplosionDesc, attackerCreature), 236},
        {"attackerExtra", offsetof(ExplosionDesc, attackerExtra), 240},
        {"radius", offsetof(ExplosionDesc, radius), 244},
        {"reserved", offsetof(ExplosionDesc, reserved), 248},
    };
    for (const Field& field : fields)
        EXPECT_EQ(field.offset, field.expected) << field.name;
}

// The words of a fresh record that are not zero; every other byte is.
struct Word32
{
    size_t offset;
    uint32_t value;
};
constexpr Word32 kDefaultWords[] = {
    {0, 0xFFFFFFFFu},          // no owner
    {8, 9},                    // interest High
    {36, Bits(-1.0f)},         // direction (0, -1)
    {72, Bits(-1.0f)},         // no repeat-hit timer
    {88, Bits(1.0f)},          // vehicle multiplier
    {156, 0xFFFFFFFFu},        // the real world
    {184, Bits(1.0f)},         // giblet scale
    {208, 0xFFFFFFFFu},        // no source
    {212, 0xFFFFFFFFu},        // no vehicle
    {220, 0xFFFFFFFFu},        // no must-hit entity
    {224, 0xFFFFFFFFu},        // every group
    {232, 0xFFFFFFFFu},        // attacker team
    {236, 0xFFFFFFFFu},        // attacker creature
    {240, 0xFFFFFFFFu},        // attacker extra
};

uint32_t DefaultWord(size_t offset)
{
    for (const Word32& word : kDefaultWords)
        if (word.offset == offset)
            return word.value;
    return 0;
}

TEST(ExplosionDescProbeTest, AFreshRecordIsTheTabledDefaultsAndZeroElsewhere)
{
    const ExplosionDesc d;
    for (size_t offset = 0; offset < sizeof(ExplosionDesc); offset += 4)
        EXPECT_EQ(Word(d, offset), DefaultWord(offset)) << "offset " << offset;
}

// A load starts from the defaults whatever the record held: a used one (an id drawn, a payload
// kind, marks set, dirt in the reserved bytes) loads to the same bytes as a fresh one.
TEST(ExplosionDescProbeTest, ALoadOverAUsedRecordLeavesNothingOfIt)
{
    const auto keys = Keys("ShockRangeMax = 30; PushRangeMax = 10; ShockDamageMax = 25;");
    ExplosionDesc fresh;
    fresh.Load(keys.Get(), {5.0f, 6.0f});
    ExplosionDesc used;
    std::memset(static_cast<void*>(&used), 0xAB, sizeof(used));
    used.Load(keys.Get(), {5.0f, 6.0f});
    EXPECT_EQ(std::memcmp(&fresh, &used, sizeof(used)), 0);
    // What an empty definition differs in from the defaults: the read keys are 0 when missing.
    ExplosionDesc empty;
    empty.Load(Keys("").Get(), {0.0f, 0.0f});
    EXPECT_EQ(empty.repeatHitTime, 0.0f);
    EXPECT_EQ(empty.vehicleDamageMultiplier, 0.0f);
    EXPECT_EQ(empty.gibletFrequencyScale, 0.0f);
    EXPECT_TRUE(empty.radiusValid);
    EXPECT_EQ(empty.idOwner, 0xFFFFFFFFu);
    EXPECT_EQ(empty.sourceValue, -1);
    EXPECT_EQ(empty.simulationIndex, -1);
}

// Keys of the wrong kind or out of every range: the record still loads, each such key as missing
// or its value held, the sound name terminated, the interest a level.
TEST(ExplosionDescProbeTest, AHostileDefinitionStillLoadsABoundedRecord)
{
    const std::string longName(300, 'q');
    const char* cases[] = {
        "ShockRangeMax = \"far\"; LimitDamage = 7; ExplosionInterest = \"NoSuchLevel\";",
        "?Rumble_Small = -5; ?Rumble_Large = 1e20; ?RumbleDuration = \"long\";",
        "ExplosionSoundName = 12; ExplosionParticleName = { Inner = 1; };",
        "ShockRangeMin = 1e39; ShockRangeMax = -1e39; PushRangeMax = 3.4e38;",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        ExplosionDesc d;
        d.Load(Keys(text).Get(), {1.0f, 2.0f});
        EXPECT_LE(std::strlen(d.soundName), 63u);
        EXPECT_GE(d.interest, 0);
        EXPECT_LE(d.interest, 12);
        EXPECT_TRUE(d.radiusValid);
    }
    ExplosionDesc named;
    named.Load(Keys("ExplosionSoundName = \"" + longName + "\";").Get(), {0.0f, 0.0f});
    EXPECT_EQ(std::string(named.soundName), longName.substr(0, 63));
    EXPECT_EQ(named.soundName[63], '\0');
}

// The name hash on the bytes above 127: unsigned, so the same on every machine.
TEST(ExplosionDescProbeTest, TheHashTakesHighBytesUnsigned)
{
    const char name[] = {'\xC3', '\xA9', '\0'};
    uint32_t h = 5381;
    h = (h * 33u) ^ 0xC3u;
    h = (h * 33u) ^ 0xA9u;
    EXPECT_EQ(ExplosionDesc::HashName(name), h);
    EXPECT_EQ(ExplosionDesc::HashName(nullptr), 0u);
    EXPECT_EQ(ExplosionDesc::HashName(""), 0u);
}
} // namespace
