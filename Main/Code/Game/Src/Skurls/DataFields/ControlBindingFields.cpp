/*
 * Answers the data fields of the control screens: choosing a pad layout, showing its legend, and
 * remapping single actions. A plain request reads and a commit changes something. Layout choices
 * take effect at once and ask for a save, which s_saveDeferred puts off while the save manager is
 * busy. The remap handlers share the working copy and the device held in NUI_Cache: edits and
 * resets stay in that copy until an apply commits it, and a cancel loads it again. Leaving the
 * remap screen also sends a save that was put off.
 */
#include "Skurls/DataFields/ControlBindingFields.h"

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/BindingText.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "XBase/XString.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kLegendRows = 11;
constexpr uint32_t kDeviceRows = 2;
// Devices are 0 for the keyboard and 1 for the pad, so this is the first value past them; tests
// use >= to turn away anything larger too.
constexpr uint32_t kNoDevice = 2;
constexpr int32_t kRefusedEvent = 9;

// Set when a layout is committed while a save chain runs. It is a flag and not a count, so several
// layout changes made during one chain end in a single put-off save.
bool s_saveDeferred = false;

bool IsCommit(const cNDS_FieldRequest& request)
{
    return request.m_bSet;
}

uint16_t SchemeType()
{
    return g_XIDTypeNumbers.GAME_CONTROL_SCHEME;
}
uint16_t LegendType()
{
    return g_XIDTypeNumbers.GAME_CONTROL_BINDING;
}
uint16_t RemapType()
{
    return g_XIDTypeNumbers.GAME_CONTROL_REMAP;
}

bool OnlineConnected()
{
    return NetSetup::GetLobby().IsConfabConnected();
}

// The user who plays the current turn of a local match, when one does; else the primary user.
uint32_t LayoutUser()
{
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (OnlineConnected() || !MatchSpec::IsAvailable())
        return primary;
    // A negative team means no turn is being played, and a computer's turn has no user whose
    // layout could be shown.
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (team < 0 || MatchSpec::IsTeamComputer(static_cast<uint32_t>(team)))
        return primary;
    // The team number serves as the player index here; a player whose user is no longer active
    // falls back to the primary user.
    const uint32_t player = UserMan::GetPlayerUser(static_cast<uint32_t>(team));
    return UserMan::IsUserActive(player) ? player : primary;
}

// A guest keeps no layout of its own: its host's is the one shown and changed.
uint32_t HostOf(uint32_t user)
{
    // The -1 stands both for a user who is no guest and for a guest without an owner; either keeps
    // its own number.
    const int32_t owner = UserMan::IsGuestUser(user) ? UserMan::GetOwnerUser(user) : -1;
    return owner >= 0 ? static_cast<uint32_t>(owner) : user;
}

void SetSelectedRow(cNDS_FieldRequest& request, int32_t row)
{
    // Without a typed store there is no selection to set, and the request is left as it is.
    if (request.m_pStore != nullptr && request.m_pStore->GetTyped() != nullptr)
        request.m_pStore->GetTyped()->m_SelectedRow = row;
}

// No save manager runs a chain.
bool SavesIdle()
{
    // A missing manager counts as idle, so a save is then requested straight away and not put off.
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves == nullptr || saves->IsIdle();
}

void RequestDeferredSaveWhenIdle()
{
    // Does nothing while the chain still runs; the flag stays up for a later call.
    if (s_saveDeferred && SavesIdle())
    {
        s_saveDeferred = false;
        SaveGameMan::RequestSave();
    }
}

// The label of a pad layout row: its text id.
bool SchemeLabel(cNDS_FieldRequest& request, int32_t* row)
{
    // The row is written even when the answer is false, so callers must test the answer before
    // they use it.
    CopyContext(request);
    *row = ContextRow(request, SchemeType());
    // A row past the layouts names none: committed, it would store a layout no binder knows.
    if (*row < 0 || *row >= static_cast<int32_t>(UserMan::GetPadLayoutCount()))
        return false;
    request.m_TextID.Set(UserMan::GetPadLayoutName(static_cast<uint32_t>(*row)));
    return true;
}

void SetLayout(uint32_t user, uint32_t layout, bool markSeen)
{
    // The caller has already turned a guest into its host. The changed mark is raised even if the
    // same layout is chosen again.
    UserMan::SetUserPadLayout(user, layout);
    UserMan::SetPadLayoutChanged(true);
    if (markSeen)
        SaveData::SetSeenControlLayoutDialog(UserMan::GetUserGamerSibling(user).GetGamer());
}

