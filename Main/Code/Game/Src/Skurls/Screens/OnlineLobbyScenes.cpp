/*
 * Drives the full online lobby and the smaller ready lobby through one shared message handler,
 * with records and cached rules kept apart by lobby kind. The update message follows the players'
 * ready state, turns the host's options into landscape rules and marks them changed when their
 * seed text differs. The graphical idle message later hands the marked rules to the landscape
 * generator, so the changed flag is the link between the two. A player's ready mark is withdrawn
 * when the land or the screen no longer suits a start.
 */
#include "Skurls/Screens/OnlineLobbyScenes.h"

#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RLGWorldPort.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RivalRules.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_Hide = 4;
constexpr uint32_t kMsg_GraphicalIdle = 6;
constexpr uint32_t kPrivateLobby = 4;
constexpr int32_t kCloseEvent = 25;
constexpr int32_t kFadeEvent = 10;
// The two theme pictures are looked up by their item index in the scene, not by name, so these
// numbers must follow the scene's layout.
constexpr uint32_t kThemePictureA = 52;
constexpr uint32_t kThemePictureB = 14;
constexpr float kReadySyncSeconds = 0.5f;
// While any of these is shown, the full lobby's listener is kept inactive.
constexpr const char* kOverlays[] = {
    "MNU_DeleteSchemeDialog_Host",   "MNU_SaveSchemeDialog_Host",   "MNU_MaxSchemesDialog_Host",
    "MNU_CannotSaveSchemeDialog_Host", "MNU_InvalidNameScheme_Host", "MNU_ContextMenu_PLAYERS_01",
    "MNU_ContextMenu_01",            "MNU_ContextMenu_02",          "MNU_ContextMenu_03",
    "MNU_ContextMenu_04",            "MNU_ContextMenu_05",          "MNU_ContextMenu_06",
    "DLG_TeamEdit_Add_Scheme",       "DLG_TeamEdit_Rename_Scheme",  "DLG_TeamEdit_Save_Scheme",
    "DLG_TeamEdit_Save_Modified_Lock_Scheme",
};
constexpr size_t kOverlayCount = sizeof(kOverlays) / sizeof(kOverlays[0]);

// The values also index s_records and s_cached, so they must stay 0 and 1.
enum LobbyKind
{
    kFull,
    kReady,
};

// One open lobby screen; each machine's scene has its own root.
struct LobbyRecord
{
    cIP2_2DP* root = nullptr;
    cIP2_2DScene* scene = nullptr;
    SceneItemRef fade, pictureA, pictureB, listener, master, ready, lobbyMenu, panel, quit, quitDialog;
    SceneItemRef hostThumbnail, guestThumbnail;
    SceneItemRef overlays[kOverlayCount];
    bool initialised = false;
    // These two remember that the matching all-ready step has already run, so it runs once each
    // time the condition becomes true and not on every update.
    bool allReadyLong = false;
    bool allReadyShort = false;
    float lastSync = 0.0f;
    // The fort ids the land was last restarted for; -1 stands for none yet.
    int32_t forts[2] = {-1, -1};
};
SearchDialogSteps::DialogRecords<LobbyRecord> s_records[2];

// The rules the lobby last took from the host's options; kept from one lobby visit to the next.
struct CachedRules
{
    RLGRules rules;
    bool changed = false;
    // Rules came from the host's options at least once: until then there is nothing the
    // generator's land must agree with (the empty rules name no land to build).
    bool taken = false;
};
CachedRules s_cached[2];

LobbyRecord* FindRecord(LobbyKind kind, cIP2_2DP* root)
{
    return s_records[kind].Find(root, true);
}

// A missing item is skipped. The ready lobby depends on this, as it never looks up the panel,
// listener or thumbnails.
void SetActive(const SceneItemRef& ref, bool active)
{
    if (cIP2_2DP* item = ref.Get())
        item->SetActive(active);
}

// An item that was not found counts as not shown, so an absent overlay cannot hold the listener
// back.
bool IsShown(const SceneItemRef& ref)
{
    const cIP2_2DP* item = ref.Get();
    return item != nullptr && item->IsShown();
}

