/*
 * Fills a Reward from its catalogue entry, key by key; results of optional keys are mostly
 * ignored, so a missing key does not stop the read.
 */
#include "Skurls/Rewards/Reward.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Rewards/RewardsMan.h"

using HuxScript::Datum;

namespace
{
// The XP the game variables' "XPRewards" section gives the key; 0 when either is missing.
uint32_t LookUpXP(const char* key)
{
    Datum* section = nullptr;
    uint32_t xp = 0;
    // The section is looked up on each call, and a null key gives 0.
    if (key != nullptr && SUCCEEDED(GameVars::FindSection("XPRewards", &section)) && section != nullptr)
        if (const Datum* amount = section->FindNext(key, nullptr))
            HuxScript::ToNumber(amount, &xp);
    return xp;
}
} // namespace

void Reward::Read(const Datum* entry, uint32_t type)
{
    m_Name = entry->GetNameText();
    const char* text = nullptr;
    // Without the key the equip type stays kNoType.
    if (SUCCEEDED(HuxScript::AsText(entry, "?EquipType", &text)))
        m_EquipType = RewardsMan::TypeFromName(text);
    // The iOS label wins; a missing or empty one falls back to "+GUIName".
    if (FAILED(HuxScript::ToString(entry, "?GUINameIOS", &m_GUIName)) || m_GUIName.IsEmpty())
        HuxScript::ToString(entry, "+GUIName", &m_GUIName);
    HuxScript::ToString(entry, "?Asset", &m_Asset);
    HuxScript::ToString(entry, "?FrontendAsset", &m_FrontendAsset);
    HuxScript::ToBool(entry, "?Unlocked", &m_bUnlocked);
    // The text is a key into "XPRewards", not an amount. It is resolved here, so later changes to
    // that section do not reach m_XP.
    if (SUCCEEDED(HuxScript::AsText(entry, "?XP", &text)))
        m_XP = LookUpXP(text);
    HuxScript::ToBool(entry, "?RandomReward", &m_bRandomReward);
    HuxScript::ToBool(entry, "?SeenInFrontEnd", &m_bSeen);
    HuxScript::ToNumber(entry, "?FortsPlayedToUnlock", &m_FortsPlayedToUnlock);
    HuxScript::ToString(entry, "?TierUnlock", &m_TierUnlock);
    HuxScript::ToBool(entry, "?IsToggleable", &m_bToggleable);
    HuxScript::ToNumber(entry, "?HealthBarAnimBit", &m_HealthBarEffectBits);
    m_Type = type;
}
