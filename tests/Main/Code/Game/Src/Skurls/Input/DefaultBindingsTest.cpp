// The bindings a user starts from: the key-binding file, the fixed pad and mouse table after it,
// what is left out when a source or the file is missing, and the 2D UI keys registered on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "InputTestKit.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/XDefaultStorage.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr const char* kKeyFilePath = "scripts:/Scripts/DefaultKeybindings.txt";
constexpr const char* kKeyFile = R"(DefaultKeybindings = {
    Select = { Pad = "A"; Pad = "B"; }
    DebugMenu = { Pad = "X"; }
    CameraAxisX = { Pad = "A"; }
    Cancel = { Key = "Escape"; }
    NoSuchAction = { Pad = "A"; }
})";

class DefaultBindingsTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        UserMan::ReleaseDefaultKeyBindings();
        cIP2_2DSystem::GetInstance()->ResetInput();
        previous = GetDefaultStorage();
        storage = new FakeStorage("scripts", nullptr);
        storage->files[kKeyFilePath] = kKeyFile;
        SetDefaultStorage(storage);
        debugMenu = UserMan::RegisterAction("DebugMenu", false, true);
        pointerDevice = PointerDevice();
    }
    void TearDown() override
    {
        SetDefaultStorage(previous);
        UserMan::ReleaseDefaultKeyBindings();
        cIP2_2DSystem::GetInstance()->ResetInput();
        BootedInput::TearDown();
    }
    void AddSources(bool pointer, bool pad)
    {
        if (pointer)
            InputTestKit::AddSource("Pointer0", pointerDevice);
        if (pad)
            this->pad = InputTestKit::AddSource("GamePad0", GamePad());
        mouse = InputTestKit::AddSource("Mouse", Mouse());
    }
    static void Set(InputSource* source, const char* control, float value)
    {
        uint32_t index = 0;
        ASSERT_EQ(source->FindControlIndex(control, &index), S_OK) << control;
        source->SetValue(index, value);
    }
    static uint32_t CountBound(const InputBinder& binder)
    {
        uint32_t count = 0;
        for (uint32_t action = 0; action < binder.GetSlotCount(); ++action)
            count += binder.GetMapping(action) != nullptr ? 1u : 0u;
        return count;
    }

    HuxPtr<IXStorage> previous;
    HuxPtr<FakeStorage> storage;
    HuxPtr<InputDevice> pointerDevice;
    HuxPtr<InputSource> pad;
    HuxPtr<InputSource> mouse;
    int32_t debugMenu = -1;
};

