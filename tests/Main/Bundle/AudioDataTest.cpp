// The shipped audio banks under "Audio/Mobile/": the master pair with the ten category buses and
// the mix snapshots, and one bank per sound group, holding the events the code and the data name
// at the kit paths the event mapping gives them. Each file is the text the code below makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootDataKit.h"
#include "audio/AudioBankFile.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Flow/cIP2_SoundBankTable.h"

namespace
{
const char* const kBuses[] = {
    "bus:/Master",         "bus:/SFX",      "bus:/Music",          "bus:/Ambience",
    "bus:/Speech",         "bus:/Frontend", "bus:/Frontend_Music", "bus:/Frontend_Ambience",
    "bus:/Frontend_Extra", "bus:/Fanfares",
};

// One event as the game names it, with its length (0: a loop) and its bus.
struct NamedEvent
{
    const char* name;
    int32_t lengthMs;
    const char* bus;
};

struct GroupBank
{
    const char* group;
    std::vector<NamedEvent> events;
};

const std::vector<GroupBank>& GroupBanks()
{
    static const std::vector<GroupBank> banks = {
        {"Skurls/Frontend", {}},
        {"Skurls/HUD", {{"FiveSecondsLeft", 1200, "bus:/SFX"}}},
        {"Skurls/Weapons",
         {
             {"Skurls/Weapons/Wind", 0, "bus:/Ambience"},
             {"Skurls/Weapons/Fire", 0, "bus:/SFX"},
             {"Skurls/Weapons/WaterRise", 3000, "bus:/SFX"},
             {"Skurls/Weapons/SkurlWalk", 400, "bus:/SFX"},
             {"Skurls/Weapons/BounceWater", 600, "bus:/SFX"},
             {"Skurls/Weapons/GraveImpact", 700, "bus:/SFX"},
             {"Skurls/Weapons/SinkBubbles", 1500, "bus:/SFX"},
             {"Skurls/Weapons/SkurlDeath", 1200, "bus:/SFX"},
             {"Skurls/Weapons/SkurlFlip", 500, "bus:/SFX"},
             {"Skurls/Weapons/SkurlImpact", 450, "bus:/SFX"},
             {"Skurls/Weapons/SkurlRecover", 800, "bus:/SFX"},
             {"Skurls/Weapons/SkurlSpawn", 900, "bus:/SFX"},
             {"Skurls/Weapons/SkurlSplash", 1000, "bus:/SFX"},
             {"Skurls/Weapons/SkurlsSelectTab", 150, "bus:/SFX"},
             {"Skurls/Weapons/Splash", 1000, "bus:/SFX"},
             {"Skurls/Weapons/SuddenDeathAlert", 2500, "bus:/SFX"},
             {"Skurls/Weapons/TeleporterOut", 1100, "bus:/SFX"},
             {"Skurls/Weapons/BazookaFlight", 0, "bus:/SFX"},
             {"Skurls/Weapons/DynamiteFuse", 0, "bus:/SFX"},
             {"SkurlsNext/Weapons/TestBeep", 250, "bus:/SFX"},
         }},
        {"Skurls/Vehicles", {}},
        {"Skurls/RoundResults", {}},
        {"Skurls/FanFares", {}},
        {"Skurls/Frontend_Speech", {}},
        // A theme's tracks, in the music and ambience groups the theme data names.
        {"Skurls/Music",
         {{"Music/China_InGame", 0, "bus:/Music"},
          {"Music/China_Boss", 0, "bus:/Music"},
          {"Music/China_Frontend", 0, "bus:/Frontend_Music"},
          // The credits roll's own track, which the front-end music folder finds in this bank.
          {"Skurls/Frontend_Music/Qyv", 0, "bus:/Frontend_Music"}}},
        {"Skurls/Ambience",
         {{"Ambience/China_Valley", 0, "bus:/Ambience"},
          {"Ambience/China_River", 0, "bus:/Ambience"},
          // The birds the china scenery's rare animation starts: once, as long as the flight.
          {"Ambience/China_Birds", 2000, "bus:/Ambience"},
          // The front end's ambience, which the china theme names for its menus.
          {"Ambience/China_Frontend", 0, "bus:/Ambience"}}},
        {"Skurls/Themes/SuddenDeath", {{"Skurls/Themes/SuddenDeath/Music/SuddenDeath", 0, "bus:/Music"}}},
        // The default speech bank, both its spoken and its radio group: the cues a creature in a
        // vehicle says around its radio line, and the lines a round asks for first (the turn's
        // start, a jump, the reactions to damage, the deaths and the win).
        {"ClassicMale",
         {{"ClassicMale/RadioStart", 300, "bus:/Speech"},
          {"ClassicMale/RadioEnd", 300, "bus:/Speech"},
          {"ClassicMale/TurnStart", 900, "bus:/Speech"},
          {"ClassicMale/Jump", 400, "bus:/Speech"},
          {"ClassicMale/FireWeapon", 600, "bus:/Speech"},
          {"ClassicMale/DamageInflicted", 800, "bus:/Speech"},
          {"ClassicMale/BigDamage", 1100, "bus:/Speech"},
          {"ClassicMale/FriendlyFire", 1000, "bus:/Speech"},
          {"ClassicMale/Traitor", 900, "bus:/Speech"},
          {"ClassicMale/Mistake", 700, "bus:/Speech"},
          {"ClassicMale/FireDamage", 600, "bus:/Speech"},
          {"ClassicMale/SkurlDeath", 1200, "bus:/Speech"},
          {"ClassicMale/WaterDeath", 1300, "bus:/Speech"},
          {"ClassicMale/Victory", 1500, "bus:/Speech"}}},
    };
    return banks;
}

std::string KitPath(const char* name)
{
    XString path;
    cIP2_RFlowSystem::FormatEventPath(name, path);
    return std::string(static_cast<const char*>(path));
}

std::string BankFile(const char* group)
{
    std::vector<XString> banks;
    cIP2_SoundBankTable::SoundGroupBanks(group, banks);
    return banks.size() == 1 ? std::string(static_cast<const char*>(banks[0])) : std::string();
}

AudioBankContents MasterBank()
{
    AudioBankContents bank;
    for (const char* bus : kBuses)
        bank.buses.push_back(bus);
    bank.masterBus = kBuses[0];
    for (const char* snapshot : {"snapshot:/Building", "snapshot:/Valley"})
    {
        AudioBankEvent event;
        event.path = snapshot;
        event.looping = true;
        bank.events.push_back(event);
    }
    return bank;
}

AudioBankContents GroupBankContents(const GroupBank& group)
{
    AudioBankContents bank;
    for (const NamedEvent& named : group.events)
    {
        AudioBankEvent event;
        event.path = KitPath(named.name);
        event.lengthMs = named.lengthMs;
        event.looping = named.lengthMs == 0;
        event.is3D = true;
        event.bus = named.bus;
        bank.events.push_back(event);
    }
    return bank;
}

std::string Shipped(const std::string& bank)
{
    return "Audio/Mobile/" + bank;
}
} // namespace

