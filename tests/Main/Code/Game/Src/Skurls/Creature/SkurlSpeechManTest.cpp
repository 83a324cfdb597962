// Creature speech as the round makes it (by class id), heard from the lines the sound manager
// is given (the sound kit's record): who speaks which kind with which flag for each event and
// state, the repeat limits, and the manager's snapshot block.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Snapshot/Snapshot.h"

namespace
{
using namespace CreatureTesting;
using MatchHarness::Harness;
using MatchHarness::HarnessOptions;
using Lines = std::vector<std::string>;

// Runs the creature speech manager against test creatures in a match harness and compares what
// reaches the sound manager as text lines of the form "speaker kind flag". Teams builds the
// alliances, a tracker and a speech manager, and Add fills the tracker. Turn then writes the
// current creature and attacker into the turn stats and begins the speech turn. After that a test
// fires events at the manager and reads the lines with SpeechLines::Take, which also empties the
// record, so each check sees what was said since the last one. Who speaks depends on the
// creatures' distances, teams and health and on the limits the manager carries through a turn.
class SkurlSpeechManTest : public ::testing::Test
{
protected:
    SkurlSpeechManTest() : harness(Plain()) {}
    void SetUp() override { Teams({0, 1, 2}); }
    // The match's teams (team t in alliance allianceOf[t]) and its managers made afresh.
    void Teams(const std::vector<uint32_t>& allianceOf)
    {
        // SetUp has already run this once when a test calls it again with other alliances, so the
        // old speech manager and tracker leave the tree before new ones are attached. Otherwise
        // two of each would hang under the same root.
        BuildTeams(allianceOf);
        if (speech)
            TaskMan::DetachChild(harness.root.Get(), speech.Get());
        if (tracker)
            TaskMan::DetachChild(harness.root.Get(), tracker.Get());
        // The turn stats are made once and kept through a rebuild; Turn overwrites the fields the
        // tests depend on.
        if (!turn)
            turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        tracker = harness.Attach<SkurlTracker>(CLSID_SkurlTracker);
        speech = harness.Attach<SkurlSpeechMan>(CLSID_SkurlSpeechMan);
        ASSERT_TRUE(speech);
        // Ids come from the size of this list, so emptying it makes the next creature number 0
        // again, in step with the new, empty tracker.
        creatures.clear();
    }
    void TearDown() override { ClearTeams(); }
    TestCreature* Add(int32_t team, XVector2f at)
    {
        // The id is the list's size before the push, and the tracker is filled in the same order.
        // One number therefore serves as list index, creature id, tracker slot and the speaker in
        // the expected lines.
        creatures.push_back(HuxPtr<TestCreature>(new TestCreature(int32_t(creatures.size()), team, at)));
        tracker->Add(creatures.back().Get());
        return creatures.back().Get();
    }
    // The turn of the creature (the attacker too), begun.
    void Turn(int32_t creature)
    {
        // The team is read from the creature, so the current team and the attacker's team cannot
        // disagree with the creature named.
        const int32_t team = creatures[size_t(creature)]->GetTeamIndex();
        turn->SetCurrentTeam(team);
        turn->SetCurrentSkurl(creature);
        turn->SetAttacker(team, creature);
        // Comes after the stats are set, so that the speech turn begins with the new creature
        // already current. The Take that follows drops whatever was said up to here, leaving a
        // test with its own lines.
        speech->BeginTurn();
        SpeechLines::Take();
    }
    // Three creatures of team 0 (0, 1 near each other, 2 far), one of team 1 (3), one of
    // team 2 (4), far apart.
    void Standard()
    {
        // Seen from creature 0, the nearest team mate is 1 at 400 and the nearest enemy is 3 at
        // 1000, with 4 at 3000. Seen from creature 3, the nearest enemy is 1 at 600, ahead of 0
        // and 2 at 1000 each. The expected speakers in the tests below follow from these
        // distances.
        Add(0, {0.0f, 0.0f});
        Add(0, {400.0f, 0.0f});
        Add(0, {2000.0f, 0.0f});
        Add(1, {1000.0f, 0.0f});
        Add(2, {-3000.0f, 0.0f});
    }

