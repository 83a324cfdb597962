/*
 * Runs one capture and one write on a single entry of the working binding tree. Entering resets
 * the editor, picks the entry by the scene's context, names the sources to listen to and chooses a
 * mode with its target datums. Updates feed the capture until it ends; then Apply checks the
 * control against the mode, clears clashes through the whole tree, writes the targets and closes.
 * The targets are raw pointers into that tree, so they are emptied wherever it is let go. Flags
 * make sure the input lock is returned just when this editor took it, and that the closing event
 * starts once.
 */
#include "Skurls/Screens/ControlBindingEditor.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/BindingDatum.h"
#include "Skurls/Input/BindingPaths.h"
#include "Skurls/Input/BindingText.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Screens/SceneMessages.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
using BindingDatum::IsKind;
using BindingDatum::kMapInner;


constexpr uint32_t kPadSources = 12;
// Left in a pad action that lost its control, so the loss stays visible in the binding; a keyboard
// action is emptied instead.
constexpr const char* kTakenPadControl = "DUPLICATE";

// A map without a child of that name is left as it is; none is added.
void WriteNumber(HuxScript::Datum* map, const char* name, float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    if (HuxScript::Datum* child = map->Find(name))
        child->SetValue(text);
}

// The map must not be null. Its children are found by name here, while the clash test reads the
// first two by position.
void WriteRange(HuxScript::Datum* map, float iMin, float iMax, float oMin, float oMax)
{
    WriteNumber(map, "Imin", iMin);
    WriteNumber(map, "Imax", iMax);
    WriteNumber(map, "Omin", oMin);
    WriteNumber(map, "Omax", oMax);
}

// The "Action" a target names: its own for a "Get", its inner Get's for a "Map", else the
// target is that datum.
HuxScript::Datum* ActionOf(HuxScript::Datum* target)
{
    if (target == nullptr)
        return nullptr;
    if (IsKind(target, "Get"))
        return target->Find("Action");
    // Goes down through nested maps until it reaches something other than a whole map.
    if (BindingDatum::IsWholeMap(target))
        return ActionOf(target->GetChild(kMapInner));
    // A map that is not whole, or a "Xor" with its several children, names no one action, so there
    // is nothing to write to.
    if (IsKind(target, "Map") || IsKind(target, "Xor"))
        return nullptr;
    return target;
}

// A null target, or one without an action, is passed over quietly, so callers may hand in a path
// that did not resolve.
void SetAction(HuxScript::Datum* target, const std::string& control)
{
    if (HuxScript::Datum* action = ActionOf(target))
        action->SetValue(control.c_str());
}

// One action's clash test; pending marks a pad axis "Get" its map must judge.
struct ClashTest
{
    // A reference: the string must outlive the test, which holds within one ClearClashes call.
    const std::string& control;
    bool pad;
    // The part of the axis the new binding takes: -1..0 or 0..1 for a half, -1..1 for a whole axis
    // or a button.
    float min;
    float max;

    // Walks down to each "Get" that holds the control. Keyboard and pad button clashes are settled
    // there and then; an axis just raises pending, since whether it clashes depends on the range
    // of the map around it.
    void Test(HuxScript::Datum* datum, bool* pending, uint32_t depth) const
    {
        // The depth starts at 1 and grows with each "Xor" or map, which bounds the recursion;
        // anything nested deeper is left as it is.
        if (datum == nullptr || depth > InputBinder::kMaxMapperDepth)
            return;
        if (IsKind(datum, "Get"))
        {
            HuxScript::Datum* action = datum->Find("Action");
            if (action == nullptr || control != action->GetValueText())
                return;
            if (!pad)
                action->SetValue("");
            else if (IsAxisControlName(control.c_str()))
                *pending = true;
            else
                action->SetValue(kTakenPadControl);
            return;
        }
        if (IsKind(datum, "Xor"))
        {
            for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
                Test(datum->GetChild(i), pending, depth + 1);
            return;
        }
        if (!BindingDatum::IsWholeMap(datum))
            return;
        HuxScript::Datum* inner = datum->GetChild(kMapInner);
        // A flag of its own, not the caller's: this map settles its inner axis itself, so an
        // enclosing map does not judge it again.
        bool innerPending = false;
        Test(inner, &innerPending, depth + 1);
        if (!innerPending)
            return;
        // Binding the half 0..1 gives min 0 and max 1. A map over -1..0 is kept, as -1 differs
        // from min and its upper end is 0. A map over 0..1 matches and is taken, and one over
        // -1..1 has no end at 0, so it is taken too. Binding the whole axis, min -1 and max 1,
        // takes both halves.
        const float iMin = BindingDatum::ChildNumber(datum, 0);
        const float iMax = BindingDatum::ChildNumber(datum, 1);
        // The other half of the same axis keeps its binding.
        if ((iMin == 0.0f && iMax != max) || (iMin != min && iMax == 0.0f))
            return;
        SetAction(inner, kTakenPadControl);
    }