TEST_F(DefaultBindingsTest, TheFileThenTheFixedTableGiveTheseValues)
{
    AddSources(true, true);
    ASSERT_EQ(UserMan::AddLocalUser(), 0u);
    struct Case
    {
        std::vector<std::pair<const char*, float>> pad;
        float wheel;
        const char* action;
        float expected;
    };
    const Case cases[] = {
        {{{"A", 1.0f}}, 0.0f, "Select", 1.0f},
        {{{"B", 1.0f}}, 0.0f, "Select", 1.0f},
        // Two controls of one entry held together cancel.
        {{{"A", 1.0f}, {"B", 1.0f}}, 0.0f, "Select", 0.0f},
        // The fixed table replaces the file's "CameraAxisX".
        {{{"A", 1.0f}}, 0.0f, "CameraAxisX", 0.0f},
        {{{"RightX", -0.25f}}, 0.0f, "CameraAxisX", -0.25f},
        {{{"RightY", 0.5f}}, 0.0f, "CameraAxisY", -0.5f},
        {{}, 45.0f, "CameraZoomIn", 45.0f},
        {{}, 45.0f, "CameraZoomOut", 0.0f},
        {{}, -45.0f, "CameraZoomOut", 45.0f},
        {{}, -45.0f, "CameraZoomIn", 0.0f},
        {{{"LeftX", -0.5f}}, 0.0f, "NavigateLeft", 0.5f},
        {{{"LeftX", -0.5f}}, 0.0f, "SkurlLeft", 0.5f},
        {{{"LeftX", -0.5f}, {"DpadLeft", 1.0f}}, 0.0f, "NavigateLeft", 0.0f},
        {{{"LeftX", -0.5f}, {"DpadLeft", 1.0f}}, 0.0f, "SkurlLeft", 0.0f},
        {{{"LeftX", 0.75f}}, 0.0f, "TargetLeftRight", 0.75f},
        // Names in another case find the pad's "Start" and "Rbutton".
        {{{"Start", 1.0f}}, 0.0f, "NewUI_Pause", 1.0f},
        {{{"Rbutton", 1.0f}}, 0.0f, "GirderRotateRight", 1.0f},
        {{{"Lbutton", 1.0f}}, 0.0f, "NavigateTabLeft", 1.0f},
        {{{"SingleTap", 1.0f}}, 0.0f, "SkipReplay", 1.0f},
    };
    const InputBinder* binder = UserMan::GetUserBinder(0);
    ASSERT_NE(binder, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action);
        for (uint32_t i = 0; i < pad->GetDevice()->GetControlCount(); ++i)
            pad->SetValue(i, 0.0f);
        for (const auto& press : c.pad)
            Set(pad, press.first, press.second);
        Set(mouse, "MouseWheel", c.wheel);
        float value = -99.0f;
        ASSERT_EQ(binder->GetActionValueByName(c.action, &value), S_OK);
        EXPECT_EQ(value, c.expected);
    }
    // "DebugMenu" and an entry without pad controls bind nothing.
    EXPECT_EQ(binder->GetMapping(uint32_t(debugMenu)), nullptr);
    EXPECT_EQ(binder->GetMapping(uint32_t(FindInputAction("Cancel"))), nullptr);
}

TEST_F(DefaultBindingsTest, AMissingSourceOrFileLeavesTheRestUnbound)
{
    struct Case
    {
        const char* name;
        bool pointer;
        bool pad;
        bool file;
        uint32_t bound;
    };
    // The pointer's nine values and the two any-input values.
    constexpr uint32_t kPointerAndAny = 11;
    const Case cases[] = {
        {"no pointer source: nothing, not even the any-input values", false, true, true, 0},
        {"no pad source", true, false, true, kPointerAndAny},
        {"no key-binding file: not the fixed table either", true, true, false, kPointerAndAny},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        while (GetInputSourceCount() > 0)
            RemoveInputSource(GetInputSource(0));
        UserMan::Shutdown();
        UserMan::Initialise();
        UserMan::ReleaseDefaultKeyBindings();
        if (!c.file)
            storage->files.clear();
        AddSources(c.pointer, c.pad);
        ASSERT_EQ(UserMan::AddLocalUser(), 0u);
        EXPECT_EQ(CountBound(*UserMan::GetUserBinder(0)), c.bound);
        EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetPointerCursor().m_bEnabled, false);
        storage->files[kKeyFilePath] = kKeyFile;
    }
}