TEST(AudioData, TheMasterPairHoldsTheTenBusesAndTheSnapshots)
{
    EXPECT_TRUE(BootData::ShipsAsMade(Shipped("Skurls.bank"), FormatAudioBank(MasterBank())));
    EXPECT_TRUE(BootData::ShipsAsMade(Shipped("Skurls.strings.bank"), FormatAudioBank(AudioBankContents())));

    AudioBankContents read;
    std::string error;
    ASSERT_TRUE(ParseAudioBank(BootData::ReadShipped(Shipped("Skurls.bank")), &read, &error)) << error;
    ASSERT_EQ(read.buses.size(), 10u);
    for (size_t i = 0; i < read.buses.size(); ++i)
        EXPECT_EQ(read.buses[i], kBuses[i]) << i;
    EXPECT_EQ(read.masterBus, "bus:/Master");
}

TEST(AudioData, EveryGroupShipsOneBankWithItsEvents)
{
    for (const GroupBank& group : GroupBanks())
    {
        const std::string file = BankFile(group.group);
        ASSERT_FALSE(file.empty()) << group.group;
        EXPECT_TRUE(BootData::ShipsAsMade(Shipped(file), FormatAudioBank(GroupBankContents(group)))) << file;
        AudioBankContents read;
        std::string error;
        ASSERT_TRUE(ParseAudioBank(BootData::ReadShipped(Shipped(file)), &read, &error)) << file << ": " << error;
        EXPECT_EQ(read.events.size(), group.events.size()) << file;
    }
}

// The loops the sound entities restart from snapshots, and the one-shots that end by length.
TEST(AudioData, WaterWindAndFireLoopWhileOneShotsHaveLengths)
{
    struct Case
    {
        const char* name;
        bool loops;
    };
    const Case cases[] = {
        {"Skurls/Weapons/Wind", true},      {"Skurls/Weapons/Fire", true}, {"Ambience/China_River", true},
        {"Skurls/Weapons/SkurlWalk", false}, {"SkurlsNext/Weapons/TestBeep", false},
        // The bazooka's flight and the dynamite's fuse follow their payloads until stopped.
        {"Skurls/Weapons/BazookaFlight", true}, {"Skurls/Weapons/DynamiteFuse", true},
        {"ClassicMale/TurnStart", false},
        // The china theme's scenery names it for its rare animation, which plays once.
        {"Ambience/China_Birds", false},
    };
    for (const Case& c : cases)
    {
        bool found = false;
        for (const GroupBank& group : GroupBanks())
        {
            AudioBankContents read;
            std::string error;
            ParseAudioBank(BootData::ReadShipped(Shipped(BankFile(group.group))), &read, &error);
            for (const AudioBankEvent& event : read.events)
            {
                if (event.path != KitPath(c.name))
                    continue;
                found = true;
                EXPECT_EQ(event.looping, c.loops) << c.name;
                EXPECT_EQ(event.lengthMs > 0, !c.loops) << c.name;
            }
        }
        EXPECT_TRUE(found) << c.name;
    }
}
