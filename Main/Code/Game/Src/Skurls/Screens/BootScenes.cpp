/*
 * Answers the flow's messages for the front-end screens; each callback picks a helper or handles
 * the message inline, and returns 1 whatever happens. Entry looks up the screen's items into
 * file-level state, updates read that state, and exit empties it, so an update relies on the entry
 * before it. The legal screen moves one way through its updates: reset the text, take the signal
 * and release the boot, then start the fade. The credits work afresh at each update, reading the
 * bars again and switching each line on or off by where it stands.
 */
#include "Skurls/Screens/BootScenes.h"

#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/ScreenInput.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
// The credits alone act on this one, treating it like an exit; the other callbacks answer 1 and
// keep their state.
constexpr uint32_t kMsg_Leave = 9;
constexpr uint32_t kMusicChannel = 0;
constexpr uint32_t kCreditsLayer = 1;


// With no flow system the answer is false, so the credits roll runs.
bool IsFlowBusy()
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr && flow->IsBusy();
}

// ---- legal screen ----

struct LegalState
{
    SceneItemRef fade;
    SceneItemRef text;
    // Set on entry and cleared by the first update, so the text's flag is reset once a visit.
    bool textPending = false;
    // This flag and the next go from false to true once a visit. The first stops the signal from
    // being asked for again and opens the way to the fade; the second keeps the fade event from
    // being started anew at each idle update.
    bool bootReleased = false;
    bool fadeStarted = false;
};
LegalState s_legal;

void LegalEnter(cIP2_2DP* root)
{
    // Cleared on entry as well as on exit, so flags left by a visit that got no exit message
    // cannot skip a step of this one.
    s_legal = LegalState{};
    s_legal.fade.Find(root->GetScene(), kLegalFadeItem);
    s_legal.text.Find(root->GetScene(), kLegalTextItem);
    s_legal.textPending = true;
    // From here this screen releases the boot itself; the stand-in that waited on the signal
    // would otherwise take it first.
    LoadingScreen::SetHooks(nullptr, nullptr);
}

void LegalUpdate(cIP2_2DP* root)
{
    if (s_legal.textPending)
    {
        // The text lays itself out again once the language is known.
        if (cIP2_2DP* text = s_legal.text.Get())
            text->SetFlagBits(cIP2_2DP::kFlag_TextDone, false);
        s_legal.text.Forget();
        s_legal.textPending = false;
    }
    cIP2_2DScene* scene = root->GetScene();
    // The signal is taken while the boot is held, whoever started the generator: a boot that
    // waited on a generator already running would never go on. Without a game flow there is no
    // boot to release, and the generator is not made.
    if (!s_legal.bootReleased && GameFlow::GetInstance() != nullptr && scene != nullptr &&
        scene->TakeSignal(kLegalDoneSignal))
    {
        // Once per process: the registration's own guard refuses a second start.
        WS_RandomGenerator* generator = WS_RandomGenerator::GetInstance();
        // Registration is started before the boot is released, so the idle test further down is
        // first made after the generator has been given its work.
        if (!generator->AreThemesRegistered())
            generator->StartThemeRegistration();
        s_legal.bootReleased = true;
        GameFlow::OnLoadingDone();
    }
    // Tested in the same update that releases the boot, so the fade can start at once. The release
    // flag stands first in the condition so that the generator is not asked for before then.
    if (s_legal.bootReleased && !s_legal.fadeStarted && WS_RandomGenerator::GetInstance()->IsIdle())
    {
        // Set even when the fade item is gone: a missing item is looked for once, not at every
        // update.
        s_legal.fadeStarted = true;
        if (cIP2_2DP* fade = s_legal.fade.Get())
            fade->GetOrCreateEventSystem()->SetEventState(kLegalFadeEvent, 1, 0.0f);
    }
    ClearLastInput();
}

// ---- credits ----

