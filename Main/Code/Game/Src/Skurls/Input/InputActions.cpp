/*
 * Keeps the run's table of input actions, where an action's index is the place it was registered
 * at, and supplies the game's own constant lists of actions. Registration appends to the table,
 * and lookups scan it by name ignoring case. Clearing empties the table together with the flags
 * and marks that UserMan and Gui keep for the actions, and moves the revision on so that cached
 * indices can be recognised as stale. NamedInputAction caches one index and checks it against the
 * table each time it is asked.
 */
#include "Skurls/Input/InputActions.h"

#include <strings.h>

#include <string>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/UserMan.h"

namespace
{
// Names are copied into fixed slots: a pointer handed out stays valid until its slot is
// registered again.
struct ActionTable
{
    // The array never moves or grows, unlike a vector of strings, whose reallocation would
    // invalidate the pointers GetInputActionName gives out.
    std::string names[kMaxInputActions];
    uint32_t count = 0;
    // Goes up on registering and on clearing, and is never set back.
    uint32_t revision = 0;
    // Limits the warning to one for each filling of the table; clearing the table allows it again.
    bool fullReported = false;
};

ActionTable& Actions()
{
    // Built on the first call, so an action can be registered from another file's static
    // initialisation without depending on the order of the two.
    static ActionTable table;
    return table;
}
} // namespace

int32_t RegisterInputAction(const char* name)
{
    ActionTable& table = Actions();
    // A duplicate gives -1 and not the index already held; a caller that wants that index has to
    // use FindInputAction. "pause" counts as a duplicate of "Pause".
    if (name == nullptr || FindInputAction(name) >= 0)
        return -1;
    if (table.count >= kMaxInputActions)
    {
        if (!table.fullReported)
            GameLogWarning("input: the action table holds %u actions; \"%s\" is not registered",
                           static_cast<unsigned>(kMaxInputActions), name);
        table.fullReported = true;
        return -1;
    }
    // The name goes in the first free slot and the count rises only in the return, so the index
    // handed back is the old count: 0 for the first action, 1 for the second.
    table.names[table.count] = name;
    ++table.revision;
    return static_cast<int32_t>(table.count++);
}

uint32_t GetInputActionCount()
{
    return Actions().count;
}

const char* GetInputActionName(uint32_t index)
{
    const ActionTable& table = Actions();
    // The text belongs to the table. Clearing the table empties the string, so a pointer kept past
    // that no longer gives the name.
    return index < table.count ? table.names[index].c_str() : nullptr;
}

bool IsMappableAction(uint32_t index)
{
    // The flag lives with the local users, by action index; the table here holds names only.
    return UserMan::IsActionRecordable(index);
}