uint32_t ControlSchemeList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const uint32_t rows = FillIdList(*request, SchemeType(), UserMan::GetPadLayoutCount(), UserMan::GetPadLayoutCount());
    if (rows == 0)
        return 0;
    // The highlighted row is the layout number itself, taken from the host when a guest plays the
    // turn.
    SetSelectedRow(*request, static_cast<int32_t>(UserMan::GetUserPadLayout(HostOf(LayoutUser()))));
    return rows;
}

uint32_t ControlSchemeRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    int32_t row = -1;
    // Becomes 0 only when the save has to wait; the layout itself is already stored by then.
    uint32_t answer = 1;
    if (SchemeLabel(*request, &row) && IsCommit(*request))
    {
        const uint32_t user = LayoutUser();
        // A guest's choice changes its host's layout but does not mark the layout dialog as seen
        // for the host.
        SetLayout(HostOf(user), static_cast<uint32_t>(row), !UserMan::IsGuestUser(user));
        // Bindings are loaded for the user who plays, not for the host that stores the layout: a
        // guest's turn reloads the guest.
        const uint32_t reloaded = OnlineConnected() ? UserMan::GetPrimaryUser() : user;
        const int32_t team = MatchSpec::IsAvailable() ? BaseTurnStats::GetCurrentTeam() : -1;
        // Only the user whose turn it is gets new bindings now. Without a match the team is -1 and
        // nothing is reloaded.
        if (team >= 0 && UserMan::GetUserPlayerIndex(reloaded) == static_cast<uint32_t>(team))
            UserMan::LoadUserBindings(reloaded);
        if (!SavesIdle())
        {
            s_saveDeferred = true;
            answer = 0;
        }
        else
            SaveGameMan::RequestSave();
    }
    // Runs on plain reads as well, so the first row asked for after the chain has ended sends the
    // save that was put off.
    RequestDeferredSaveWhenIdle();
    return answer;
}

uint32_t ControlBindingList(cNDS_FieldRequest* request)
{
    return request != nullptr ? FillIdList(*request, LegendType(), kLegendRows, kLegendRows) : 0u;
}

uint32_t ControlBindingRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t row = ContextRow(*request, LegendType());
    if (row < 0)
        return 0;
    // The legend follows the primary user's layout, even during another user's turn.
    const uint32_t layout = UserMan::GetUserPadLayout(UserMan::GetPrimaryUser());
    request->m_TextID.Set(UserMan::GetControlLabel(layout, static_cast<uint32_t>(row)));
    return 1;
}

uint32_t PrimaryControlSchemeRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    int32_t row = -1;
    // Stores the choice for the primary user alone, whoever's turn it is; it neither loads
    // bindings nor asks for a save. A row outside the layouts changes nothing, yet the answer is
    // still 1.
    if (SchemeLabel(*request, &row) && IsCommit(*request))
        SetLayout(UserMan::GetPrimaryUser(), static_cast<uint32_t>(row), true);
    return 1;
}

bool AnyPadConnected()
{
    return UserMan::CountConnectedPads() > 0;
}

uint32_t RemapDeviceList(cNDS_FieldRequest* request)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (request == nullptr || cache == nullptr || cache->BindingDevice >= kNoDevice)
        return 0;
    const bool pad = AnyPadConnected();
    // With the pad unplugged the list has only the keyboard row, so the device must drop to 0
    // first or the selection below would point at a row that is not there.
    if (!pad && cache->BindingDevice == 1)
        cache->BindingDevice = 0;
    const uint32_t rows = FillIdList(*request, RemapType(), pad ? 2u : 1u, kDeviceRows);
    if (rows == 0)
        return 0;
    SetSelectedRow(*request, static_cast<int32_t>(cache->BindingDevice));
    return rows;
}

uint32_t RemapDeviceRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    const int32_t row = ContextRow(*request, RemapType());
    if (row < 0 || row >= int32_t(kDeviceRows))
        return 0;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The device chosen here decides which actions the action list offers and which device's
    // bindings it describes.
    if (IsCommit(*request) && cache != nullptr)
        cache->BindingDevice = static_cast<uint32_t>(row);
    SetText(*request, Gui::Translate(row == 0 ? "Gui.Controls.Keyboard" : "Gui.Controls.GamePad"));
    return 1;
}

// The working copy while it has actions and the device is one the screen edits.
HuxScript::Datum* EditedCopy(uint32_t* device)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // The device is written only on success; callers start it at kNoDevice, which stays when there
    // is no copy.
    if (cache == nullptr || !cache->BindingsCopy || cache->BindingDevice >= kNoDevice)
        return nullptr;
    *device = cache->BindingDevice;
    return cache->BindingsCopy.Get();
}

