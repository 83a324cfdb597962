// The shipped in-match HUD scene as the pad reaches it: when the pause menu opens the focus list
// is rebuilt from the menu, so each of the menu's own buttons must take the focus, or a pad
// player could never move onto it. The pause menu also lists the other participants of a
// network match, each with its name and a mute button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "OnlineSceneKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/DataFields/GameInfoFields.h"
#include "Skurls/DataFields/MatchRivalFields.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
class ShippedHudScene : public ShippedFlowKit
{
protected:
    ShippedHudScene() : ShippedFlowKit({}) {}

    // The shipped HUD loaded as the flow loads it, and its weapon panel; null when either fails.
    static cIP2_2DWeaponPanel* LoadPanel(cIP2_RFlowScene& hud)
    {
        hud.m_MenuFilename = "menus/Qyv_HUD.json";
        if (!hud.Load())
            return nullptr;
        return dynamic_cast<cIP2_2DWeaponPanel*>(hud.GetScene()->GetItemByName("WeaponPanel"));
    }
};
} // namespace

TEST_F(ShippedHudScene, EveryButtonOfThePauseMenuTakesTheFocus)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const cIP2_2DP* pause = hud.GetScene()->GetItemByName("MNU_Pause");
    ASSERT_NE(pause, nullptr);
    uint32_t buttons = 0;
    for (const cIP2_2DP* child = pause->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetType() != cIP2_2DButton::kType)
            continue;
        ++buttons;
        EXPECT_NE(child->GetFlags() & cIP2_2DP::kFlag_Focusable, 0u) << child->GetName();
    }
    EXPECT_GE(buttons, 1u) << "the menu's resume button";
}

// The pause menu's buttons run the menu's fields: resume, restart, surrender and quit.
TEST_F(ShippedHudScene, ThePauseMenusButtonsRunTheirFields)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const struct
    {
        const char* name;
        uint32_t field;
    } buttons[] = {{"BTN_Resume", 156}, {"BTN_Restart", 157}, {"BTN_Surrender", 158}, {"BTN_Quit", 159}};
    const cIP2_2DP* pause = hud.GetScene()->GetItemByName("MNU_Pause");
    ASSERT_NE(pause, nullptr);
    for (const auto& button : buttons)
    {
        SCOPED_TRACE(button.name);
        cIP2_2DP* item = hud.GetScene()->GetItemByName(button.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetParent(), pause);
        EXPECT_EQ(item->GetType(), cIP2_2DButton::kType);
        EXPECT_EQ(item->GetBinding().m_FieldID, 12002u << 16 | button.field);
    }
}

// The HUD's own items that show match information or open the menu run their fields: the pause
// button, the timer panel in the turn's team colour and the hot-seat countdown.
TEST_F(ShippedHudScene, TheHudsPauseButtonAndTimerPanelRunTheirFields)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const struct
    {
        const char* name;
        const char* parent;
        uint16_t type;
        uint32_t field;
    } items[] = {
        {"BTN_Pause", "MNU_HUD", cIP2_2DButton::kType, 728},
        {"TEX_TimerPanel_01", "MNU_HUD", cIP2_2DTex::kType, 514},
        {"TXT_HotseatCountdown_01", "MNU_Hotseat", cIP2_2DTxt::kType, 100},
    };
    for (const auto& expected : items)
    {
        SCOPED_TRACE(expected.name);
        cIP2_2DP* item = hud.GetScene()->GetItemByName(expected.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetParent(), hud.GetScene()->GetItemByName(expected.parent));
        EXPECT_EQ(item->GetType(), expected.type);
        EXPECT_EQ(item->GetBinding().m_FieldID, 12002u << 16 | expected.field);
    }
    // The panel lies under the turn clock, so the clock's digits stay readable on the colour.
    const cIP2_2DP* panel = hud.GetScene()->GetItemByName("TEX_TimerPanel_01");
    const cIP2_2DP* clock = hud.GetScene()->GetItemByName("TXT_TurnTime_01");
    ASSERT_NE(clock, nullptr);
    EXPECT_LT(panel->GetLayer(), clock->GetLayer());
}

