// MatchmakingStatus: the matchmaking service's status page as the lobby service keeps it: what
// kind of match is searched, how the search stands, its time and the four player slots found so
// far. The lobby owns one (NetSetup::GetLobbyMembers); the search dialogs and the quick-match
// fields read it, and a GAME_MATCHMAKING_PLAYER id with index n names slot n - 1.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct MatchmakingStatus
{
    static constexpr uint32_t kSlots = 4;

    // One seat of the searched match; the name and the code are the other machine's.
    struct Slot
    {
        bool slotInUse = false;
        bool playerFound = false;
        XString playerName;
        uint64_t confabCode = 0;
    };

    bool numPlayers2 = false;
    bool numPlayers4 = false;
    bool numPlayers6 = false;
    bool schemeBeginner = false;
    bool schemeClassic = false;
    bool schemeDestruction = false;
    bool schemeFullSkurlage = false;
    bool schemeIntermediate = false;
    bool schemePro = false;
    bool schemeCustom = false;
    bool restartMatchMaking = false;
    bool showCancelButton = false;
    bool matchingComplete = false;
    bool matchingError = false;
    int32_t hrsHosted = 0;
    int32_t hrsMin = 0;
    int32_t hrsMax = 0;
    // Seconds searched.
    float time = 0.0f;
    Slot slots[kSlots];

    // Slot n (0-based); null past the four.
    const Slot* GetSlot(uint32_t slot) const { return slot < kSlots ? &slots[slot] : nullptr; }
    uint32_t CountInUse() const;
    uint32_t CountFound() const;
};