    void TestAction(HuxScript::Datum* binding) const
    {
        bool pending = false;
        Test(binding, &pending, 1);
        // An axis read whole, in no map, has no half to keep: the new binding takes it.
        if (pending && IsKind(binding, "Get"))
            SetAction(binding, kTakenPadControl);
    }
};

bool InGroups(const std::vector<HuxPtr<HuxScript::Datum>>& groups, const char* action)
{
    for (const HuxPtr<HuxScript::Datum>& group : groups)
    {
        // Starts from 0 for each group, so every group is searched from its beginning.
        int32_t iterator = 0;
        if (group->FindNext(action, &iterator) != nullptr)
            return true;
    }
    return false;
}
} // namespace

ControlBindingEditor& ControlBindingEditor::Get()
{
    // Never destroyed: the datums it may hold must not be let go after the datum system is.
    static ControlBindingEditor* editor = new ControlBindingEditor;
    return *editor;
}

uint32_t ControlBindingEditor::HandleMessage(cIP2_2DP* item, uint32_t message)
{
    // The flow's leave ends the visit at once, rather than when the screen goes and its exit
    // comes: a prompt taken away while listening holds every user's input until then.
    if (message == SceneMessages::kFlowLeave)
    {
        Reset();
        return 1;
    }
    return SceneMessages::Dispatch(
        message, [&] { Enter(item); }, [&] { Update(); }, [&] { Reset(); });
}

void ControlBindingEditor::Reset()
{
    // Must come before the flag is cleared below: the flag alone tells whether the lock is this
    // editor's to give back.
    if (m_inputSuspended)
        Gui::LockAllUsers(false);
    m_scene = nullptr;
    m_menu = nullptr;
    m_deviceKind = kNoDevice;
    m_deviceName = "";
    m_bindingCopy.Reset();
    m_entry.Reset();
    // These point into the tree released just above and must not outlive it.
    for (HuxScript::Datum*& target : m_targets)
        target = nullptr;
    m_mode = kMode_Idle;
    // Clearing the capture forgets its sources but not that it listens: stop it first.
    m_capture.Stop();
    m_capture.Clear();
    m_inputSuspended = false;
    m_closeStarted = false;
}

void ControlBindingEditor::Enter(cIP2_2DP* item)
{
    // A visit that ended without its exit message is wiped first, its input lock included.
    Reset();
    m_scene = item != nullptr ? item->GetScene() : nullptr;
    m_menu = m_scene != nullptr ? m_scene->GetItemByName("MNU_Master") : nullptr;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache != nullptr)
        m_bindingCopy = cache->GetBindingsCopy();
    // The low 16 bits count the actions from 1: a context of 3 picks child 2. With 0, or a number
    // past the last child, the entry stays empty, no mode is chosen and the prompt closes at once.
    const uint32_t context = m_scene != nullptr ? m_scene->GetDataContextID() & 0xFFFFu : 0u;
    if (m_bindingCopy && context >= 1 && context <= m_bindingCopy->GetChildCount())
        m_entry = m_bindingCopy->GetChild(context - 1);

    m_deviceKind = cache != nullptr ? cache->BindingDevice : kNoDevice;
    m_deviceName = UserMan::GetDeviceKindName(m_deviceKind);
    m_capture.Clear();
    if (IsPad())
    {
        char name[16];
        // The sources are named GamePad0 to GamePad11 without asking which are connected; Update
        // closes the prompt when no pad is.
        for (uint32_t pad = 0; pad < kPadSources; ++pad)
        {
            std::snprintf(name, sizeof(name), "GamePad%u", pad);
            m_capture.AddSource(name);
        }
    }
    else if (m_deviceName[0] != '\0')
        m_capture.AddSource(m_deviceName);

    ChooseTargets();
    // Lock and flag are set together, so that Reset and Close know to undo the lock.
    if (m_mode != kMode_Idle)
    {
        Gui::LockAllUsers(true);
        m_inputSuspended = true;
        m_capture.Start();
    }
    // The full axis mode keeps its target in slot 2 and the others in slot 0. A mode with an empty
    // slot means the place to write was not found, and Close then returns the lock taken just
    // above.
    const HuxScript::Datum* edited = m_mode == kMode_FullAxis ? m_targets[2] : m_targets[0];
    if (m_mode == kMode_Idle || edited == nullptr)
    {
        // Nothing to write into: the prompt writes nothing later either.
        m_mode = kMode_Idle;
        m_capture.Stop();
        Close();
    }
}

