#include "Skurls/Match/RankedMatchSetup.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/Scheme.h"
#include "XBase/HuxClock.h"

namespace
{
constexpr uint32_t kTankMine = 67;

// An entry's number, kept to its low byte; 0 when the key is missing or no 32-bit number (the
// reader keeps the low bits of a number too large, which would read as some other ammo).
uint8_t LowByte(const HuxScript::Datum* entry, const char* key)
{
    uint32_t value = 0;
    if (entry == nullptr || FAILED(HuxScript::ToNumber(entry, key, &value)))
        return 0;
    return static_cast<uint8_t>(value & 0xFFu);
}

// Every rule from the match scheme's getters; equipment from its per-equipment entries.
class SchemeRules final : public MatchSetupSource
{
public:
    explicit SchemeRules(const Scheme& scheme) : m_scheme(scheme) {}

    uint32_t GetRule(SchemeOptionMapping option) const override { return m_scheme.GetOption(option); }
    void GetEquip(uint32_t equip, uint8_t* ammo, uint8_t* delay) const override
    {
        const HuxScript::Datum* entry = m_scheme.FindEquipment(GetEquipName(equip));
        *ammo = LowByte(entry, "?ammo");
        *delay = LowByte(entry, "?delay");
    }
    bool GetCrateSpawn(uint32_t equip) const override
    {
        bool canDrop = false;
        if (const HuxScript::Datum* entry = m_scheme.FindEquipment(GetEquipName(equip)))
            HuxScript::ToBool(entry, "?candrop", &canDrop);
        return canDrop;
    }

private:
    const Scheme& m_scheme;
};
} // namespace

void RankedMatchSetup::WriteInfo(bool online)
{
    MatchSetupSteps::WriteFixedInfo(online);
    MatchSetupSteps::WriteWorldFromRules();
    const NetSetup& lobby = NetSetup::GetLobby();
    MatchSpec::SetPlacementSeed(static_cast<uint32_t>(HuxGetTickCount()));
    MatchSpec::SetAllianceSeed(lobby.GetOptionValue(58));
    MatchSpec::SetCurrentRoundNumber(lobby.GetMatchCounter());
    MatchSpec::SetFortMode(MatchSetupSteps::IsWorldFortMode());
    MatchSpec::SetCrateStartOffScreenInterest(false);
}

void RankedMatchSetup::WriteTeams()
{
    MatchSetupSteps::WriteTeams(SchemeRules(NetSetup::GetLobby().GetMatchScheme()));
}

void RankedMatchSetup::WriteRules()
{
    const Scheme& scheme = NetSetup::GetLobby().GetMatchScheme();
    MatchSetupSteps::WriteRules(SchemeRules(scheme));
    // The scheme's tank mine fills the first crafted slot.
    const HuxScript::Datum* tankMine = scheme.FindEquipment(GetEquipName(kTankMine));
    if (IsValidEquip(kTankMine) && (IsWeaponEquip(kTankMine) || IsUtilityEquip(kTankMine)) &&
        tankMine != nullptr)
    {
        MatchSpec::SetCraftedSlotEquip(0, kTankMine);
        MatchSpec::SetCraftedSlotAmmo(0, LowByte(tankMine, "?ammo"));
        MatchSpec::SetCraftedSlotDelay(0, LowByte(tankMine, "?delay"));
    }
}