struct CreditsState
{
    SceneItemRef master;
    SceneItemRef roll;
    SceneItemRef topBar;
    SceneItemRef bottomBar;
    float topLimit = 0.0f;
    float bottomLimit = 0.0f;
    // Null outside a visit, or when the root had no scene; the update then leaves the limits and
    // the lines alone.
    cIP2_2DScene* scene = nullptr;
    // Full ids rather than pointers: a line deleted in mid-roll is then a failed lookup, not a
    // dangling pointer.
    std::vector<uint32_t> lines;
};
CreditsState s_credits;

// Gives the vertical extent alone; the horizontal one is read because the call fills all four
// edges, and is dropped.
void Bounds(const cIP2_2DP* item, float* lower, float* upper)
{
    float left = 0.0f, right = 0.0f;
    item->GetScreenBounds(&left, lower, &right, upper);
}

bool IsCreditsLineType(uint16_t type)
{
    return type == g_XIDTypeNumbers.IP2UI_TYPE_TEXT || type == g_XIDTypeNumbers.IP2UI_TYPE_TEXTURE;
}

// The limits from where the bars stand now. The flow enters the screen before the scene has
// laid its items out (every item still at the centre), so they are read again at each update; a
// bar gone keeps the last limit it gave.
void ReadCreditsLimits()
{
    float lower = 0.0f, upper = 0.0f;
    if (const cIP2_2DP* top = s_credits.topBar.Get())
    {
        Bounds(top, &lower, &upper);
        // With y up this is the bar's outer edge, as the bottom bar's lower edge is below. A line
        // still partly behind a bar therefore stays active, and goes off once it is wholly past.
        s_credits.topLimit = upper;
    }
    if (const cIP2_2DP* bottom = s_credits.bottomBar.Get())
    {
        Bounds(bottom, &lower, &upper);
        s_credits.bottomLimit = lower;
    }
}

void CreditsEnter(cIP2_2DP* root)
{
    if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
    {
        sound->SetLayerRamp(kMusicChannel, kCreditsMusicRamp);
        // The layer is started only when the play call answers something other than 0; the ramp is
        // asked for either way.
        if (sound->PlayMusic(kMusicChannel, kCreditsMusicBank, kCreditsMusicEvent, kCreditsLayer) != 0)
            sound->StartMusic(kMusicChannel, kCreditsLayer);
        sound->RampLayer(kMusicChannel, kCreditsMusicRamp);
    }
    XID_TypeIDSystem::GetInstance();
    cIP2_2DScene* scene = root->GetScene();
    // Replaced before the scene is tested, so an entry without a scene leaves empty state rather
    // than that of the last visit.
    s_credits = CreditsState{};
    s_credits.scene = scene;
    if (scene == nullptr)
        return;
    s_credits.master.Find(scene, kCreditsMasterItem);
    s_credits.roll.Find(scene, kCreditsRollItem);
    s_credits.topBar.Find(scene, kCreditsTopBar);
    s_credits.bottomBar.Find(scene, kCreditsBottomBar);
    ReadCreditsLimits();
    // Index 0 is skipped, and an index that gives no item is passed over.
    for (uint32_t index = 1; index < scene->ItemIndexEnd(); ++index)
    {
        const cIP2_2DP* item = scene->GetItemByIndex(index);
        if (item != nullptr && IsCreditsLineType(item->GetType()))
            s_credits.lines.push_back(item->GetFullID());
    }
}