// Slot 0 takes the plain or button target, slot 1 the half-axis map and slot 2 the full-axis map.
// For a mapped pad action the mode comes from a newly made binder's bindings, not from the edited
// entry, whose ranges an earlier capture may have rewritten.
void ControlBindingEditor::ChooseTargets()
{
    for (HuxScript::Datum*& target : m_targets)
        target = nullptr;
    m_mode = kMode_Idle;
    if (!m_entry || m_deviceName[0] == '\0')
        return;
    if (!BindingPaths::HasMapForSource(m_entry, m_deviceName))
    {
        m_mode = kMode_Plain;
        m_targets[0] = BindingPaths::FindActionForSource(m_entry, m_deviceName);
        return;
    }
    // A keyboard binding held inside a map gets no target.
    if (!IsPad())
        return;
    HuxPtr<InputBinder> fresh = UserMan::CreateUserBinder(UserMan::GetPrimaryUser());
    HuxPtr<HuxScript::Datum> defaults = fresh ? fresh->Save() : HuxPtr<HuxScript::Datum>();
    int32_t iterator = 0;
    // Points into the saved defaults, which must therefore stay alive until the paths below are
    // built.
    const HuxScript::Datum* original = defaults ? defaults->FindNext(m_entry->GetNameText(), &iterator) : nullptr;
    std::string path;
    if (BindingPaths::FindMapWithRange(original, -1.0f, 1.0f) != nullptr)
    {
        m_mode = kMode_FullAxis;
        // The path is worked out on the default binding and then followed in the edited one; when
        // it leads nowhere the target stays null.
        if (BindingPaths::BuildMapPath(original, -1.0f, 1.0f, &path))
            m_targets[2] = BindingPaths::Resolve(m_entry, path);
        return;
    }
    m_mode = BindingPaths::IsAxisBinding(original, "GamePad") ? kMode_HalfAxis : kMode_ButtonMap;
    if (BindingPaths::BuildMapPath(original, 0.0f, 1.0f, &path))
        m_targets[0] = BindingPaths::Resolve(m_entry, path);
    if (m_mode == kMode_HalfAxis && BindingPaths::BuildAxisMapPath(original, "GamePad", &path))
        m_targets[1] = BindingPaths::Resolve(m_entry, path);
}

bool ControlBindingEditor::AnyPadConnected() const
{
    return UserMan::CountConnectedPads() > 0;
}

void ControlBindingEditor::Update()
{
    // Without the watched device nothing can be captured, and the prompt would hold every
    // user's input for good.
    if ((IsPad() && !AnyPadConnected()) || (!IsPad() && FindInputSource(m_deviceName) == nullptr))
    {
        m_capture.Stop();
        m_mode = kMode_Idle;
        Close();
        return;
    }
    // A result is looked for only once the capture has stopped by itself.
    if (m_capture.IsCapturing())
    {
        m_capture.Update();
        return;
    }
    // Also reached at each update after the prompt has closed; Close can be repeated without
    // effect.
    if (m_mode == kMode_Idle || !m_capture.HasCaptured())
    {
        m_mode = kMode_Idle;
        Close();
        return;
    }
    const std::string control = m_capture.GetCapturedControl();
    if (control == "Escape")
    {
        m_capture.Stop();
        m_mode = kMode_Idle;
        Close();
        return;
    }
    // Start cannot be bound: the prompt listens again with its mode and targets unchanged.
    if (control == "Start")
    {
        Restart();
        return;
    }
    Apply(control, m_capture.GetCapturedValue());
}

