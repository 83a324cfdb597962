// Whose online data the game server means: the primary user's gamer, taken once that gamer's save
// is loaded, by the server code its handle carries. Until then the code is 0, which is what keeps
// the profile service from making an own profile; a gamer taken is looked at again only when its
// login is due (five seconds after a login that could not start).
#include <gtest/gtest.h>

#include "../Input/InputTestKit.h"
#include "../Profile/SaveDataKitScope.h"
#include "../Profile/ScriptedStorageKit.h"
#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "XBase/HuxPtr.h"

namespace
{
using HuxPlatform::Gamer;
using ScriptedStorageKit::File;

constexpr uint64_t kGamerA = 0x00DE71CE000000A1ull;
constexpr uint64_t kGamerB = 0x00DE71CE000000B2ull;

class NetServerPlayerTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        Platform::SetModule(&platform);
        HuxPlatform::SetStorageService(&storage);
        previousPrimary = UserMan::GetPrimaryUser();
        saves = HuxPtr<SaveGameMan>(new SaveGameMan);
        server = HuxPtr<NetServer>(new NetServer);
    }
    void TearDown() override
    {
        server = nullptr;
        saves = nullptr;
        UserMan::SetPrimaryUser(previousPrimary);
        HuxPlatform::SetStorageService(nullptr);
        Platform::SetModule(nullptr);
        BootedInput::TearDown();
    }

    // A local user playing as the gamer.
    static uint32_t Seat(uint64_t code)
    {
        const uint32_t user = UserMan::AddLocalUser();
        UserMan::SetUserGamerSibling(user, GamerSibling(Gamer(code, 0), 0));
        return user;
    }
    // The gamer registered and its load asked, as the title does at sign-in.
    void SignIn(uint64_t code)
    {
        saves->RegisterGamer(Gamer(code, 0));
        saves->RequestLoad(Gamer(code, 0), false);
    }
    // The save manager's steps until it waits on the storage or rests.
    void StepSaves()
    {
        for (int i = 0; i < 10; ++i)
            saves->UpdateScheduled(0.0f);
    }
    // The gamer's load ended as a first run's: no stored file, the defaults are its save, written.
    void FinishLoad()
    {
        StepSaves();
        for (int i = 0; i < 4 && !saves->IsIdle() && !storage.requests.empty(); ++i)
        {
            const bool listing = storage.requests.back().kind == "enum";
            storage.Answer(HuxPlatform::kResult_Success, {File("MainData", !listing)});
            StepSaves();
        }
        ASSERT_TRUE(saves->IsIdle());
    }

    FreshSaveTree tree;
    QuietPlatform platform;
    ScriptedStorageKit::ScriptedStorage storage;
    uint32_t previousPrimary = UserMan::kNoUser;
    HuxPtr<SaveGameMan> saves;
    HuxPtr<NetServer> server;
};

TEST_F(NetServerPlayerTest, AGamerHandleIsKnownToTheGameServerByItsGamerCode)
{
    EXPECT_EQ(Gamer(kGamerA, 0).GetServerCode(), kGamerA) << "all 64 bits";
    EXPECT_EQ(Gamer().GetServerCode(), 0u);
    Gamer derived(kGamerB, 0);
    derived.SetServerCode(77);
    EXPECT_EQ(derived.GetServerCode(), 77u);
    EXPECT_EQ(derived.GetGamerCode(), kGamerB) << "the gamer code stays";
}

TEST_F(NetServerPlayerTest, ThePrimaryGamerIsTakenOnlyOnceItsSaveIsLoaded)
{
    // No primary user.
    UserMan::SetPrimaryUser(UserMan::kNoUser);
    server->UpdateScheduled(1.0f);
    EXPECT_EQ(server->GetServerCode(), 0u) << "no user";
    // A primary user without a gamer.
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetPrimaryUser(user);
    server->UpdateScheduled(2.0f);
    EXPECT_EQ(server->GetServerCode(), 0u) << "no gamer";

    // A gamer whose save the manager does not hold, then one whose load is asked and under way.
    UserMan::SetUserGamerSibling(user, GamerSibling(Gamer(kGamerA, 0), 0));
    server->UpdateScheduled(3.0f);
    EXPECT_EQ(server->GetServerCode(), 0u) << "no save";
    SignIn(kGamerA);
    server->UpdateScheduled(4.0f);
    EXPECT_EQ(server->GetServerCode(), 0u) << "load asked";
    StepSaves();
    ASSERT_EQ(storage.requests.size(), 1u) << "the storage is listing the gamer's saves";
    server->UpdateScheduled(5.0f);
    EXPECT_EQ(server->GetServerCode(), 0u) << "load under way";
    EXPECT_FALSE(server->IsLoginRequested());
    EXPECT_EQ(server->GetLoginState(), NetServer::kLoginDead);

    // Loaded: the gamer is the player whose online data is meant.
    storage.Answer(HuxPlatform::kResult_Success, {File("MainData", false)});
    StepSaves();
    server->UpdateScheduled(6.0f);
    EXPECT_EQ(server->GetServerCode(), kGamerA);
    EXPECT_EQ(server->GetGamerCode(), kGamerA);
    EXPECT_TRUE(server->IsLoginRequested());
    EXPECT_FLOAT_EQ(server->GetLoginCheckTime(), 11.0f) << "no login service: tried again in 5 s";
}

TEST_F(NetServerPlayerTest, ASecondGamerIsTakenWhenItIsPrimaryAndTheLoginIsDue)
{
    const uint32_t first = Seat(kGamerA);
    const uint32_t second = Seat(kGamerB);
    UserMan::SetPrimaryUser(first);
    SignIn(kGamerA);
    FinishLoad();
    SignIn(kGamerB);
    FinishLoad();
    ASSERT_TRUE(saves->HasLoadedGamer(Gamer(kGamerB, 0)));

    server->UpdateScheduled(10.0f);
    EXPECT_EQ(server->GetServerCode(), kGamerA) << "the primary user's, not the other seated one's";
    UserMan::SetPrimaryUser(second);
    server->UpdateScheduled(14.9f);
    EXPECT_EQ(server->GetServerCode(), kGamerA) << "not looked at before its login is due";
    server->UpdateScheduled(15.0f);
    EXPECT_EQ(server->GetServerCode(), kGamerB);
    EXPECT_EQ(server->GetGamerCode(), kGamerB);

    // Forgotten, as when the front end drops the player: taken again at the next step.
    server->Reset();
    EXPECT_EQ(server->GetServerCode(), 0u);
    EXPECT_FALSE(server->IsLoginRequested());
    EXPECT_EQ(server->GetLoginCheckTime(), -1.0f);
    saves->UnregisterAll();
    server->UpdateScheduled(16.0f);
    EXPECT_EQ(server->GetServerCode(), 0u) << "its save gone with it";
}
} // namespace