TEST_F(DefaultBindingsTest, TheTwoDimensionalUiKeysReadTheirActionsForEveryUser)
{
    AddSources(true, true);
    ASSERT_EQ(UserMan::AddLocalUser(), 0u);
    const std::map<uint32_t, std::pair<std::string, uint32_t>> expected = {
        {1, {"NavigateLeft", 1}},           {2, {"NavigateRight", 1}},       {3, {"NavigateUp", 1}},
        {4, {"NavigateDown", 1}},           {5, {"NewUI_ButtonAccept", 1}},  {7, {"NewUI_MouseL", 1}},
        {9, {"PointerPosNormalisedX", 0}},  {10, {"PointerPosNormalisedY", 0}}, {11, {"NewUI_Pause", 1}},
        {13, {"NewUI_Context1", 1}},        {14, {"NewUI_Context2", 1}},     {15, {"NewUI_WeaponPanel", 1}},
        {16, {"NewUI_WeaponPanelTab", 1}},  {17, {"NewUI_Chat", 1}},         {18, {"NewUI_PageUp", 1}},
        {19, {"NewUI_PageDown", 1}},        {20, {"NewUI_Home", 1}},         {21, {"NewUI_End", 1}},
        {23, {"NewUI_Use", 1}},             {24, {"NewUI_Restart", 1}},      {25, {"NavigateTabLeft", 1}},
        {26, {"NavigateTabRight", 1}},
    };
    EXPECT_TRUE(cIP2_2DSystem::GetInstance()->GetPointerCursor().m_bEnabled);
    for (uint32_t user : {0u, 11u})
    {
        std::map<uint32_t, std::pair<std::string, uint32_t>> seen;
        cIP2_InputUser* record = cIP2_2DSystem::GetInstance()->GetInputSystem().GetUser(int32_t(user));
        for (int32_t key = 0; key < cIP2_InputUser::kActions; ++key)
        {
            const cIP2_InputAction* bound = record->GetAction(key);
            if (bound->GetBoundAction() >= 0)
                seen[uint32_t(key)] = {GetInputActionName(uint32_t(bound->GetBoundAction())), bound->IsDigital() ? 1u : 0u};
        }
        EXPECT_EQ(seen, expected) << user;
    }
}

TEST_F(DefaultBindingsTest, ACreatedBinderHoldsTheDefaultsAndIsNotTheUsers)
{
    AddSources(true, true);
    ASSERT_EQ(UserMan::AddLocalUser(), 0u);
    // A guest reading pad 0 reads "Pointer0" and "GamePad0".
    const uint32_t guest = UserMan::AddGuestUser(GamerSibling(), 0);
    ASSERT_EQ(guest, 1u);
    EXPECT_FALSE(UserMan::CreateUserBinder(12));
    EXPECT_FALSE(UserMan::CreateUserBinder(UserMan::kNoUser));
    HuxPtr<InputBinder> created = UserMan::CreateUserBinder(guest);
    ASSERT_TRUE(created);
    EXPECT_NE(created.Get(), UserMan::GetUserBinder(guest));
    EXPECT_EQ(created->GetSlotCount(), GetInputActionCount());
    EXPECT_GT(CountBound(*created), 11u);
    EXPECT_EQ(CountBound(*created), CountBound(*UserMan::GetUserBinder(guest)));
    Set(pad, "A", 1.0f);
    float value = 0.0f;
    ASSERT_EQ(created->GetActionValueByName("SkurlJumpPrimary", &value), S_OK);
    EXPECT_EQ(value, 1.0f);
}
} // namespace

namespace
{
GamerSibling Sibling(uint64_t code, int32_t index)
{
    return GamerSibling(HuxPlatform::Gamer(code, 0, "Gamer"), index);
}

TEST_F(DefaultBindingsTest, ATurnStartLoadsThePlayersUsersAndEmptiesTheOthers)
{
    AddSources(true, true);
    // A: a profile, player 0. B: A's guest on pad 0, player 1. C: no profile, player 1.
    // D: a profile, player 1, inside a flagged segment.
    const uint32_t a = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(a, Sibling(7001, 0));
    const uint32_t b = UserMan::AddGuestUser(Sibling(7001, 0), 0);
    const uint32_t c = UserMan::AddLocalUser();
    const uint32_t d = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(d, Sibling(7002, 1));
    ASSERT_EQ(std::vector<uint32_t>({a, b, c, d}), std::vector<uint32_t>({0, 1, 2, 3}));
    const uint32_t players[] = {0, 1, 1, 1};
    for (uint32_t user = 0; user < 4; ++user)
    {
        UserMan::SetUserPlayerIndex(user, players[user]);
        if (user != b)
        {
            ASSERT_EQ(UserMan::AddUserMapping(user, "Select", "GamePad0", "A"), S_OK);
        }
    }
    UserMan::PushBinderSegment(d, true);
    Set(pad, "A", 1.0f);
    const auto reads = []
    {
        std::vector<bool> seen;
        for (uint32_t user = 0; user < 4; ++user)
            seen.push_back(UserMan::IsUserActionActive(user, "Select"));
        return seen;
    };
    EXPECT_EQ(reads(), std::vector<bool>({true, true, true, true}));

    // Player 0's turn: A keeps its bindings (it reads no pad of its own, so its defaults add
    // nothing), its guest of player 1 goes deaf, C has no profile to lose, D is in its segment.
    UserMan::ApplyPlayerBindings(0);
    EXPECT_EQ(reads(), std::vector<bool>({true, false, true, true}));
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(a));

