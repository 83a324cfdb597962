// ProfileMan: the service of the players' profiles: their teams, settings and progress. The
// game flow makes it at boot under the task manager's root; until the profile is built it
// holds no profile.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include <cstdint>
#include <map>
#include <vector>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Online/PlatformHandles.h"

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_ProfileMan;

class ProfileMan : public PublishedService<ProfileMan>
{
public:
    ProfileMan();
    static HuxClass* GetStaticClass();

    // One player's profile, keyed by the player's gamer code.
    struct Profile
    {
        uint64_t gamerCode;
        // The profile's "CraftedWeaponCount", by equipment.
        uint32_t craftedWeaponCount[kEquipCount];
    };
    // The profile of the local user with that gamer; null for an empty handle or a gamer that
    // is no local user.
    Profile* GetProfileForGamer(const HuxPlatform::Gamer& gamer);
    // The local player's profile when the code is its own, else the one cached profile of
    // another player, taken over for that code when it held another.
    Profile* GetProfileForGamerCode(uint64_t code);
    // The save data's slot of the primary user's profile (the per-user option keys' number); 0
    // until the save data names slots.
    uint32_t GetPrimaryProfileSlot() const { return 0; }
    // The online profile's refresh steps; no online profile is kept yet, so nothing to refresh.
    void RefreshOnlineProfile() {}
    // A local user's profile, as the save data loads it.
    void AddLocalProfile(uint64_t gamerCode);
    // Seconds spent in vehicles, by vehicle type; only types 1 to 3 are counted.
    void AddVehicleTime(uint32_t vehicleType, float seconds);
    float GetVehicleTime(uint32_t vehicleType) const;
    // A creature killed, as the tallies report it: counted in all and by the equipment in use
    // (an index outside the equipment table counts in all only).
    void RecordKill(int32_t victim, int32_t killer, int32_t equip);
    uint32_t GetKillCount() const { return m_kills; }
    // One more of the equipment crafted in the profile of the local gamer who plays the team;
    // nothing when no local profile plays it or for an equipment outside the table.
    void RecordCraftedEquip(uint32_t team, uint32_t equip);
    uint32_t GetKillCount(uint32_t equip) const { return equip < kEquipCount ? m_killsByEquip[equip] : 0; }

    // The current profile changed for the screens (taken when read).
    ChangeMark& GetProfileChangedMark() { return m_profileChanged; }
    // Signed in to the online profile service; the online layer signs in, nothing yet.
    bool IsSignedIn() const { return m_signedIn; }
    void SetSignedIn(bool signedIn) { m_signedIn = signedIn; }
    // The online profile's two counters; none is read yet.
    virtual uint32_t GetCounterA() const { return 0; }
    virtual uint32_t GetCounterB() const { return 0; }

    // The milestone names whose XP reward is owed, for the online profile to credit; a null
    // name is not queued.
    void AwardSourceXP(const char* sourceName)
    {
        if (sourceName != nullptr)
            m_pendingXP.emplace_back(sourceName);
    }
    const std::vector<XString>& GetPendingXPAwards() const { return m_pendingXP; }

protected:
    ~ProfileMan() override = default;

private:
    std::map<uint64_t, Profile> m_local;
    Profile m_cached = {0, {}};
    bool m_hasCached = false;
    float m_vehicleTime[3] = {0.0f, 0.0f, 0.0f};
    uint32_t m_kills = 0;
    uint32_t m_killsByEquip[kEquipCount] = {};
    std::vector<XString> m_pendingXP;
    ChangeMark m_profileChanged;
    bool m_signedIn = false;
};