// A finger on a button of the HUD, where the button lies on the screen, lands on that button:
// the pause button over the match, and each of the menu's buttons once the menu is up (the HUD
// frame gone, the menu moved to the middle, as the HUD opens it).
TEST_F(ShippedHudScene, AFingerOnEachButtonOfTheHudLandsOnIt)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    cIP2_2DScene* scene = hud.GetScene();
    cIP2_2DP* frame = scene->GetItemByName("MNU_HUD");
    cIP2_2DP* menu = scene->GetItemByName("MNU_Pause");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char* name;
        bool menuUp;
    } buttons[] = {{"BTN_Pause", false},
                   {"BTN_Resume", true},
                   {"BTN_Restart", true},
                   {"BTN_Surrender", true},
                   {"BTN_Quit", true}};
    for (const auto& button : buttons)
    {
        SCOPED_TRACE(button.name);
        frame->SetActive(!button.menuUp);
        menu->SetActive(button.menuUp);
        if (button.menuUp)
            menu->SetPosition(0.0f, 0.0f);
        scene->Update(1.0f / 60.0f, 0.0);
        const cIP2_2DP* item = scene->GetItemByName(button.name);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->IsShown());
        const cIP2_Rect rect = item->GetWorldRect();
        EXPECT_EQ(scene->PickItem(rect.x + rect.w / 2.0f, rect.y - rect.h / 2.0f, 0.0f, 0.0f, 1.0f), item);
    }
}

// The weapon panel, opened over the running UI, slides to its open place within a few dozen of
// the game's frames (one step each) and stays there, the rest of the HUD updating around it.
TEST_F(ShippedHudScene, TheWeaponPanelSlidesOpenOverTheRunningUi)
{
    cIP2_RFlowScene hud;
    cIP2_2DWeaponPanel* panel = LoadPanel(hud);
    ASSERT_NE(panel, nullptr);
    cIP2_2DScene* scene = hud.GetScene();
    const int32_t mode = ui.GetClock().m_PlayMode;
    ui.GetClock().SetPlayMode(2);
    panel->ResetForMatch();
    const float home = panel->GetX();
    panel->Open(0);
    const float open = panel->GetTarget()[0];
    ASSERT_LT(open, home - 1.0f);
    EXPECT_GT(open, home - panel->GetWidth()) << "the open button stays on the screen's edge";
    double time = 0.0;
    int frames = 0;
    for (; frames < 60 && panel->GetState() != cIP2_2DWeaponPanel::kState_Open; ++frames)
    {
        scene->Update(1.0f, time);
        time += 1.0 / 60.0;
        if (frames == 0)
        {
            EXPECT_LT(panel->GetX(), home) << "the first frame moves it";
        }
    }
    EXPECT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Open) << "after " << frames << " frames";
    for (int more = 0; more < 10; ++more)
        scene->Update(1.0f, time += 1.0 / 60.0);
    EXPECT_FLOAT_EQ(panel->GetX(), open);
    ui.GetClock().SetPlayMode(mode);
}

// The opened shipped panel takes the pad: it holds the focus, the pad's right moves its selection
// and its accept reaches the confirm hook with the cell moved to. A panel the focus could not
// take dropped every press, so a pad player could pick nothing; a finger on a cell lands on it.
TEST_F(ShippedHudScene, TheOpenedWeaponPanelTakesThePadsMoveAndAccept)
{
    cIP2_RFlowScene hud;
    cIP2_2DWeaponPanel* panel = LoadPanel(hud);
    ASSERT_NE(panel, nullptr);
    cIP2_2DScene* scene = hud.GetScene();
    // The HUD is shown over the match as the scene behind the flow's, the one the pad reaches.
    hud.SetBackground(true);
    flow.SetBackgroundScene(&hud);
    static uint32_t confirmed = 0;
    confirmed = 0;
    const cIP2_2DWeaponPanel::Hooks game = cIP2_2DWeaponPanel::GetHooks();
    cIP2_2DWeaponPanel::Hooks standIn;
    standIn.fill = [](cIP2_2DWeaponPanel& filled) -> int32_t
    {
        filled.SetCellID(0, 0, 0x00070001u);
        filled.SetCellID(0, 1, 0x00070004u);
        if (!filled.HasSelection())
            filled.SelectByID(0x00070001u, nullptr);
        return 1;
    };
    standIn.confirm = [](cIP2_2DWeaponPanel& accepted) -> int32_t
    {
        confirmed = accepted.GetSelectedID();
        return 1;
    };
    cIP2_2DWeaponPanel::SetHooks(standIn);
    const int32_t mode = ui.GetClock().m_PlayMode;
    ui.GetClock().SetPlayMode(2);
    panel->ResetForMatch();
    panel->Open(0);
    double time = 0.0;
    for (int frame = 0; frame < 60 && panel->GetState() != cIP2_2DWeaponPanel::kState_Open; ++frame)
        scene->Update(1.0f, time += 1.0 / 60.0);
    ASSERT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Open);
    ASSERT_EQ(panel->GetSelectedID(), 0x00070001u);
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), panel) << "opening gives the panel the pad";

    cIP2_InputSystem& input = ui.GetInputSystem();
    constexpr int32_t kRight = 2;
    for (const int32_t type : {kRight, cIP2_InputSystem::kType_Accept})
    {
        input.Dispatch(type, true, 0, false, 0.0f);
        input.Dispatch(type, false, 0, false, 0.0f);
        scene->Update(1.0f, time += 1.0 / 60.0);
    }
    EXPECT_EQ(confirmed, 0x00070004u) << "the accept confirms the cell the pad moved to";
    EXPECT_EQ(panel->GetState(), cIP2_2DWeaponPanel::kState_Closing) << "a taken pick closes the panel";
    EXPECT_NE(panel->GetFlags() & cIP2_2DP::kFlag_Clickable, 0u) << "a finger on a cell reaches the panel";
    scene->GetFocusSystem().FocusItem(nullptr, 0);
    flow.SetBackgroundScene(nullptr);
    cIP2_2DWeaponPanel::SetHooks(game);
    ui.GetClock().SetPlayMode(mode);
}