    // Player 1's turn: A goes deaf; the guest loads its owner's (here the default) bindings
    // on pad 0, where the file binds "Select" to "A", and takes the 2D UI.
    UserMan::ApplyPlayerBindings(1);
    EXPECT_EQ(reads(), std::vector<bool>({false, true, true, true}));
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(b));
    UserMan::PopBinderSegment(d, true);
}

// As at start-up and after a match, no match is described: the description the front end (or
// an earlier test, as one) wrote for a match outlives its writer, so it is put out of play here.
TEST_F(DefaultBindingsTest, LoadingAUsersBindingsWaitsForAMatchDescription)
{
    MatchSpec::Invalidate();
    ASSERT_FALSE(MatchSpec::IsAvailable());
    AddSources(true, true);
    const uint32_t guest = UserMan::AddGuestUser(GamerSibling(), 0);
    UserMan::ClearUserBindings(guest);
    UserMan::LoadUserBindings(guest);
    EXPECT_FALSE(UserMan::IsUserActionActive(guest, "PointerPosGuiX"));
    EXPECT_EQ(UserMan::GetUserBinder(guest)->GetMapping(uint32_t(FindInputAction("SkurlJumpPrimary"))), nullptr);
}

// The menus read the user's controls with no match described: its saved bindings, here none,
// so the defaults; a user who is not active is passed over.
TEST_F(DefaultBindingsTest, TheMenusLoadAUsersBindingsWithoutAMatch)
{
    MatchSpec::Invalidate();
    AddSources(true, true);
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, Sibling(7201, 0));
    UserMan::ClearPadBindings();
    UserMan::ApplyPadBinding("Insert", 7201, 0, false, -1);
    UserMan::ClearUserBindings(user);
    UserMan::LoadSavedBindings(user);
    EXPECT_NE(UserMan::GetUserBinder(user)->GetMapping(uint32_t(FindInputAction("SkurlJumpPrimary"))), nullptr);
    UserMan::RemoveUser(user);
    UserMan::LoadSavedBindings(user);
    UserMan::LoadSavedBindings(UserMan::kNoUser);
    UserMan::ClearPadBindings();
}
} // namespace

