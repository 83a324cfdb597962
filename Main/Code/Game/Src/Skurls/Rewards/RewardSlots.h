// RewardSlots: the eight reward names a team wears (an empty name is a free slot). User teams
// keep one and store it in the save data; the match description hands a team's to the turn
// logic and the crafting code, which ask whether it holds a reward such as "Rank1"; the lobby
// sends it slot by slot; the HUD asks it for the team's health-bar look. Rewards of one group
// exclude each other.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class RewardSlots
{
public:
    static constexpr uint32_t kSlotCount = 8;

    RewardSlots() = default;

    // Every slot free.
    void Clear();
    // An index above 7 writes and reads slot 7. Any name is stored as given: one that names
    // no reward adds nothing to the look-ups.
    void Set(uint32_t slot, const XString& name);
    const XString& At(uint32_t slot) const;
    // Whether one of the eight names is the text, byte for byte.
    bool Contains(const char* name) const;
    // Wears an unlocked reward: the others of its group come off, then the first free slot
    // takes it unless an earlier slot holds it. False for a name that is no unlocked reward,
    // and when all eight slots hold other names.
    bool Equip(const char* name);
    // Frees the highest slot holding the name.
    void Remove(const char* name);
    // "RewardEffect<bits>Team<team + 1>" from the worn rewards' effect bits; empty for none.
    XString GetEffectName(uint32_t team) const;
    // The first worn health-bar effect's or background's id; the invalid id when none.
    uint32_t GetHealthBarEffect() const;
    uint32_t GetHealthBarBackground() const;
    // Marks each reward selected as these slots wear it, wears or removes it on every team of
    // the primary user, and saves the teams (asking for a save with requestSave).
    void ApplyToUserTeams(bool requestSave = false) const;
    // "%s_selected" of every reward into the gamer's save data: 0 or E_FAIL.
    HRESULT SaveSelected(uint64_t gamerCode) const;
    // Wears every toggleable reward the save marks unlocked and selected: 0 or E_FAIL.
    HRESULT LoadFromSave(uint64_t gamerCode);

private:
    static uint32_t Slot(uint32_t slot) { return slot < kSlotCount ? slot : kSlotCount - 1; }
    // The id of the first worn reward of the type (HealthBarBG or HealthBarEffect).
    uint32_t FindHealthBarId(uint32_t type) const;

    XString m_names[kSlotCount];
};