    // Members are destroyed in reverse order, so the creatures and managers are let go while the
    // harness still stands. Keep it first.
    Harness harness;
    SpeechLines lines;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<SkurlTracker> tracker;
    HuxPtr<SkurlSpeechMan> speech;
    std::vector<HuxPtr<TestCreature>> creatures;
};

TEST_F(SkurlSpeechManTest, DamageCommentsBySideAndAmountOncePerQuiescence)
{
    Standard();
    struct Row
    {
        const char* what;
        int32_t victim;
        int32_t amount;
        Lines said;
    };
    // Each pair of rows sits on both sides of a limit: a hit on the own alliance turns from
    // Traitor to FriendlyFire between 50 and 51. An enemy comments on its own hit up to 75, and
    // from 76 the victim's nearest enemy speaks instead, which for creature 3 is creature 1.
    for (const Row& row :
         {Row{"own alliance 50", 1, 50, {"1 Traitor 0"}}, Row{"own alliance 51", 1, 51, {"1 FriendlyFire 0"}},
          Row{"enemy 75", 3, 75, {"3 DamageInflicted 0"}},
          Row{"enemy 76: its nearest enemy", 3, 76, {"1 BigDamage 0"}}, Row{"nothing below 1", 3, 0, {}}})
    {
        // A new turn for each row opens the damage comment again; without it the rows after the
        // first would stay silent.
        Turn(0);
        speech->OnDamage(row.victim, row.amount);
        EXPECT_EQ(SpeechLines::Take(), row.said) << row.what;
        // The first hit has used up the comment, so this one is silent. In the last row the first
        // hit was 0 and said nothing, so the comment is still open and creature 3 speaks here.
        speech->OnDamage(3, 30);
        EXPECT_EQ(SpeechLines::Take(), row.amount < 1 ? Lines{"3 DamageInflicted 0"} : Lines{})
            << row.what << ": a second hit before quiescence";
        // Quiescence opens the comment again within the same turn.
        speech->BeginQuiescence();
        speech->OnDamage(4, 30);
        EXPECT_EQ(SpeechLines::Take(), Lines{"4 DamageInflicted 0"}) << row.what << ": after quiescence";
    }
}

TEST_F(SkurlSpeechManTest, HurtingOneselfIsAMistakeAndLeavesCommentsOpen)
{
    Standard();
    Turn(0);
    // Creature 0 is the attacker and hits itself. Its Mistake line does not use up the damage
    // comment, so the hit on creature 3 right after is still heard.
    speech->OnDamage(0, 20);
    speech->OnDamage(3, 20);
    EXPECT_EQ(SpeechLines::Take(), (Lines{"0 Mistake 1", "3 DamageInflicted 0"}));
}

TEST_F(SkurlSpeechManTest, FirstBloodOnceAMatchAndTheMissLineOnceATurn)
{
    Standard();
    // The second argument is the line for an attack that does no damage. The line's name also
    // decides the speaker: BazookaMiss goes to a team mate, WeaponMissed further down to the
    // nearest enemy.
    speech->SetWeaponLines(nullptr, "BazookaMiss");
    Turn(0);
    speech->OnAttackResolved();
    speech->OnAttackResolved();
    EXPECT_EQ(SpeechLines::Take(), Lines{"1 BazookaMiss 1"}) << "the team mate, once";

    speech->SetWeaponLines(nullptr, "WeaponMissed");
    Turn(0);
    speech->OnAttackResolved();
    EXPECT_EQ(SpeechLines::Take(), Lines{"3 WeaponMissed 1"}) << "the nearest enemy";

    // An unknown name does not leave the earlier WeaponMissed in place; the resolved attack then
    // has nothing to say.
    speech->SetWeaponLines(nullptr, "NoSuchLine");
    Turn(0);
    speech->OnAttackResolved();
    EXPECT_EQ(SpeechLines::Take(), Lines{}) << "an unknown line clears the miss line";

    Turn(0);
    speech->OnDamage(3, 10);
    // Drops the damage comment of the hit, so that the next check sees the line of the resolved
    // attack alone.
    SpeechLines::Take();
    speech->OnAttackResolved();
    EXPECT_EQ(SpeechLines::Take(), Lines{"0 FirstBlood 1"});
    Turn(3);
    // Marks the turn as one with damage without naming a victim or an amount, so no damage comment
    // is made. First blood went to creature 0 in the turn before, and a new turn does not bring it
    // back.
    speech->MarkDamage();
    speech->OnAttackResolved();
    EXPECT_EQ(SpeechLines::Take(), Lines{}) << "first blood is said once a match";
}

TEST_F(SkurlSpeechManTest, SwapsFromTheThirdAndFiringCountsAgain)
{
    Standard();
    Turn(0);
    // Two swaps stay silent; the third and the fourth each say the line.
    speech->OnWeaponSwap();
    speech->OnWeaponSwap();
    EXPECT_EQ(SpeechLines::Take(), Lines{});
    speech->OnWeaponSwap();
    speech->OnWeaponSwap();
    EXPECT_EQ(SpeechLines::Take(), (Lines{"0 WeaponSwap 1", "0 WeaponSwap 1"}));
    speech->SetWeaponLines("HighDamageWeaponA", nullptr);
    // Firing sets the swap count back. The two swaps that follow are the first and second of a new
    // count and stay silent, where as fifth and sixth they would both have spoken.
    speech->OnGadgetFired();
    speech->OnWeaponSwap();
    speech->OnWeaponSwap();
    EXPECT_EQ(SpeechLines::Take(), Lines{"0 HighDamageWeaponA 1"});
}

TEST_F(SkurlSpeechManTest, DominationWhenEveryOtherTeamTrailsByMoreThanTwo)
{
    struct Row
    {
        std::vector<int32_t> living;
        int32_t health;
        const char* said;
    };
    // With 4, 1 and 1 living, team 0 leads both others by 3 and dominates. With 4, 2 and 1 the
    // lead over team 1 is 2, which is not enough, so the turn start line is said, or LowHealth at
    // a health of 9. A team with no rival does not dominate either.
    for (const Row& row : {Row{{4, 1, 1}, 100, "0 Domination 1"}, Row{{4, 2, 1}, 100, "0 TurnStart 1"},
                           Row{{4, 2, 1}, 9, "0 LowHealth 1"}, Row{{4}, 100, "0 TurnStart 1"}})
    {
        std::vector<uint32_t> alliances;
        for (size_t t = 0; t < row.living.size(); ++t)
            alliances.push_back(uint32_t(t));
        // Each team gets an alliance of its own, and the rebuild empties the tracker so that the
        // counts of the row before do not carry over.
        Teams(alliances);
        for (size_t t = 0; t < row.living.size(); ++t)
            for (int32_t m = 0; m < row.living[t]; ++m)
                Add(int32_t(t), {float(t) * 1000.0f + float(m) * 10.0f, 0.0f});
        // A dead creature of team 1 counts for nothing.
        Add(1, {5000.0f, 0.0f})->Kill();
        // Were the dead creature counted, team 1 would have 2 in the first row, the lead would
        // shrink to 2 and Domination would not be said.
        Turn(0);
        speech->OnTurnStart(row.health);
        EXPECT_EQ(SpeechLines::Take(), Lines{row.said}) << row.living.size() << " teams, " << row.living[0];
    }
}

TEST_F(SkurlSpeechManTest, ProximityOnceAndTheSameSpeakerAgainOnlyAfterThreeHundredSeconds)
{
    Standard();
    // Moved before the turn begins, so it counts as already close and gets no line for being near.
    creatures[1]->at = {50.0f, 0.0f};
    Turn(0);
    speech->Update(1.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{}) << "a team mate already close at the turn's start";

    // Creature 3 comes within 60 of the current creature. The two updates give one line, since
    // staying close is not a new approach.
    creatures[3]->at = {60.0f, 0.0f};
    speech->Update(2.0f);
    speech->Update(3.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{"3 EnemyProximity 1"});
    creatures[4]->at = {0.0f, 30.0f};
    // At 30 creature 4 is nearer than creature 3 at 60, so it becomes the speaker, and its health
    // of 9 turns the line into Mercy.
    creatures[4]->SetHealth(9);
    speech->Update(4.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{"4 Mercy 1"});
    creatures[4]->at = {-3000.0f, 0.0f};
    speech->Update(5.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{}) << "creature 3 again, inside its 300 s";
    creatures[4]->at = {0.0f, 30.0f};
    // Creature 4 comes and goes again so that creature 3 becomes the nearest anew at 302. Creature
    // 4 itself is silent here, 2 s after its last line.
    speech->Update(6.0f);
    creatures[4]->at = {-3000.0f, 0.0f};
    // Creature 3 last spoke at 2, so 302 is exactly 300 s later and already enough.
    speech->Update(302.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{"3 EnemyProximity 1"}) << "300 s after its last line";

    creatures[3]->at = {0.0f, -90.0f};
    creatures[4]->at = {0.0f, 30.0f};
    speech->Update(700.0f);
    speech->EndTurn();
    creatures[4]->at = {-3000.0f, 0.0f};
    // Creature 3 is now the nearest at 90 and its 300 s are long over, so the ended turn is what
    // keeps it silent.
    speech->Update(1400.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{"4 Mercy 1"}) << "nothing after the turn's end";

    Turn(0);
    creatures[3]->at = {1000.0f, 0.0f};
    creatures[1]->at = {400.0f, 0.0f};
    // An update with nobody near, so that creature 1 at 99 afterwards is a new approach and its
    // silence comes from the damage dealt.
    speech->Update(1500.0f);
    creatures[1]->at = {0.0f, 99.0f};
    turn->SetAttackMade(true);
    turn->SetDamageDealt(true);
    speech->Update(1501.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{}) << "no proximity lines once damage was dealt";
}

TEST_F(SkurlSpeechManTest, SpeakersOutsideTheTableAndOddKindsSayNothing)
{
    Standard();
    Turn(0);
    creatures[3]->state = kSkurlState_Drowning;
    // Kind 22 is a real line, the one the snapshot test finds for BazookaMiss, so here it is the
    // drowning that silences it. Kind 23, tried next, is still let through.
    for (int32_t kind : {0, 14, 22, 68, 1000, -1})
        speech->Say(3, kind, 1);
    speech->Say(3, 23, 1);
    EXPECT_EQ(SpeechLines::Take(), Lines{"3 WaterDeath 1"}) << "a drowning speaker, kind 68 and past";

    // Every enemy gone: the lines meant for the nearest enemy go nowhere.
    creatures[3]->Kill();
    creatures[4]->Kill();
    speech->OnSkip(0);
    speech->OnHomingWeapon(0);
    speech->SetWeaponLines(nullptr, "WeaponMissed");
    speech->OnAttackResolved();
    // A hit on a team mate is commented on by the victim, so this one line is heard although no
    // enemy is left to speak.
    speech->OnDamage(1, 1);
    speech->OnSkip(-1);
    for (int32_t speaker : {-1, 16, 5000})
        speech->Say(speaker, 0, 0);
    // The tracker has slots 0 to 15, so 16 is the first index past the per-creature data.
    speech->OnThrownIntoAir(16);
    EXPECT_EQ(SpeechLines::Take(), Lines{"1 Traitor 0"});

    // Without a current creature even the victory of team 0 goes unsaid, though its creatures are
    // alive.
    turn->SetCurrentSkurl(-1);
    speech->OnNewWeaponAvailable();
    speech->OnVictory(0);
    speech->OnTeamRemoved(1);
    speech->Update(2.0f);
    EXPECT_EQ(SpeechLines::Take(), Lines{}) << "no current creature";
}

TEST_F(SkurlSpeechManTest, EventTableSpeakersKindsAndFlags)
{
    Standard();
    Turn(0);
    struct Row
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // manager as their argument.
        void (*event)(SkurlSpeechMan&);
        Lines said;
    };
    // The rows share one manager and one turn, so their order matters and limits carry over, such
    // as the one that allows creature 2 a single ThrownIntoAir. Many rows also hold a call that
    // must stay silent: a crate type without a line, a team 3 that does not exist, or a victim on
    // the attacker's own side.
    const Row rows[] = {
        {"jump", [](SkurlSpeechMan& s) { s.OnJump(2); }, {"2 Jump 0"}},
        {"thrown twice",
         [](SkurlSpeechMan& s) { s.OnThrownIntoAir(2), s.OnThrownIntoAir(2); },
         {"2 ThrownIntoAir 1"}},
        {"bounce", [](SkurlSpeechMan& s) { s.OnBounce(3); }, {"3 SkurlBounce 1"}},
        {"be hit", [](SkurlSpeechMan& s) { s.OnBeHit(3); }, {"3 FireDamage 0"}},
        {"crates",
         [](SkurlSpeechMan& s) { s.OnCrate(1, 2), s.OnCrate(1, 3), s.OnCrate(1, 6); },
         {"1 Crate 1", "1 HealthCrate 1"}},
        {"crate spawns",
         [](SkurlSpeechMan& s)
         { s.OnCrateSpawned(3), s.OnCrateSpawned(4), s.OnCrateSpawned(5), s.OnCrateSpawned(0); },
         {"0 WeaponDrop 1", "0 CraftCrateSpawns 1", "0 VehicleCrateSpawns 1"}},
        {"skip", [](SkurlSpeechMan& s) { s.OnSkip(1); }, {"3 Skip 1"}},
        {"clock",
         [](SkurlSpeechMan& s) { s.OnShortOnTime(), s.OnNoAction(), s.OnFiveSecondsLeft(); },
         {"0 ShortOnTime 1", "0 NoAction 1", "0 FiveSecondsLeft 1"}},
        {"vehicles",
         [](SkurlSpeechMan& s)
         {
             // The flag picks the line: true gives the change of ownership, false the plain entry.
             s.OnEnterVehicle(1, true), s.OnEnterVehicle(1, false), s.OnEnterStaticGun(1, true),
                 s.OnEnterStaticGun(1, false);
         },
         {"1 OwnershipChangedOnVehicle 1", "1 EnterVehicle 1", "1 OwnershipChangedOnVehicle 1",
          "1 EnterStaticGun 1"}},
        {"hit by the attackers' own side",
         [](SkurlSpeechMan& s) { s.OnHitByVehicleWeapon(1), s.OnHitByStaticWeapon(3); },
         {"3 SkurlHitByStaticWeapon 1"}},
        {"occupied destroyed",
         [](SkurlSpeechMan& s) { s.OnOccupiedVehicleDestroyed(4), s.OnOccupiedStaticGunDestroyed(0); },
         {"4 OccupiedVehicleDestroyed 1"}},
        {"killed",
         [](SkurlSpeechMan& s) { s.OnKilledByVehicleWeapon(3), s.OnKilledByStaticWeapon(4); },
         {"3 SkurlKilledByVehicleWeapon 1", "4 SkurlKilledByStaticWeapon 1"}},
        {"team removed",
         [](SkurlSpeechMan& s) { s.OnTeamRemoved(1), s.OnTeamRemoved(0), s.OnTeamRemoved(3); },
         {"3 SkurlDeath 1", "0 SkurlDeath 1"}},
        {"victory",
         [](SkurlSpeechMan& s) { s.OnVictory(2), s.OnVictory(0), s.OnVictory(3); },
         {"4 Victory 1", "0 Victory 1"}},
        {"near",
         [](SkurlSpeechMan& s)
         {
             // Creature 3 stands 10 away from the point, inside a range of 20 but outside 5. In
             // the third call creature 0, whose turn it is, lies 10 away within a range of 50 and
             // still says nothing.
             s.SayNear({990.0f, 0.0f}, "GrenadeLanded", 20.0f),
                 s.SayNear({990.0f, 0.0f}, "GrenadeLanded", 5.0f),
                 s.SayNear({10.0f, 0.0f}, "GrenadeLanded", 50.0f);
         },
         {"3 GrenadeLanded 1"}},
        {"crafting",
         [](SkurlSpeechMan& s)
         { s.OnCraftingInitiated(0), s.OnCraftingInitiated(2), s.OnCraftedWeaponFired(); },
         {"0 CraftingInitiated 1", "4 CraftingInitiated 1", "0 CraftedWeaponFired 1"}},
        {"building, no building manager",
         [](SkurlSpeechMan& s) { s.OnEnterBuilding(1, 3); },
         {"1 SkurlEntersBuilding 1"}},
        {"poser's line", [](SkurlSpeechMan& s) { s.Say(2, 63, 0); }, {"2 Cough 0"}},
    };
    for (const Row& row : rows)
    {
        row.event(*speech);
        EXPECT_EQ(SpeechLines::Take(), row.said) << row.what;
    }
    // The rows above have recorded banks too. Cleared here, the list shows just the one used for
    // creature 3, which is in team 1.
    SpeechLines::Banks().clear();
    speech->OnJump(3);
    EXPECT_EQ(SpeechLines::Take(), Lines{"3 Jump 0"});
    EXPECT_EQ(SpeechLines::Banks(), std::vector<std::string>{"Bank1"}) << "the speaker's team's bank";
}