uint32_t RemapActionList(cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr || !request->m_pStore->Create(cNDS_Store::kType_ID))
        return 0;
    auto* ids = static_cast<cNDS_ID_Store*>(request->m_pStore->GetTyped());
    uint32_t device = kNoDevice;
    const HuxScript::Datum* copy = EditedCopy(&device);
    const uint32_t children = copy != nullptr ? copy->GetChildCount() : 0u;
    // The low 16 bits of an id hold the child's place plus one, so at most 0xFFFF children can be
    // numbered without spilling into the type in the upper half. Without a copy the list is simply
    // empty.
    uint32_t* values = ids->Allocate(static_cast<int32_t>(children < 0xFFFFu ? children : 0xFFFFu));
    int32_t count = 0;
    // Ids carry the child's place in the copy, not the place in the list: if only children 0 and 2
    // can be remapped, the low halves are 1 and 3. The row handlers can thus index the copy
    // directly. The capacity test cuts the list short if the store holds fewer than asked.
    for (uint32_t i = 0; i < children && count < ids->GetCapacity(); ++i)
        if (UserMan::IsRemappable(copy->GetChild(i)->GetNameText(), device))
            values[count++] = static_cast<uint32_t>(RemapType()) << 16 | (i + 1);
    ids->SetCount(count);
    return static_cast<uint32_t>(count);
}

// The copy's action the row names, the request made a blank text answer first; null without
// a request, a copy or past its children.
const HuxScript::Datum* RowAction(cNDS_FieldRequest* request, uint32_t* device)
{
    if (request == nullptr)
        return nullptr;
    CopyContext(*request);
    BlankText(*request);
    const HuxScript::Datum* copy = EditedCopy(device);
    const int32_t row = ContextRow(*request, RemapType());
    // The row is checked against the copy as it is now, since the copy may have been replaced
    // after the list was filled.
    if (copy == nullptr || row < 0 || static_cast<uint32_t>(row) >= copy->GetChildCount())
        return nullptr;
    return copy->GetChild(static_cast<uint32_t>(row));
}

std::string ActionNameText(const char* action)
{
    // The text key is built from the action's own name, so an action called Jump needs a text
    // under Gui.Controls.Jump; a new action needs its text added too.
    const std::string key = std::string("Gui.Controls.") + action;
    return Gui::Translate(key.c_str());
}

uint32_t RemapActionBinding(cNDS_FieldRequest* request)
{
    uint32_t device = kNoDevice;
    const HuxScript::Datum* action = RowAction(request, &device);
    if (action == nullptr)
        return 0;
    XString text;
    XString scratch;
    // The call fills these two flags as well, but only the text is shown here.
    bool noControl = false;
    bool axisPending = false;
    DescribeBinding(action, UserMan::GetDeviceKindName(device), &text, &scratch, &noControl, &axisPending, true);
    SetText(*request, static_cast<const char*>(text));
    return 1;
}

uint32_t RemapActionName(cNDS_FieldRequest* request)
{
    uint32_t device = kNoDevice;
    const HuxScript::Datum* action = RowAction(request, &device);
    if (action == nullptr)
        return 0;
    SetText(*request, ActionNameText(action->GetNameText()).c_str());
    return 1;
}

uint32_t RemapPromptBody(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const cIP2_2DScene* scene = request->m_pItem != nullptr ? request->m_pItem->GetScene() : nullptr;
    if (cache == nullptr || !cache->BindingsCopy || scene == nullptr)
        return 0;
    // The prompt's action comes from the scene's context and not from a row. The low half is
    // one-based as in the action list, with 0 for none: 5 names child 4.
    const uint32_t index = scene->GetDataContextID() & 0xFFFFu;
    if (index == 0 || index > cache->BindingsCopy->GetChildCount())
        return 0;
    const std::string body = std::string(Gui::Translate("FE.ControlBinding.Body")) + " " +
                             ActionNameText(cache->BindingsCopy->GetChild(index - 1)->GetNameText());
    SetText(*request, body.c_str());
    return 1;
}

uint32_t ResetToLayout(cNDS_FieldRequest* request, uint32_t layout)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (request == nullptr || !IsCommit(*request) || cache == nullptr)
        return 0;
    // The defaults are built for the primary user's layout: the one asked for stands in.
    const uint32_t primary = UserMan::GetPrimaryUser();
    // Only the working copy should take on the new layout. The user's own is put back right after
    // the reset, so nothing may return between the two calls.
    const uint32_t kept = UserMan::GetUserPadLayout(primary);
    UserMan::SetUserPadLayout(primary, layout);
    cache->ResetBindingsCopy();
    UserMan::SetUserPadLayout(primary, kept);
    // The focus comes back to the reset button at the scene's next draw, unless the screen
    // cancels the move first.
    if (cIP2_2DP* item = request->m_pItem; item != nullptr && item->GetScene() != nullptr)
        item->GetScene()->SetFocusTarget(item->GetFullID());
    return 0;
}

