// What the front-end field and scene tests share: the booted users with a primary user whose
// team list starts empty, a lobby of the test's class and the front-end cache, both made anew
// for each test and gone at its end.
#pragma once

#include <gtest/gtest.h>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Input/InputTestKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "XBase/HuxPtr.h"

template <class Lobby> class FrontEndUsers : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        primary = UserMan::AddLocalUser();
        ASSERT_NE(primary, UserMan::kNoUser);
        UserMan::SetPrimaryUser(primary);
        lobby = new Lobby;
        cache = MakeCache();
        ASSERT_TRUE(cache);
        UserTeamMan::GetInstance()->RemoveUserTeams(primary);
    }
    void TearDown() override
    {
        UserTeamMan::GetInstance()->RemoveUserTeams(primary);
        cache.Reset();
        lobby.Reset();
        BootedInput::TearDown();
    }

    uint32_t primary = UserMan::kNoUser;
    HuxPtr<Lobby> lobby;
    HuxPtr<NUI_Cache> cache;
};