namespace
{
TEST_F(DefaultBindingsTest, TheShippedFilesNameOnlyRealActionsAndPadControls)
{
    storage->files[kKeyFilePath] = InputTestKit::ShippedScript("DefaultKeybindings.txt");
    storage->files["scripts:/Scripts/ControlRemap.txt"] = InputTestKit::ShippedScript("ControlRemap.txt");
    ASSERT_FALSE(storage->files[kKeyFilePath].empty());
    HuxScript::ClearErrors();
    UserMan::Shutdown();
    UserMan::Initialise();
    AddSources(true, true);
    ASSERT_EQ(UserMan::AddLocalUser(), 0u);
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << static_cast<const char*>(HuxScript::GetError(0));
    ASSERT_NE(UserMan::GetControlRemap(), nullptr);

    // Every entry the file binds names a registered action and real pad controls: a misspelt
    // one is dropped without a word.
    HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(kKeyFilePath);
    ASSERT_TRUE(file);
    ASSERT_GT(file->GetChildCount(), 0u);
    for (uint32_t i = 0; i < file->GetChildCount(); ++i)
    {
        const HuxScript::Datum* entry = file->GetChild(i);
        SCOPED_TRACE(entry->GetName().GetText());
        if (entry->GetName() != "DebugMenu")
        {
            EXPECT_GE(FindInputAction(entry->GetName().GetText()), 0);
        }
        for (uint32_t j = 0; j < entry->GetChildCount(); ++j)
        {
            uint32_t index = 0;
            EXPECT_EQ(entry->GetChild(j)->GetName(), "Pad");
            EXPECT_EQ(GamePad()->FindControlIndex(entry->GetChild(j)->GetValueText(), &index), S_OK);
        }
    }

    // The menus' own controls come from the file, since the fixed table leaves them out.
    const std::pair<const char*, const char*> reads[] = {
        {"Select", "A"}, {"Cancel", "B"}, {"Pause", "Start"}, {"UserMenu", "Back"}, {"SkurlJumpSecondary", "B"},
    };
    const InputBinder* binder = UserMan::GetUserBinder(0);
    for (const auto& read : reads)
    {
        SCOPED_TRACE(read.first);
        for (uint32_t i = 0; i < pad->GetDevice()->GetControlCount(); ++i)
            pad->SetValue(i, 0.0f);
        float value = 0.0f;
        ASSERT_EQ(binder->GetActionValueByName(read.first, &value), S_OK);
        EXPECT_EQ(value, 0.0f);
        Set(pad, read.second, 1.0f);
        ASSERT_EQ(binder->GetActionValueByName(read.first, &value), S_OK);
        EXPECT_EQ(value, 1.0f);
    }
    EXPECT_EQ(binder->GetMapping(uint32_t(debugMenu)), nullptr);

    // The shipped remap lists keep the menu controls fixed, each on its own kind of device.
    EXPECT_FALSE(UserMan::IsRemappable("Start", 1));
    EXPECT_FALSE(UserMan::IsRemappable("Back", 1));
    EXPECT_TRUE(UserMan::IsRemappable("A", 1));
    EXPECT_TRUE(UserMan::IsRemappable("Start", 0));
    EXPECT_FALSE(UserMan::IsRemappable("Escape", 0));
    EXPECT_TRUE(UserMan::IsRemappable("Escape", 1));
}

TEST_F(DefaultBindingsTest, RemapListsOfOddShapesStillAnswer)
{
    // A list entry that is a block or a number among the names: only a name matches.
    storage->files["scripts:/Scripts/ControlRemap.txt"] = R"(ControlRemap = {
        GamePadNotRemappableList = { Control = { A = 1; } Control = 5; Control = "Start"; }
        KeyboardNotRemappableList = 3;
    })";
    UserMan::Shutdown();
    UserMan::Initialise();
    ASSERT_NE(UserMan::GetControlRemap(), nullptr);
    EXPECT_TRUE(UserMan::IsRemappable("A", 1));
    EXPECT_FALSE(UserMan::IsRemappable("5", 1));
    EXPECT_FALSE(UserMan::IsRemappable("Start", 1));
    EXPECT_TRUE(UserMan::IsRemappable("Escape", 0));
}

TEST_F(DefaultBindingsTest, AKeyFileOfOddShapesBindsNothingThatReads)
{
    // Pad controls given as a block, a number, an empty text and an unknown name, and an entry
    // that is a plain value: each binds a mapper that reads 0 or unbinds, and nothing else moves.
    storage->files[kKeyFilePath] = R"(DefaultKeybindings = {
        Select = { Pad = { A = 1; } }
        Cancel = { Pad = 1; }
        Pause = { Pad = ""; }
        UserMenu = { Pad = "NoSuchControl"; Pad = "B"; }
        SkurlJumpSecondary = "A";
    })";
    AddSources(true, true);
    ASSERT_EQ(UserMan::AddLocalUser(), 0u);
    const InputBinder* binder = UserMan::GetUserBinder(0);
    for (uint32_t i = 0; i < pad->GetDevice()->GetControlCount(); ++i)
        pad->SetValue(i, 1.0f);
    const std::pair<const char*, float> cases[] = {
        {"Select", 0.0f}, {"Cancel", 0.0f}, {"Pause", 0.0f}, {"SkurlJumpSecondary", 0.0f},
        // The unknown control reads 0, so "B" alone decides.
        {"UserMenu", 1.0f},
        // The fixed table after the file is whole.
        {"SkurlJumpPrimary", 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        float value = -1.0f;
        ASSERT_EQ(binder->GetActionValueByName(c.first, &value), S_OK);
        EXPECT_EQ(value, c.second);
    }
    EXPECT_EQ(binder->GetMapping(uint32_t(FindInputAction("SkurlJumpSecondary"))), nullptr);
}
} // namespace