// A control of the wrong kind for the mode returns early through Restart and writes nothing. The
// accepted cases break out to the common end, which goes idle and closes.
void ControlBindingEditor::Apply(const std::string& control, float value)
{
    const bool axis = IsAxisControlName(control.c_str());
    switch (m_mode)
    {
    case kMode_FullAxis:
        if (!axis)
            return Restart();
        ClearClashes(control, -1.0f, 1.0f);
        SetAction(m_targets[2], control);
        break;
    case kMode_HalfAxis:
        // This slot is not checked on entry, so it is tested here before WriteHalfAxis writes
        // through it.
        if (axis && m_targets[1] == nullptr)
            return Restart();
        if (axis)
            WriteHalfAxis(m_targets[1], control, value);
        else
            WriteButton(m_targets[0], control);
        break;
    case kMode_ButtonMap:
        // Here an axis and a button share slot 0: the one map serves both, its range rewritten to
        // suit.
        if (axis)
            WriteHalfAxis(m_targets[0], control, value);
        else
            WriteButton(m_targets[0], control);
        break;
    case kMode_Plain:
        if (axis)
            return Restart();
        WriteButton(m_targets[0], control);
        break;
    default:
        break;
    }
    m_mode = kMode_Idle;
    m_capture.Stop();
    Close();
}

// The sign of the captured value picks the half: 0.8 writes 0..1 to 0..1, and -0.8 writes -1..0 to
// 1..0, so a full push either way reads as 1. A value of 0 counts as negative. The map must not be
// null.
void ControlBindingEditor::WriteHalfAxis(HuxScript::Datum* map, const std::string& control, float value)
{
    float min = -1.0f;
    float max = 0.0f;
    if (value > 0.0f)
    {
        WriteRange(map, 0.0f, 1.0f, 0.0f, 1.0f);
        min = 0.0f;
        max = 1.0f;
    }
    else
        WriteRange(map, -1.0f, 0.0f, 1.0f, 0.0f);
    // Must come before the write: the clearing walks the whole tree, this entry too unless a
    // shareable group exempts it, and could wipe out the control just written.
    ClearClashes(control, min, max);
    SetAction(map, control);
}

void ControlBindingEditor::WriteButton(HuxScript::Datum* target, const std::string& control)
{
    ClearClashes(control, -1.0f, 1.0f);
    // An earlier capture may have left the map at -1..0; a button needs 0..1 again.
    if (IsPad() && target != nullptr && BindingDatum::IsWholeMap(target))
        WriteRange(target, 0.0f, 1.0f, 0.0f, 1.0f);
    SetAction(target, control);
}

void ControlBindingEditor::ClearClashes(const std::string& control, float min, float max)
{
    if (!m_bindingCopy || !m_entry)
        return;
    // Actions of one shareable group may keep one control between them.
    std::vector<HuxPtr<HuxScript::Datum>> groups;
    FindShareableActionGroups(m_entry->GetNameText(), &groups);
    const ClashTest test{control, IsPad(), min, max};
    for (uint32_t i = 0; i < m_bindingCopy->GetChildCount(); ++i)
    {
        HuxScript::Datum* action = m_bindingCopy->GetChild(i);
        const char* name = action->GetNameText();
        // Actions the player cannot remap on this device keep their control even when it is the
        // same one.
        if (InGroups(groups, name) || !UserMan::IsRemappable(name, m_deviceKind))
            continue;
        test.TestAction(action);
    }
}

// The mode, the targets and the input lock stay as they are, so the next control pushed is judged
// in the same way.
void ControlBindingEditor::Restart()
{
    m_capture.Stop();
    m_capture.Start();
}

void ControlBindingEditor::Close()
{
    if (m_inputSuspended)
        Gui::LockAllUsers(false);
    m_inputSuspended = false;
    if (m_menu != nullptr && !m_closeStarted)
        m_menu->PlayEvent(kCloseEvent, 0, 0, m_menu->GetFullID(), 0.0f);
    m_closeStarted = true;
    // Closed, the prompt writes nothing more this visit: the working copy is let go, as the flow
    // may take the prompt's scene away without resetting this state.
    m_bindingCopy.Reset();
    m_entry.Reset();
    for (HuxScript::Datum*& target : m_targets)
        target = nullptr;
}