int32_t FindInputAction(const char* name)
{
    if (name == nullptr)
        return -1;
    const ActionTable& table = Actions();
    for (uint32_t i = 0; i < table.count; ++i)
    {
        // At most one slot can match, because registration refuses names that differ only in case.
        // The scan is linear, so code that asks often should hold the index, as NamedInputAction
        // does.
        if (strcasecmp(table.names[i].c_str(), name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void ClearInputActions()
{
    ActionTable& table = Actions();
    // Only the slots in use are emptied; those past the count hold no name.
    for (uint32_t i = 0; i < table.count; ++i)
        table.names[i].clear();
    table.count = 0;
    // The revision rises here rather than returning to 0. Registering 120 actions in a new table
    // gives revision 120, clearing gives 121 and registering them again gives 241: the count is
    // 120 both times, but the revisions differ.
    ++table.revision;
    table.fullReported = false;
    // The flags and marks go with the names; otherwise an action registered later at the same
    // index could take over those of the old one.
    UserMan::ClearActionFlags();
    Gui::ClearActionMarks();
}

uint32_t GetInputActionRevision()
{
    return Actions().revision;
}

int32_t NamedInputAction::Index()
{
    // The held index is trusted only if the table still has this name there. In the usual case
    // that costs one string comparison instead of a scan; an index past a shortened table gives
    // null and leads to a new search.
    const char* held = m_index >= 0 ? GetInputActionName(uint32_t(m_index)) : nullptr;
    // A failed search stores -1, so the next call searches again and finds the action once it has
    // been registered.
    if (held == nullptr || strcasecmp(held, m_name) != 0)
        m_index = FindInputAction(m_name);
    return m_index;
}

namespace
{
// The order is the index: saved bindings, replays and online pages rely on it, so an action is
// only ever appended ("SkurlFlipFace" and the aim actions came after "CameraCentre").
constexpr GameInputAction kGameInputActions[kGameInputActionCount] = {
    {"UserMenu", false, false},
    {"Pause", true, true},
    {"CameraTrackLeft", false, true},
    {"CameraTrackRight", false, true},
    {"CameraTrackUp", false, true},
    {"CameraTrackDown", false, true},
    {"CameraZoomToggle", false, true},
    {"CameraAxisX", false, true},
    {"CameraAxisY", false, true},
    {"CameraUp", false, true},
    {"CameraDown", false, true},
    {"CameraLeft", false, true},
    {"CameraRight", false, true},
    {"Select", true, true},
    {"Cancel", false, false},
    {"SkurlLeft", true, true},
    {"SkurlRight", true, true},
    {"SkurlUp", true, true},
    {"SkurlDown", true, true},
    {"SkurlJumpSecondary", true, true},
    {"SkurlJumpPrimary", true, true},
    {"SkurlFireWeapon", true, true},
    {"SkurlEnterExitVehicle", true, true},
    {"SkurlAltFireWeapon", true, true},
    {"SkurlRequestReplay", false, true},
    {"Weapon1", true, true},
    {"Weapon2", true, true},
    {"Weapon3", true, true},
    {"Weapon4", true, true},
    {"Weapon5", true, true},
    {"Weapon6", true, true},
    {"Weapon7", true, true},
    {"Weapon8", true, true},
    {"Weapon9", true, true},
    {"FuseNext", true, true},
    {"FuseTime1", true, true},
    {"FuseTime2", true, true},
    {"FuseTime3", true, true},
    {"FuseTime4", true, true},
    {"FuseTime5", true, true},
    {"FuseTime6", true, true},
    {"InputRecord", true, true},
    {"InputPlayback", true, true},
    {"FastForward", true, true},
    {"SheepLock", true, true},
    {"NavigateUp", false, true},
    {"NavigateDown", false, true},
    {"NavigateLeft", false, true},
    {"NavigateRight", false, true},
    {"DropCrate", true, true},
    {"PointerPosGuiX", false, false},
    {"PointerPosGuiY", false, false},
    {"PointerPosNormalisedX", false, false},
    {"PointerPosNormalisedY", false, false},
    {"PointerDeltaX", false, false},
    {"PointerDeltaY", false, false},
    {"MarqueeSizeToggle", true, true},
    {"CameraZoomIn", false, true},
    {"CameraZoomOut", false, true},
    {"CameraZoomInPad", false, true},
    {"CameraZoomOutPad", false, true},
    {"AnyInput", true, false},
    {"AnyRecordableInput", true, false},
    {"SelectRight", true, true},
    {"MouseDrag", true, true},
    {"GirderRotateLeft", true, true},
    {"GirderRotateRight", true, true},
    {"SkipReplay", false, true},
    {"NavigateScrollUp", false, false},
    {"NavigateScrollDown", false, false},
    {"LevelCompletePad", false, false},
    {"TouchpadNewGesture", true, false},
    {"TouchpadGestureOneIndex", true, false},
    {"TouchpadGestureTwoIndex", true, false},
    {"NavigatePageUp", false, true},
    {"NavigatePageDown", false, true},
    {"NavigateTabLeft", false, false},
    {"NavigateTabRight", false, false},
    {"TargetSelect", true, true},
    {"TargetDirection", true, true},
    {"TargetCancel", true, true},
    {"TargetUpDown", true, true},
    {"TargetLeftRight", true, true},
    {"TargetUp", true, true},
    {"TargetDown", true, true},
    {"TargetLeft", true, true},
    {"TargetRight", true, true},
    {"TargetWorldX", true, false},
    {"TargetWorldY", true, false},
    {"AltSelect", false, false},
    {"AccountPicker", false, false},
    {"VoicePlay", false, false},
    {"VoicePause", false, false},
    {"NewUI_MouseL", false, true},
    {"NewUI_ButtonAccept", false, true},
    {"NewUI_MouseR", false, true},
    {"NewUI_Back", false, false},
    {"NewUI_Pause", false, false},
    {"NewUI_Context1", false, true},
    {"NewUI_Context2", false, true},
    {"NewUI_WeaponPanel", false, true},
    {"NewUI_WeaponPanelTab", false, true},
    {"NewUI_Chat", false, false},
    {"NewUI_PageUp", false, true},
    {"NewUI_PageDown", false, true},
    {"NewUI_Home", false, true},
    {"NewUI_End", false, true},
    {"NewUI_MouseWheel", false, true},
    {"NewUI_MouseDoubleClick", false, true},
    {"NewUI_ToggleChat", false, false},
    {"NewUI_SpaceOnly", false, true},
    {"SkurlPanelNext", false, true},
    {"NewUI_Use", false, true},
    {"NewUI_Restart", false, true},
    {"PushToTalk", false, true},
    {"MouseMoved", true, false},
    {"CameraCentre", false, true},
    {"SkurlFlipFace", true, true},
    {"SkurlAimAngleSet", true, true},
    {"SkurlAimAngle", true, true},
};

// All eight have countsAsAny false in the table above. The names must stay in step with that
// table, since nothing here checks them against it.
constexpr const char* kAnalogueInputActions[kAnalogueInputActionCount] = {
    "PointerPosGuiX", "PointerPosGuiY", "PointerPosNormalisedX", "PointerPosNormalisedY",
    "PointerDeltaX",  "PointerDeltaY",  "TargetWorldX",          "TargetWorldY",
};

// Unlike the analogue actions, these three are both recordable and counted as any input in the
// table above.
constexpr const char* kKeptOnSuspendInputActions[kKeptOnSuspendInputActionCount] = {"FastForward", "SheepLock",
                                                                                     "MouseDrag"};
} // namespace

// The pointer carries no length: callers go up to kGameInputActionCount. The table is constant and
// lives as long as the program, so the pointer can be kept.
const GameInputAction* GetGameInputActions()
{
    return kGameInputActions;
}

const char* const* GetAnalogueInputActions()
{
    return kAnalogueInputActions;
}

const char* const* GetKeptOnSuspendInputActions()
{
    return kKeptOnSuspendInputActions;
}