namespace
{
// An online turn start names the primary user's player, and no player at all while the primary
// user sits out: that none is nobody's, not the unseated users'.
TEST_F(DefaultBindingsTest, AnOnlineTurnStartLoadsThePrimaryUsersPlayer)
{
    AddSources(true, true);
    TurnServices::Install(nullptr);
    const uint32_t seated = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(seated, Sibling(7101, 0));
    const uint32_t unseated = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(unseated, Sibling(7102, 1));
    UserMan::SetUserPlayerIndex(seated, 2);
    ASSERT_EQ(UserMan::GetUserPlayerIndex(unseated), UserMan::kNoPlayer);

    EXPECT_EQ(TurnServices::Get().GetPrimaryPlayer(), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(seated);
    EXPECT_EQ(TurnServices::Get().GetPrimaryPlayer(), 2u);

    UserMan::SetPrimaryUser(unseated);
    ASSERT_EQ(TurnServices::Get().GetPrimaryPlayer(), UserMan::kNoPlayer);
    for (uint32_t user : {seated, unseated})
        ASSERT_EQ(UserMan::AddUserMapping(user, "Select", "GamePad0", "A"), S_OK);
    cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(UserMan::MapUserToGui(seated));
    Set(pad, "A", 1.0f);
    UserMan::ApplyPlayerBindings(TurnServices::Get().GetPrimaryPlayer());
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(seated));
    EXPECT_FALSE(UserMan::IsUserActionActive(unseated, "Select"));
    EXPECT_FALSE(UserMan::IsUserActionActive(seated, "Select"));
}
} // namespace

namespace
{
TEST_F(DefaultBindingsTest, LoadingBindingsPassesOverAComputersPlayer)
{
    struct Case
    {
        const char* name;
        const char* character;
        bool loaded;
    };
    const Case cases[] = {
        {"a person's team: the defaults, and the 2D UI", "", true},
        {"a computer's team: nothing changes", "Bot", false},
    };
    AddSources(true, true);
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, Sibling(7201, 0));
    UserMan::ClearPadBindings();
    UserMan::ApplyPadBinding("Insert", 7201, 0, false, -1);
    ASSERT_EQ(UserMan::GetUserPadIndex(user), 0);
    UserMan::SetUserPlayerIndex(user, 1);
    const uint32_t jump = uint32_t(FindInputAction("SkurlJumpPrimary"));
    MatchSpec::Reset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchSpec::SetTeamAICharacter(1, XString(c.character));
        UserMan::ClearUserBindings(user);
        cIP2_2DSystem::GetInstance()->GetInputSystem().SetExclusiveUser(-1);
        UserMan::LoadUserBindings(user);
        EXPECT_EQ(UserMan::GetUserBinder(user)->GetMapping(jump) != nullptr, c.loaded);
        EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), c.loaded ? UserMan::MapUserToGui(user) : -1);
    }
    MatchSpec::SetTeamAICharacter(1, XString(""));
    MatchSpec::Invalidate();
    UserMan::ClearPadBindings();
}
} // namespace