uint32_t RemapResetLayout0(cNDS_FieldRequest* request)
{
    // A handler receives nothing but the request, so each layout's reset needs a function and a
    // field number of its own.
    return ResetToLayout(request, 0);
}

uint32_t RemapResetLayout1(cNDS_FieldRequest* request)
{
    return ResetToLayout(request, 1);
}

void Refuse(cIP2_2DP* item)
{
    if (item != nullptr)
        item->PlayEvent(kRefusedEvent, 0, 0, item->GetFullID(), 0.0f);
}

cIP2_2DScene* SceneOf(const cNDS_FieldRequest& request)
{
    return request.m_pItem != nullptr ? request.m_pItem->GetScene() : nullptr;
}

bool IsLeaving(const cIP2_2DScene* scene)
{
    // No scene counts as not leaving, so a commit without one still goes through.
    return scene != nullptr && (scene->GetFlags() & cIP2_2DScene::kFlag_ExitRequested) != 0;
}

// The controls screen goes: the flow takes the scene's exit, and a put-off save goes with it.
void Leave(cIP2_2DScene* scene)
{
    // The save goes out before the exit is requested and does not wait for the manager to be idle,
    // because the layout rows that would retry it may not be asked again.
    FlushDeferredControlSave();
    if (scene != nullptr)
        scene->SetFlagBits(cIP2_2DScene::kFlag_ExitRequested, true);
}

uint32_t RemapApply(cNDS_FieldRequest* request)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (request == nullptr || !IsCommit(*request) || cache == nullptr)
        return 0;
    // An incomplete copy is refused with the item's event and stays as edited, so the player can
    // finish it.
    if (!cache->BindingsCopyIsComplete())
    {
        Refuse(request->m_pItem);
        return 0;
    }
    cache->CommitBindingsCopy();
    // Drops a focus move still waiting, such as the one a reset has asked for; the screen stays
    // open.
    if (cIP2_2DScene* scene = SceneOf(*request))
        scene->ClearFocusTarget();
    return 0;
}

uint32_t RemapApplyAndExit(cNDS_FieldRequest* request)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The exit flag stays up while the scene is closing, so a second press in that time neither
    // commits nor leaves again.
    if (request == nullptr || !IsCommit(*request) || cache == nullptr || IsLeaving(SceneOf(*request)))
        return 0;
    if (!cache->BindingsCopyIsComplete())
    {
        Refuse(request->m_pItem);
        return 0;
    }
    cache->CommitBindingsCopy();
    Leave(SceneOf(*request));
    return 0;
}

uint32_t RemapCancelAndExit(cNDS_FieldRequest* request)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (request == nullptr)
        return 0;
    if (IsCommit(*request) && cache != nullptr && !IsLeaving(SceneOf(*request)))
    {
        // Loading the copy again throws the edits away, so no completeness check is needed before
        // leaving.
        cache->LoadBindingsCopy();
        Leave(SceneOf(*request));
    }
    return 1;
}

uint32_t RemapClearFocusMove(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    cIP2_2DScene* scene = SceneOf(*request);
    // Cancels the move only if it is aimed at this very item; a move towards another item goes on.
    if (IsCommit(*request) && scene != nullptr && request->m_pItem != nullptr &&
        scene->GetFocusTarget() == request->m_pItem->GetFullID())
        scene->CancelFocusMove();
    return 1;
}

// The first value is the field's number, the key by which it is known, and not a position: 630
// stands beside 610 because both are resets.
constexpr DataFieldRow kFields[] = {
    {366, &ControlSchemeList},
    {367, &ControlSchemeRow},
    {368, &ControlBindingList},
    {369, &ControlBindingRow},
    {557, &PrimaryControlSchemeRow},
    {604, &RemapDeviceList},
    {605, &RemapDeviceRow},
    {606, &RemapActionList},
    {607, &RemapActionBinding},
    {608, &RemapActionName},
    {609, &RemapPromptBody},
    {610, &RemapResetLayout0},
    {630, &RemapResetLayout1},
    {611, &RemapApply},
    {633, &RemapApplyAndExit},
    {634, &RemapCancelAndExit},
    {650, &RemapClearFocusMove},
};
} // namespace

bool RegisterControlBindingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}

void FlushDeferredControlSave()
{
    // Does nothing unless a save was put off, so it can be called on any way out of the screen.
    if (!s_saveDeferred)
        return;
    // Cleared before the request, so one put-off save is sent only once.
    s_saveDeferred = false;
    SaveGameMan::RequestSave();
}

bool IsControlSaveDeferred()
{
    return s_saveDeferred;
}