TEST_F(SkurlSpeechManTest, ReactionsAskTheCreaturesPosersToAct)
{
    Standard();
    // Started as the program starts a creature, so each has its poser.
    creatures[1]->Initialise();
    creatures[3]->Initialise();
    ASSERT_NE(tracker->GetPoser(1), nullptr);
    ASSERT_EQ(tracker->GetPoser(1), creatures[1]->GetPoser());
    Turn(0);
    speech->OnDamage(1, 20);
    EXPECT_EQ(tracker->GetPoser(1)->GetBlock().requestedActing, SkurlSpeechMan::kActing_Hurt);
    // A new turn, because the hit above counts as damage in the old one and the gloating belongs
    // to an attack that did none.
    Turn(0);
    speech->OnAttackResolved();
    EXPECT_EQ(tracker->GetPoser(3)->GetBlock().requestedActing, SkurlSpeechMan::kActing_Gloat)
        << "the nearest enemy after a turn without damage";
}

TEST_F(SkurlSpeechManTest, TheTurnLogicsNoticesDriveIt)
{
    Standard();
    // The stats are written directly instead of through Turn, which would call BeginTurn itself.
    // The hot seat notice has to be what enables speech.
    turn->SetCurrentTeam(0);
    turn->SetCurrentSkurl(0);
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_SpeechHotSeat, 0);
    EXPECT_EQ(speech->GetBlock().enabled, 1);
    services.Say("NoAction");
    services.Say("ShortOnTime");
    services.Say("FiveSecondsLeft");
    // The creature lines are not open to this route: Jump is passed by name like the other three
    // but nothing is said.
    services.Say("Jump");
    EXPECT_EQ(SpeechLines::Take(), (Lines{"0 NoAction 1", "0 ShortOnTime 1", "0 FiveSecondsLeft 1"}));
    speech->OnDamage(3, 10);
    // Has the same effect as OnAttackResolved: the damage just done brings out first blood.
    services.Tell(TurnServices::kNotice_SpeechDamageReactions, 0);
    EXPECT_EQ(SpeechLines::Take(), (Lines{"3 DamageInflicted 0", "0 FirstBlood 1"}));
    services.Tell(TurnServices::kNotice_SpeechMayPlayAgain, 0);
    EXPECT_EQ(speech->GetBlock().damageCommentDone, 0);
    services.Tell(TurnServices::kNotice_SpeechTurnEnds, 0);
    EXPECT_EQ(speech->GetBlock().enabled, 0);
}