// The shipped panel is bound to the weapon grid's field, so the running UI asks it for its data
// while it shows: once opened, its fill hook (the game's, here a stand-in that fills one cell)
// fills its cells. Unbound, the panel opened empty in the game and no weapon could be picked.
TEST_F(ShippedHudScene, TheOpenedWeaponPanelIsFilledByTheRunningUi)
{
    OnlineScene::ExpectBoundToListedFields("menus/Qyv_HUD.json", {{"WeaponPanel", 60}});
    cIP2_RFlowScene hud;
    cIP2_2DWeaponPanel* panel = LoadPanel(hud);
    ASSERT_NE(panel, nullptr);
    cIP2_2DScene* scene = hud.GetScene();
    static int fills = 0;
    fills = 0;
    const cIP2_2DWeaponPanel::Hooks game = cIP2_2DWeaponPanel::GetHooks();
    cIP2_2DWeaponPanel::Hooks standIn;
    standIn.fill = [](cIP2_2DWeaponPanel& filled) -> int32_t
    {
        ++fills;
        filled.SetCellID(0, 2, 0x00070004u);
        return 1;
    };
    cIP2_2DWeaponPanel::SetHooks(standIn);
    const int32_t mode = ui.GetClock().m_PlayMode;
    ui.GetClock().SetPlayMode(2);
    panel->ResetForMatch();
    double time = 0.0;
    for (int frame = 0; frame < 10; ++frame)
        scene->Update(1.0f, time += 1.0 / 60.0);
    EXPECT_EQ(fills, 0) << "a closed panel is not filled";
    panel->Open(0);
    for (int frame = 0; frame < 10; ++frame)
        scene->Update(1.0f, time += 1.0 / 60.0);
    EXPECT_EQ(fills, 1) << "filled once its data is asked for, then current";
    EXPECT_EQ(panel->GetCell(0, 2).GetEquipmentID(), 0x00070004u);
    cIP2_2DWeaponPanel::SetHooks(game);
    ui.GetClock().SetPlayMode(mode);
}

// The list, its hidden row and the row's name and mute are the pause menu's, bound to the
// participant fields, which the shipped field database lists.
TEST_F(ShippedHudScene, ThePauseMenuListsTheParticipantsByTheirFields)
{
    OnlineScene::ExpectBoundToListedFields(
        "menus/Qyv_HUD.json",
        {{"LT_Rivals", 548}, {"MNU_RivalRow", 0}, {"TXT_RivalName", 549}, {"BTN_RivalMute", 550}});
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    const cIP2_2DScene* scene = hud.GetScene();
    const cIP2_2DP* pause = scene->GetItemByName("MNU_Pause");
    const auto* list = dynamic_cast<const cIP2_2DList*>(scene->GetItemByName("LT_Rivals"));
    const cIP2_2DP* row = scene->GetItemByName("MNU_RivalRow");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(list->GetParent(), pause);
    EXPECT_EQ(row->GetType(), cIP2_2DMenu::kType);
    EXPECT_EQ(list->GetTemplateID(), row->GetFullID());
    for (const char* name : {"TXT_RivalName", "BTN_RivalMute"})
    {
        SCOPED_TRACE(name);
        const cIP2_2DP* item = scene->GetItemByName(name);
        EXPECT_EQ(item->GetParent(), row);
        EXPECT_EQ(item->GetBinding().m_DataParentID, row->GetFullID()) << "reads the participant of its row";
    }
    EXPECT_EQ(scene->GetItemByName("BTN_RivalMute")->GetType(), cIP2_2DButton::kType);
    // Without participants the list is empty: it must not hold the pad's focus then.
    EXPECT_FALSE(list->CanTakeFocus());
    // The list keeps clear of the menu's own buttons, so their taps stay theirs.
    for (const char* name : {"BTN_Resume", "BTN_Restart", "BTN_Surrender", "BTN_Quit"})
    {
        SCOPED_TRACE(name);
        const cIP2_2DP* button = scene->GetItemByName(name);
        EXPECT_EQ(button->GetParent(), pause);
        EXPECT_GE(std::abs(button->GetX() - list->GetX()), (button->GetWidth() + list->GetWidth()) / 2.0f);
    }
}