void CreditsUpdate()
{
    // The roll's event is active only while the flow is not busy, so the credits hold still during
    // a flow change. This runs ahead of the scene test, as it needs just the roll item.
    if (cIP2_2DP* roll = s_credits.roll.Get())
        if (cIP2_2DEvent* event = roll->GetOrCreateEventSystem()->GetEvent(kCreditsRollEvent))
            event->m_active = !IsFlowBusy();
    if (s_credits.scene == nullptr)
        return;
    ReadCreditsLimits();
    // Squeezes the list in place. The write position is never ahead of the read one, so no unread
    // id is overwritten: with ids 5, 6, 7 and 6 deleted, 5 stays in slot 0, 7 moves to slot 1 and
    // the resize cuts the list to 2.
    size_t kept = 0;
    for (const uint32_t id : s_credits.lines)
    {
        cIP2_2DP* item = s_credits.scene->GetItemByXID(id);
        // A line deleted since entry leaves the roll.
        if (item == nullptr || !IsCreditsLineType(item->GetType()))
            continue;
        s_credits.lines[kept++] = id;
        float lower = 0.0f, upper = 0.0f;
        Bounds(item, &lower, &upper);
        item->SetActive(CreditsLineShown(lower, upper, s_credits.topLimit, s_credits.bottomLimit));
    }
    s_credits.lines.resize(kept);
}

// Both the exit and the leave message may bring this about in one visit; the second run finds
// empty state and just asks for the music fade again.
void CreditsLeave()
{
    if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
    {
        sound->RampLayer(kMusicChannel, kCreditsMusicRamp);
        sound->FadeOutMusic(kMusicChannel, kCreditsLayer);
    }
    s_credits = CreditsState{};
}

// ---- fade, input and docked screens ----

SceneItemRef s_fadePoly;
// Kept so that the update can ask whether this screen is still the top one, and leave the last
// input alone when it is not.
cIP2_2DScene* s_inputScene = nullptr;
struct DockedState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, listener, docked;
};
DockedState s_docked;
} // namespace

// Both tests are strict, so a line that merely touches a limit is hidden. With limits -300 and
// 300, a line at 290..320 is shown, as 290 < 300 and 320 > -300; one at 300..330 is not, as 300 <
// 300 fails.
bool CreditsLineShown(float lower, float upper, float topLimit, float bottomLimit)
{
    return lower < topLimit && upper > bottomLimit;
}

// A line deleted since the last update still counts until the next one; outside a visit the count
// is 0.
size_t CreditsLineCount()
{
    return s_credits.lines.size();
}

uint32_t UICallback_LegalScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        LegalEnter(root);
    else if (message == kMsg_Update)
        LegalUpdate(root);
    else if (message == kMsg_Exit)
        s_legal = LegalState{};
    return 1;
}

uint32_t UICallback_Credits(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        CreditsEnter(root);
    else if (message == kMsg_Update)
        CreditsUpdate();
    else if (message == kMsg_Exit || message == kMsg_Leave)
        CreditsLeave();
    return 1;
}

uint32_t UICallback_FadeScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        s_fadePoly.Find(root->GetScene(), kLegalFadeItem);
    else if (message == kMsg_Update)
        ClearLastInput();
    else if (message == kMsg_Exit)
    {
        // Fades every layer of the channel, where leaving the credits fades just their own.
        if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
            for (uint32_t layer = 0; layer < SoundResourceMan::kMusicLayersPerChannel; ++layer)
                sound->FadeOutMusic(kMusicChannel, layer);
        s_fadePoly.Forget();
    }
    return 1;
}

uint32_t UICallback_InputScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        s_inputScene = root->GetScene();
    else if (message == kMsg_Update && IsTopScene(s_inputScene))
        ClearLastInput();
    else if (message == kMsg_Exit)
        s_inputScene = nullptr;
    return 1;
}

uint32_t UICallback_DockedScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_docked.scene = root->GetScene();
        s_docked.master.Find(s_docked.scene, "MNU_Master");
        s_docked.listener.Find(s_docked.scene, "MNU_Listener");
        s_docked.docked.Find(s_docked.scene, "MNU_Docked");
    }
    else if (message == kMsg_Update && IsTopScene(s_docked.scene))
        ClearLastInput();
    else if (message == kMsg_Exit)
        s_docked = DockedState{};
    return 1;
}

uint32_t UICallback_Blank(cIP2_2DP*, uint32_t)
{
    return 1;
}