// Everything except the root starts over, including the all-ready flags, the fort ids and the sync
// time. It runs on the enter message, and from the update step if the record was not set up yet.
void EnterStep(LobbyKind kind, LobbyRecord& record)
{
    // Taken out first, because the assignment below clears the root along with the rest.
    cIP2_2DP* root = record.root;
    record = LobbyRecord{};
    record.root = root;
    cIP2_2DScene* scene = root->GetScene();
    record.scene = scene;
    record.fade.Find(scene, "Fade_Poly");
    for (SceneItemRef* picture : {&record.pictureA, &record.pictureB})
    {
        const uint32_t index = picture == &record.pictureA ? kThemePictureA : kThemePictureB;
        const cIP2_2DP* item = scene != nullptr ? scene->GetItemByIndex(index) : nullptr;
        picture->scene = scene;
        picture->id = item != nullptr ? item->GetFullID() : 0;
    }
    record.master.Find(scene, "MNU_Master");
    record.ready.Find(scene, "BTN_Panel_01");
    if (kind == kFull)
    {
        record.listener.Find(scene, "MNU_Listener");
        record.lobbyMenu.Find(scene, "MNU_OnlineLobby");
        record.panel.Find(scene, "BTN_Panel_03");
        record.quitDialog.Find(scene, "MNU_QuitDialog");
        record.hostThumbnail.Find(scene, "TEX_ChannelThumbnail_01_Host");
        record.guestThumbnail.Find(scene, "TEX_ChannelThumbnail_01_Guest");
        for (size_t i = 0; i < kOverlayCount; ++i)
            record.overlays[i].Find(scene, kOverlays[i]);
    }
    else
        record.quit.Find(scene, "BTN_Quit");
    if (NetSetup* lobby = NetSetup::GetInstance())
        lobby->SetSearchMode(kPrivateLobby);
    record.initialised = true;
}

// ToggleReady flips the mark, so the check comes first: calling it for a player who is not ready
// would make them ready.
void WithdrawReady(NetSetup& lobby, LobbyRecord& record)
{
    if (!lobby.IsPlayerReady(lobby.GetLocalPlayerIndex()))
        return;
    lobby.ToggleReady();
    if (cIP2_2DP* button = record.ready.Get())
    {
        // The button's caption goes back to its text id and is drawn again.
        button->SetText("FE.Multiplayer.Ready", 0);
        button->SetTextDirtyFlag(false);
    }
}

// The rules the host's options name; false (nothing changed) when they name a theme or a
// template this machine does not have.
bool RulesFromOptions(const NetSetup& lobby, RLGRules* rules)
{
    const XString theme = lobby.GetOptionChoiceName(LobbyRulesKey::kTheme, lobby.GetOption(LobbyRulesKey::kTheme));
    bool known = false;
    // Theme places count from 1 up to and including the theme count.
    for (uint32_t i = 1; i <= RLGRules::GetThemeCount() && !known; ++i)
        known = RLGRules::GetThemeNameAt(i) == theme;
    const XString templ = ThemeMan::GetRandomTemplate(theme, lobby.GetOptionValue(LobbyRulesKey::kLandscapeType),
                                                      lobby.GetOptionValue(LobbyRulesKey::kVariant));
    // Both checks come before the first write, so a refusal leaves the caller's rules untouched.
    if (!known || templ.IsEmpty())
        return false;
    rules->SetThemeName(theme);
    rules->SetTemplate(templ);
    rules->SetWorldSeed(lobby.GetOptionValue(LobbyRulesKey::kSeed));
    // Only the value 1 turns buildings on.
    rules->SetWorldBuildings(lobby.GetOptionValue(LobbyRulesKey::kBuildings) == 1);
    rules->SetWorldSize(lobby.GetOptionValue(LobbyRulesKey::kWorldSize));
    return true;
}

// Compares the host's options with the cached rules by seed text. Equal text leaves the cache and
// its changed flag alone, so an option change that does not affect the land starts no new
// generation.
void TakeHostOptions(LobbyKind kind, NetSetup& lobby, LobbyRecord& record)
{
    lobby.SetOptionTable(0);
    if (!lobby.CheckHostOptionsChanged(false))
        return;
    CachedRules& cached = s_cached[kind];
    RLGRules rules;
    if (RulesFromOptions(lobby, &rules))
    {
        rules.UpdateSeedText();
        // Both seed texts must be up to date before they are compared, or a stale text could pass
        // for a difference.
        if (!cached.rules.IsSeedTextCurrent())
            cached.rules.UpdateSeedText();
        if (rules.GetSeedText() != cached.rules.GetSeedText())
        {
            cached.rules = rules;
            cached.changed = true;
        }
        // Set even when the texts were equal: usable rules have been seen, which is what the
        // update step needs before it checks the generator against them.
        cached.taken = true;
    }
    else
    {
        // Another machine's options naming land this one cannot build: the player is no longer
        // ready for a match on it.
        HuxDebugPrintf("OnlineLobby: the host's landscape options name no land here, kept the last\n");
        WithdrawReady(lobby, record);
    }
    // Asked with true only after the options were handled, and for refused options as well as
    // accepted ones.
    lobby.CheckHostOptionsChanged(true);
}

