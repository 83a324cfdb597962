// Reward: one entry of the reward catalogue, owned by the reward service: what it is, what it
// shows, how it is unlocked, and the four marks the player's career gives it (unlocked, new,
// seen, selected). The service numbers it; the id carries its index.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class Reward
{
public:
    static constexpr uint32_t kNoType = 12;

    // Reads the entry's keys (the type is the one the service read from "+Type").
    void Read(const HuxScript::Datum* entry, uint32_t type);

    XString m_Name;
    XString m_GUIName;
    XString m_Asset;
    XString m_FrontendAsset;
    uint32_t m_HealthBarEffectBits = 0;
    uint32_t m_HealthBarEffectId = 0;
    uint32_t m_HealthBarBackgroundId = 0;
    uint32_t m_XP = 0;
    XString m_TierUnlock;
    uint32_t m_FortsPlayedToUnlock = 0xFFFFFFFFu;
    uint32_t m_Type = kNoType;
    uint32_t m_EquipType = kNoType;
    bool m_bUnlocked = true;
    bool m_bNew = false;
    bool m_bRandomReward = false;
    bool m_bSeen = false;
    bool m_bToggleable = false;
    bool m_bSelected = false;
    uint32_t m_Id = 0;
    uint32_t m_RewardGroupId = 0;
};