TEST_F(SkurlSpeechManTest, TheBlockLiesAtItsOffsetsAndComesBack)
{
    Standard();
    // Placed near before the turn begins, so the block records creature 3 as close at the start.
    creatures[3]->at = {50.0f, 0.0f};
    Turn(0);
    speech->Update(0.0f);
    speech->Update(7.5f);
    speech->OnThrownIntoAir(2);
    speech->SetWeaponLines("Grenade", "BazookaMiss");
    speech->OnWeaponSwap();
    speech->OnDamage(3, 5);
    HuxPtr<BaseManager> plain = MatchHarness::Harness::Make<BaseManager>(CLSID_BaseManager);
    const uint32_t size = speech->GetSnapshotSize(0);
    // The manager adds 108 bytes to what its base class saves, and its own block comes first, so
    // the offsets below count from 0.
    ASSERT_EQ(size, plain->GetSnapshotSize(0) + 108);
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(speech->SaveSnapshot(bytes.data()), size);
    // Compared as bits, so a negative zero would not pass for zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(ReadAt<float>(bytes, 0)), 0u);
    // The numbers of the two weapon lines, 28 for Grenade and 22 for BazookaMiss. The names
    // themselves are not in the block.
    EXPECT_EQ(ReadAt<int32_t>(bytes, 64), 28);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 68), 22);
    EXPECT_EQ(bytes[72], 0);
    EXPECT_EQ(bytes[73], 1);
    EXPECT_EQ(bytes[75], 1);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 76), 1);
    EXPECT_EQ(bytes[80], 1);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 84), 3) << "close at the turn's start";
    EXPECT_EQ(ReadAt<int32_t>(bytes, 88), -1);
    // One byte per creature from offset 92, here that of creature 2, which was thrown into the
    // air. Up to the end at 108 this leaves room for 16 creatures.
    EXPECT_EQ(bytes[92 + 2], 1);
    // Offset 107 is the last byte of the block and must still be named as this manager's.
    EXPECT_STREQ(speech->GetSnapshotFieldName(107), "SkurlSpeechMan");
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(bytes.data(), 108));
    // The text is a space, eight hex digits and a space, 10 characters in all, and its checksum
    // covers the 108 own bytes without the base's part.
    EXPECT_EQ(std::string(static_cast<const char*>(speech->DescribeSnapshot())).substr(0, 10), text);

    // A second manager that has heard no events, so whatever matches after the load came out of
    // the bytes.
    HuxPtr<SkurlSpeechMan> other = MatchHarness::Harness::Make<SkurlSpeechMan>(CLSID_SkurlSpeechMan);
    other->Initialise();
    ASSERT_EQ(other->LoadSnapshot(bytes.data()), size);
    EXPECT_EQ(other->GetSnapshotChecksum(), speech->GetSnapshotChecksum());
    EXPECT_EQ(other->GetBlock().missLine, 22);
}
} // namespace
