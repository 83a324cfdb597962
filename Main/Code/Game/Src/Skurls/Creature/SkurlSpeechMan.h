// SkurlSpeechMan: which creature says which speech line when something happens in a match
// (jumps, hits, deaths, misses, crates, the turn clock, vehicles, buildings, crafting,
// victory). The speaker is often not the creature the event happened to but the nearest enemy
// or team mate (the creature tracker finds them); repeats are limited (once a turn, once a
// match, 300 s between a speaker's proximity lines, swaps from the third); nothing is said
// inside a computer player's simulation. The round makes it by class id with its managers;
// while it exists it is published. Speakers are creature indices; one outside 0..15 says
// nothing.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlSpeechMan;

class SkurlTracker;

class SkurlSpeechMan : public BaseManager, public PublishedInstance<SkurlSpeechMan>
{
public:
    static constexpr uint32_t kSpeakers = 16;
    // Seconds before a speaker says another proximity line.
    static constexpr float kProximityCooldown = 300.0f;
    // Proximity lines and the turn start's silence reach this far (squared).
    static constexpr float kProximityRangeSquared = 10000.0f;

    // The speech kinds the manager chooses itself (SpeechEvents names every kind).
    enum Kind : int32_t
    {
        kJump = 0,
        kThrownIntoAir = 1,
        kSkurlBounce = 2,
        kWeaponSwap = 7,
        kDamageInflicted = 8,
        kTraitor = 9,
        kMistake = 10,
        kFireDamage = 11,
        kBigDamage = 12,
        kFriendlyFire = 13,
        kSkurlDeath = 14,
        kCrate = 15,
        kHealthCrate = 16,
        kCraftCrateSpawns = 17,
        kVehicleCrateSpawns = 18,
        kSkip = 19,
        kBazookaMiss = 22,
        kWaterDeath = 23,
        kShortOnTime = 24,
        kNoAction = 25,
        kFiveSecondsLeft = 26,
        kTurnStart = 27,
        kEnemyProximity = 34,
        kMercy = 35,
        kFriendly = 36,
        kNeedHelp = 37,
        kLowHealth = 38,
        kDomination = 39,
        kWeaponDrop = 40,
        kFirstBlood = 41,
        kWeaponAvailable = 42,
        kVictory = 43,
        kHomingWeapon = 45,
        kEnterVehicle = 48,
        kEnterStaticGun = 49,
        kHitByVehicleWeapon = 50,
        kHitByStaticWeapon = 51,
        kOccupiedVehicleDestroyed = 52,
        kOccupiedStaticGunDestroyed = 53,
        kOwnershipChangedOnVehicle = 54,
        kOwnershipChangedOnStaticGun = 55,
        kKilledByVehicleWeapon = 56,
        kKilledByStaticWeapon = 57,
        kCraftingInitiated = 58,
        kCraftedWeaponFired = 60,
        kEntersBuilding = 61,
        kEntersOccupiedBuilding = 62,
        kLastKind = 67,
    };
    // Acting groups the reactions ask of a creature's poser.
    static constexpr int32_t kActing_Hurt = 9;
    static constexpr int32_t kActing_Gloat = 10;

    // The 108 bytes snapshots carry.
    struct Block
    {
        float cooldown[kSpeakers];
        int32_t fireLine;
        int32_t missLine;
        uint8_t firstBloodSaid;
        uint8_t damageThisTurn;
        uint8_t missLineDone;
        uint8_t damageCommentDone;
        int32_t weaponSwaps;
        uint8_t enabled;
        uint8_t pad81[3];
        int32_t lastEnemySpoken;
        int32_t lastMateSpoken;
        uint8_t thrownIntoAirSaid[kSpeakers];
    };

    static SkurlSpeechMan* Get() { return GetInstance(); }

    void Initialise() override;
    // The proximity lines of the frame.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // The speaker says a line of the kind (the cooldown, drowning and simulation rules first).
    virtual void Say(int32_t speaker, int32_t kind, int32_t flag);