namespace
{
// A match session of the test's participants.
class SessionPlatform final : public QuietPlatform
{
public:
    bool IsConfabActive() override { return !rivals.empty(); }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return rivals; }
    std::vector<HuxPlatform::Rival> rivals;
};

// The HUD scene with the participant fields behind it, over a session the test fills.
class ShippedHudRivals : public ShippedFlowKit
{
protected:
    ShippedHudRivals() : ShippedFlowKit({&RegisterMatchRivalFields}) {}
    void SetUp() override
    {
        ShippedFlowKit::SetUp();
        Platform::SetModule(&platform);
        hud.m_MenuFilename = "menus/Qyv_HUD.json";
        ASSERT_TRUE(hud.Load());
        list = dynamic_cast<cIP2_2DList*>(hud.GetScene()->GetItemByName("LT_Rivals"));
        ASSERT_NE(list, nullptr);
        // The menu comes up as the pause opens it.
        hud.GetScene()->GetItemByName("MNU_Pause")->SetActive(true);
    }
    void TearDown() override { Platform::SetModule(nullptr); }
    // The list asks for its rows again, as it does while the menu is up.
    void Refresh()
    {
        list->SetFlag(cIP2_2DP::kDirty_Data);
        ASSERT_TRUE(list->UpdateData());
    }
    // The row's copy of the row item of that name.
    static cIP2_2DP* InRow(cIP2_2DP* row, const char* name)
    {
        for (cIP2_2DP* item = row != nullptr ? row->GetFirstChild() : nullptr; item != nullptr;
             item = item->GetNextSibling())
            if (std::string(item->GetName()).rfind(name, 0) == 0)
                return item;
        return nullptr;
    }
    // The names the shown rows read.
    std::vector<std::string> ShownNames()
    {
        std::vector<std::string> names;
        for (int32_t row = 0; row < list->GetEntryCount() && row < list->GetRowItemCount(); ++row)
        {
            auto* name = dynamic_cast<cIP2_2DTxt*>(InRow(list->GetRowItem(row), "TXT_RivalName"));
            if (name == nullptr)
                return {"<no name item>"};
            name->SetFlag(cIP2_2DP::kDirty_Data);
            name->UpdateData();
            names.push_back(name->GetText());
        }
        return names;
    }
    static HuxPlatform::Rival Local()
    {
        HuxPlatform::Rival me(0xA, "Me");
        me.SetLocalGamer(HuxPlatform::Gamer(0xA, 0, "Me"));
        return me;
    }

    SessionPlatform platform;
    cIP2_RFlowScene hud;
    cIP2_2DList* list = nullptr;
};
} // namespace

// In a network match the list shows a row for each other participant, named as the session
// names it; a press on a row's mute mutes that participant and a second press lets it speak
// again. A local match has no session: the list has no rows.
TEST_F(ShippedHudRivals, TheListShowsTheOtherParticipantsAndMutesThem)
{
    Refresh();
    EXPECT_EQ(list->GetEntryCount(), 0) << "no session";
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_FALSE(hud.GetScene()->GetItemByName("MNU_RivalRow")->IsShown()) << "the row is only copied";

    HuxPtr<NetSetup> lobby = new NetSetup;
    platform.rivals = {Local(), HuxPlatform::Rival(0xB, "Rival B"), HuxPlatform::Rival(0xC, "Rival C")};
    Refresh();
    ASSERT_EQ(list->GetEntryCount(), 2);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Rival B", "Rival C"}));

    cIP2_2DP* mute = InRow(list->GetRowItem(1), "BTN_RivalMute");
    ASSERT_NE(mute, nullptr);
    mute->OnClick(0);
    EXPECT_TRUE(lobby->GetVoiceChat().IsMuted(platform.rivals[2])) << "the second row's participant";
    EXPECT_FALSE(lobby->GetVoiceChat().IsMuted(platform.rivals[1]));
    mute->OnClick(0);
    EXPECT_FALSE(lobby->GetVoiceChat().IsMuted(platform.rivals[2]));
}

