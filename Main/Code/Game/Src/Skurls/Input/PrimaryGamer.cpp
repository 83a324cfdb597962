#include "Skurls/Input/PrimaryGamer.h"

#include "Skurls/Input/UserMan.h"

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