namespace
{
// The front end may load the primary user's saved bindings while a match is being set going
// with that user seated for a computer team: the computer's binder must survive it.
TEST_F(DefaultBindingsTest, TheMenusLoadLeavesAComputersBinderAlone)
{
    struct Case
    {
        const char* name;
        bool described;
        const char* character;
        bool loaded;
    };
    const Case cases[] = {
        {"no match described: the defaults", false, "Bot", true},
        {"a person's team: the defaults", true, "", true},
        {"a computer's team: its own binder stays", true, "Bot", false},
    };
    AddSources(true, true);
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, Sibling(7201, 0));
    UserMan::ClearPadBindings();
    UserMan::ApplyPadBinding("Insert", 7201, 0, false, -1);
    UserMan::SetUserPlayerIndex(user, 1);
    const uint32_t jump = uint32_t(FindInputAction("SkurlJumpPrimary"));
    const uint32_t up = uint32_t(FindInputAction("SkurlUp"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchSpec::Reset();
        MatchSpec::SetTeamAICharacter(1, XString(c.character));
        if (!c.described)
            MatchSpec::Invalidate();
        UserMan::ClearUserBindings(user);
        ASSERT_EQ(UserMan::AddUserMapping(user, "SkurlUp", "GamePad0", "A"), S_OK);
        // Held, so that a new mapper cannot take its address.
        const HuxPtr<InputMapper> own(UserMan::GetUserBinder(user)->GetMapping(up));
        UserMan::LoadSavedBindings(user);
        EXPECT_EQ(UserMan::GetUserBinder(user)->GetMapping(jump) != nullptr, c.loaded);
        EXPECT_EQ(UserMan::GetUserBinder(user)->GetMapping(up) == own.Get(), !c.loaded);
    }
    MatchSpec::SetTeamAICharacter(1, XString(""));
    MatchSpec::Invalidate();
    UserMan::ClearPadBindings();
}
} // namespace

namespace
{
// A user of another player goes deaf at a turn start, yet its Gui cursor still stands where the
// screen's one pointer is: only the pointer's place survives the emptying.
TEST_F(DefaultBindingsTest, ADeafUserKeepsOnlyWhereItsGuiPointerStands)
{
    AddSources(true, true);
    const uint32_t user = UserMan::AddLocalUser();
    UserMan::SetUserGamerSibling(user, Sibling(7301, 0));
    UserMan::ClearPadBindings();
    UserMan::ApplyPadBinding("Insert", 7301, 0, false, -1);
    ASSERT_EQ(UserMan::GetUserPadIndex(user), 0);
    UserMan::SetUserPlayerIndex(user, 1);
    MatchSpec::Reset();
    UserMan::LoadUserBindings(user);
    InputSource* pointer = FindInputSource("Pointer0");
    ASSERT_NE(pointer, nullptr);
    Set(pointer, "GuiPosX", 300.0f);
    const struct
    {
        const char* action;
        bool kept;
    } cases[] = {{"PointerPosGuiX", true},         {"PointerPosGuiY", true},
                 {"PointerPosNormalisedX", true},  {"PointerPosNormalisedY", true},
                 {"PointerDeltaX", false},         {"MouseMoved", false},
                 {"TargetWorldX", false},          {"SkurlJumpPrimary", false},
                 {"NewUI_ButtonAccept", false}};
    const InputBinder* binder = UserMan::GetUserBinder(user);
    for (const auto& c : cases)
        ASSERT_NE(binder->GetMapping(uint32_t(FindInputAction(c.action))), nullptr) << c.action << " before";
    UserMan::ApplyPlayerBindings(0);
    for (const auto& c : cases)
        EXPECT_EQ(binder->GetMapping(uint32_t(FindInputAction(c.action))) != nullptr, c.kept) << c.action;
    float x = 0.0f;
    EXPECT_EQ(binder->GetActionValueByName("PointerPosGuiX", &x), S_OK);
    EXPECT_EQ(x, 300.0f);
    MatchSpec::Invalidate();
    UserMan::ClearPadBindings();
}
} // namespace
