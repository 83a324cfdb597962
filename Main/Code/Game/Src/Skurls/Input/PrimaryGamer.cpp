/*
 * Answers who the primary user is as a gamer, and which match player a gamer plays, by asking
 * UserMan for gamer shares and comparing those.
 */
#include "Skurls/Input/PrimaryGamer.h"

#include "Skurls/Input/UserMan.h"

// The output is written only on success, so the caller's value survives a false answer.
bool PrimaryGamerCode(uint64_t* gamerCode)
{
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (primary == UserMan::kNoUser)
        return false;
    const GamerSibling sibling = UserMan::GetUserGamerSibling(primary);
    if (!sibling.IsValid())
        return false;
    *gamerCode = sibling.GetGamer();
    return true;
}

uint32_t GamerPlayerIndex(const HuxPlatform::Gamer& gamer)
{
    if (!gamer.IsValid())
        return UserMan::kNoPlayer;
    const GamerSibling sibling = UserMan::FindGamerSibling(gamer.GetGamerCode());
    if (!sibling.IsValid())
        return UserMan::kNoPlayer;
    for (uint32_t player = 0; player < UserMan::kMaxUsers; ++player)
        if (UserMan::GetPlayerGamerSibling(player) == sibling)
            return player;
    return UserMan::kNoPlayer;
}