    // ---- the turn ----
    void BeginTurn();
    void EndTurn() { m_block.enabled = 0; }
    void BeginQuiescence() { m_block.damageCommentDone = 0; }
    void OnShortOnTime() { Say(Current(), kShortOnTime, 1); }
    void OnNoAction() { Say(Current(), kNoAction, 1); }
    void OnFiveSecondsLeft() { Say(Current(), kFiveSecondsLeft, 1); }
    void OnAttackResolved();
    void OnTurnStart(int32_t health);
    void OnNewWeaponAvailable() { Say(Current(), kWeaponAvailable, 1); }
    void OnVictory(int32_t alliance);
    // A team leaves: one of its creatures says its death line.
    void OnTeamRemoved(uint32_t team);
    virtual void SayTeamSkurlDeath(uint32_t team) { OnTeamRemoved(team); }

    // ---- the creature's triggers ----
    void OnJump(int32_t creature) { Say(creature, kJump, 0); }
    void OnThrownIntoAir(int32_t creature);
    void OnBounce(int32_t creature) { Say(creature, kSkurlBounce, 1); }
    void OnWeaponSwap();
    void OnDamage(int32_t creature, int32_t amount);
    void OnExplosionHit(int32_t creature) { Say(creature, kFireDamage, 1); }
    void OnBeHit(int32_t creature);
    void OnDeath(int32_t creature) { Say(creature, kSkurlDeath, 1); }
    void OnDrowned(int32_t creature);
    void OnCrate(int32_t creature, int32_t crateKind);
    void OnEnterVehicle(int32_t creature, bool hadOccupant);
    void OnEnterStaticGun(int32_t creature, bool hadOccupant);
    void OnHitByVehicleWeapon(int32_t creature) { SayIfNotAttackers(creature, kHitByVehicleWeapon); }
    void OnHitByStaticWeapon(int32_t creature) { SayIfNotAttackers(creature, kHitByStaticWeapon); }
    void OnKilledByVehicleWeapon(int32_t creature) { Say(creature, kKilledByVehicleWeapon, 1); }
    void OnKilledByStaticWeapon(int32_t creature) { Say(creature, kKilledByStaticWeapon, 1); }

    // ---- gadgets, payloads, crates, vehicles, buildings, crafting ----
    // A given name sets the line (-1 unknown); null leaves it.
    void SetWeaponLines(const char* fireName, const char* missName);
    void OnGadgetFired();
    void OnPayloadDeployed();
    void MarkDamage() { m_block.damageThisTurn = 1; }
    void OnCrateSpawned(int32_t type);
    void OnSkip(int32_t creature);
    void OnHomingWeapon(int32_t creature);
    // The nearest living creature to the point, not of the current team and within radius,
    // says the named line.
    void SayNear(const XVector2f& point, const char* name, float radius);
    // The creature went into the building: an enemy already inside answers instead.
    virtual void OnEnterBuilding(int32_t creature, int32_t building);
    void OnOccupiedVehicleDestroyed(int32_t creature)
    {
        SayIfNotAttackers(creature, kOccupiedVehicleDestroyed);
    }
    void OnOccupiedStaticGunDestroyed(int32_t creature)
    {
        SayIfNotAttackers(creature, kOccupiedStaticGunDestroyed);
    }
    void OnCraftingInitiated(uint32_t team);
    void OnCraftedWeaponFired();
    // A creature was hurt inside a vehicle (the vehicle's damage sets it).
    void NoteHurtInVehicle() { m_hurtInVehicle = true; }
    bool WasHurtInVehicle() const { return m_hurtInVehicle; }

    const Block& GetBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlSpeechMan(HuxClass* record = GetStaticClass());
    ~SkurlSpeechMan() override = default;

private:
    // The turn's creature, -1 none.
    static int32_t Current();
    static SkurlTracker* Tracker();
    void Play(int32_t speaker, const char* name, int32_t flag);
    bool IsDrowning(int32_t speaker) const;
    void SayIfNotAttackers(int32_t creature, int32_t kind);
    // The nearest enemy (else team mate) of the creature within the proximity range; -1 none.
    static int32_t Near(int32_t creature, bool enemy);
    void RequestActing(int32_t creature, int32_t group);

    Block m_block{};
    // The game time of the last update, which the cooldowns are measured in.
    float m_gameTime = 0.0f;
    bool m_hurtInVehicle = false;
};