namespace
{
// The HUD scene with the match information fields behind it, before and during a match.
class ShippedHudGameInfo : public ShippedFlowKit
{
protected:
    ShippedHudGameInfo() : ShippedFlowKit({&RegisterGameInfoFields}) {}
    void SetUp() override
    {
        ShippedFlowKit::SetUp();
        HuxRegisterClasses();
        ResetGameInfoFields();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::EndEdit();
        hud.m_MenuFilename = "menus/Qyv_HUD.json";
        ASSERT_TRUE(hud.Load());
    }
    void TearDown() override
    {
        turn.Reset();
        MatchSpec::Reset();
        ResetGameInfoFields();
    }
    // The item pulls its field's answer, as it does when the HUD comes up.
    static void Pull(cIP2_2DP* item)
    {
        item->SetFlag(cIP2_2DP::kDirty_Data);
        item->UpdateData();
    }

    cIP2_RFlowScene hud;
    HuxPtr<BaseTurnStats> turn;
};
} // namespace

// Before any turn (no turn statistics yet, or no team on its turn) the timer panel keeps what
// the scene gives it; once a team is on its turn the panel takes its texture from the field.
TEST_F(ShippedHudGameInfo, TheTimerPanelKeepsItsTextureUntilATeamIsOnItsTurn)
{
    cIP2_2DP* panel = hud.GetScene()->GetItemByName("TEX_TimerPanel_01");
    ASSERT_NE(panel, nullptr);
    const uint32_t shown = panel->GetResID();

    ASSERT_EQ(BaseTurnStats::GetInstance(), nullptr);
    Pull(panel);
    EXPECT_EQ(panel->GetResID(), shown) << "without turn statistics";

    turn = HuxPtr<BaseTurnStats>(static_cast<BaseTurnStats*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_BaseTurnStats))));
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(BaseTurnStats::GetInstance(), turn.Get());
    turn->SetCurrentTeam(-1);
    Pull(panel);
    EXPECT_EQ(panel->GetResID(), shown) << "no team on its turn";

    turn->SetCurrentTeam(1);
    Pull(panel);
    EXPECT_NE(panel->GetResID(), shown) << "the turn's team";
}

// The shipped HUD's replay cover, played as the HUD's fades play it: the fade to black ends opaque
// and black over the whole screen, the fade from black ends clear, and neither passes through a
// lit colour on the way. A cover that faded to white showed the player a white screen where the
// replay hides the restore of the turn.
TEST_F(ShippedHudScene, TheReplayCoverFadesToBlackAndBackToClear)
{
    cIP2_RFlowScene hud;
    hud.m_MenuFilename = "menus/Qyv_HUD.json";
    ASSERT_TRUE(hud.Load());
    cIP2_2DScene* scene = hud.GetScene();
    cIP2_2DP* cover = scene->GetItemByName("FullscreenFade");
    ASSERT_NE(cover, nullptr);
    EXPECT_GE(cover->GetWidth(), 1920.0f);
    const int32_t mode = ui.GetClock().m_PlayMode;
    ui.GetClock().SetPlayMode(2);
    cover->SetActive(true);
    double time = 0.0;
    struct Fade
    {
        int32_t event;
        float alpha;
    };
    for (const Fade fade : {Fade{10, 1.0f}, Fade{9, 0.0f}})
    {
        SCOPED_TRACE(fade.event);
        cIP2_2DEvent* event = cover->GetEventSystem()->GetEvent(fade.event);
        ASSERT_NE(event, nullptr);
        event->m_time_offset = 0.0f;
        event->m_active = true;
        cover->PlayEvent(fade.event, 1, 0, 0, 0.0f);
        float brightest = 0.0f;
        for (int frame = 0; frame < 90; ++frame)
        {
            scene->Update(1.0f, time += 1.0 / 60.0);
            for (const auto& corner : cover->GetColours().c)
                for (int channel = 0; channel < 3; ++channel)
                    brightest = corner[channel] > brightest ? corner[channel] : brightest;
        }
        EXPECT_EQ(brightest, 0.0f) << "the cover is black all the way";
        for (const auto& corner : cover->GetColours().c)
            EXPECT_FLOAT_EQ(corner[3], fade.alpha);
    }
    ui.GetClock().SetPlayMode(mode);
}