// Acts on two all-ready signals from the lobby. The long one starts the fade and stops the flow's
// dialogs, the short one locks the buttons.
void ReadyWatch(LobbyKind kind, NetSetup& lobby, LobbyRecord& record)
{
    const bool online = lobby.IsOnline();
    const bool allLong = lobby.IsAllReadyLong();
    const bool allShort = lobby.IsAllReadyShort();
    // Losing the condition arms the step again. If all stay ready for 100 updates the fade event
    // starts once; if one player drops out and returns, it starts a second time.
    if (!allLong)
        record.allReadyLong = false;
    if (!allShort)
        record.allReadyShort = false;
    // The button locked together with the ready button differs by lobby: the third panel in the
    // full one, quit in the ready one.
    const SceneItemRef& lockable = kind == kFull ? record.panel : record.quit;
    if (online && allLong && !record.allReadyLong)
    {
        Platform::GetConfab().Roam();
        record.allReadyLong = true;
        SetActive(record.fade, true);
        TitleSceneSupport::StartEvent(record.fade.Get(), kFadeEvent);
        SearchDialogSteps::SetFlowDialogsAllowed(false);
    }
    if (online && allShort && !record.allReadyShort)
    {
        record.allReadyShort = true;
        SetActive(record.ready, false);
        SetActive(lockable, false);
        if (kind == kFull)
            SetActive(record.listener, false);
    }
    else if (!record.allReadyShort)
    {
        // While the lock is not in force, any of the two buttons found inactive is turned on
        // again, which undoes an earlier lock after a player withdrew.
        for (const SceneItemRef* button : {&lockable, static_cast<const SceneItemRef*>(&record.ready)})
            if (button->Get() != nullptr && !button->Get()->IsActive())
                SetActive(*button, true);
    }
}

// The order matters: the ready flags are refreshed first because the later steps read them, and
// the host's options are taken before the generator's rules are compared with the cache. Without a
// lobby nothing is done.
void UpdateStep(LobbyKind kind, LobbyRecord& record)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    if (lobby->IsLobbyClosing())
    {
        lobby->LeaveSession(0);
        const SceneItemRef& closer = kind == kFull ? record.listener : record.master;
        SetActive(closer, true);
        TitleSceneSupport::StartEvent(closer.Get(), kCloseEvent);
    }
    // A record whose enter step has not run is set up before anything below reads its items.
    if (!record.initialised)
        EnterStep(kind, record);
    ReadyWatch(kind, *lobby, record);
    TakeHostOptions(kind, *lobby, record);
    RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    CachedRules& cached = s_cached[kind];
    // Catches a generator that holds other land than the host's options name. A change already
    // marked is skipped, since its rules are simply waiting to be handed over.
    if (kind == kFull && generator != nullptr && !generator->IsBusy() && !cached.changed && cached.taken)
    {
        // A copy, so that bringing the seed text up to date does not alter the generator's own
        // rules.
        RLGRules own(generator->GetRules());
        if (!own.IsSeedTextCurrent())
            own.UpdateSeedText();
        if (own.GetSeedText() != cached.rules.GetSeedText())
        {
            cached.changed = true;
            WithdrawReady(*lobby, record);
        }
    }
    if (generator != nullptr && generator->GetUpdateCount() == 0)
    {
        ThemeInfo info;
        // The info is read only after the lookup succeeded, and a theme without a front-end
        // picture leaves the textures as they are.
        if (SUCCEEDED(ThemeMan::GetThemeInfo(generator->GetRules().GetWorldTheme(), &info)) &&
            info.frontendResource != nullptr)
            for (const SceneItemRef* picture : {&record.pictureA, &record.pictureB})
                if (cIP2_2DP* item = picture->Get())
                    cIP2_2DTex::SetTextureByName(item, info.frontendResource);
    }
    // No generator counts as pending too, which keeps the thumbnail off.
    const bool pending = generator == nullptr || generator->IsBusy();
    if (kind == kFull)
        SetActive(lobby->IsSessionHost() ? record.hostThumbnail : record.guestThumbnail, !pending);
    // Once either all-ready step has run, a busy flow no longer withdraws the ready mark, and the
    // listener is left as the lock set it.
    if (!record.allReadyLong && !record.allReadyShort)
    {
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        const bool busy = flow != nullptr && flow->IsBusy();
        if (busy || (kind == kFull && IsShown(record.quitDialog)))
            WithdrawReady(*lobby, record);
        if (kind == kFull)
        {
            bool overlayShown = false;
            for (const SceneItemRef& overlay : record.overlays)
                overlayShown = overlayShown || IsShown(overlay);
            SetActive(record.listener, !overlayShown);
        }
    }
    const float now = SearchDialogSteps::Now();
    // At most one sync per half second: after one at 10.0 s, an update at 10.5 s still waits and
    // one at 10.6 s sends. The last time starts at 0, so a newly entered lobby does not normally
    // wait.
    if (now - record.lastSync > kReadySyncSeconds)
    {
        lobby->ReadySyncLocal();
        record.lastSync = now;
    }
    // A lobby covered by another scene leaves the last input alone.
    if (TitleSceneSupport::IsTop(record.scene))
        TitleSceneSupport::ClearLastInput();
}

// Starts generation for one of two reasons, changed rules first and then changed forts. Both wait
// until the loader and the generator are idle; a change marked meanwhile stays marked and is
// picked up by a later idle message.
void LandscapeStep(LobbyKind kind, LobbyRecord& record)
{
    RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    RLGWorldPort* port = RLGWorldPort::Get();
    CachedRules& cached = s_cached[kind];
    if (port == nullptr || port->IsLoaderBusy())
        return;
    if (generator != nullptr && !generator->IsBusy() && cached.changed)
    {
        generator->StartGeneration(cached.rules);
        // Cleared only once the rules were handed over, so a change is not lost while the
        // generator is busy.
        cached.changed = false;
    }
    else if (generator != nullptr && !generator->IsBusy() && generator->GetMadeRules() != nullptr)
    {
        // The same land is generated again when the sides' forts differ from those last recorded.
        // Going from -1, -1 to 2, 5 starts one generation and records the pair; the next idle
        // message finds 2, 5 again and does nothing.
        int32_t forts[2] = {-1, -1};
        if (const NetSetup* lobby = NetSetup::GetInstance())
            lobby->GetSideFortIds(forts, 2);
        if (forts[0] != record.forts[0] || forts[1] != record.forts[1])
        {
            generator->StartGeneration(generator->GetRules());
            record.forts[0] = forts[0];
            record.forts[1] = forts[1];
        }
    }
    // Rules just handed over are not yet on the generator's thread: its theme's pieces stay
    // until it has built from them.
    if (generator == nullptr || !generator->IsBusy())
        RandomLandscapeGenerator::ReleaseIdleThemeOnce();
}

// Every message is answered with 1, also when there is no root or no record for it.
uint32_t LobbyScene(LobbyKind kind, cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    LobbyRecord* record = FindRecord(kind, root);
    if (record == nullptr)
        return 1;
    switch (message)
    {
    case kMsg_Enter:
        EnterStep(kind, *record);
        // Allows the flow's dialogs again, which the all-ready step of an earlier visit may have
        // turned off.
        SearchDialogSteps::SetFlowDialogsAllowed(true);
        if (kind == kFull)
            if (cIP2_2DP* menu = record->lobbyMenu.Get())
                menu->SetPosition(0.0f, 0.0f);
        break;
    case kMsg_Update:
        UpdateStep(kind, *record);
        break;
    case kMsg_Exit:
        if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
            sound->FadeOutChannel(0);
        *record = LobbyRecord{};
        // The generator is asked to release on leaving, while the cached rules stay for the next
        // visit.
        if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
            generator->RequestRelease();
        break;
    case kMsg_Hide:
        // The full lobby drops its fade when hidden; the ready lobby's runs on into the match.
        if (kind == kFull)
            SetActive(record->fade, false);
        break;
    case kMsg_GraphicalIdle:
        LandscapeStep(kind, *record);
        break;
    default:
        break;
    }
    return 1;
}
} // namespace

uint32_t UICallback_OnlineLobby(cIP2_2DP* root, uint32_t message)
{
    return LobbyScene(kFull, root, message);
}

uint32_t UICallback_OnlineLobbyReady(cIP2_2DP* root, uint32_t message)
{
    return LobbyScene(kReady, root, message);
}
