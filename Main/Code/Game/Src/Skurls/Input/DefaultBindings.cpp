// The bindings every user starts from: the user's pointer values and any-input values, the
// entries of the default key-binding file, then the fixed pad and mouse table (which wins over
// the file), registering the 2D UI's keys as it goes.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "HuxScript/Datum.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "ui/Items/cIP2_2DSystem.h"

using namespace UserManSlots;

namespace
{
constexpr const char* kDefaultKeyBindingsPath = "scripts:/Scripts/DefaultKeybindings.txt";

HuxPtr<HuxScript::Datum>& CachedKeyBindings()
{
    // Never destroyed: the application's exit handler releases it after the statics are gone.
    static HuxPtr<HuxScript::Datum>* datum = new HuxPtr<HuxScript::Datum>;
    return *datum;
}

// The cached file, read on first use; null while it cannot be read.
const HuxScript::Datum* KeyBindings()
{
    HuxPtr<HuxScript::Datum>& cached = CachedKeyBindings();
    // A failed load leaves the cache empty, so the next call tries the file again.
    if (!cached)
        cached = HuxScript::Datum::Load(kDefaultKeyBindingsPath);
    return cached.Get();
}

// The user's pointer values: action, then the pointer source's control. The first four are
// where the Gui pointer stands.
constexpr const char* kPointerBindings[][2] = {
    {"PointerPosGuiX", "GuiPosX"},   {"PointerPosGuiY", "GuiPosY"},
    {"PointerPosNormalisedX", "NormalisedPosX"}, {"PointerPosNormalisedY", "NormalisedPosY"},
    {"PointerDeltaX", "DeltaX"},     {"PointerDeltaY", "DeltaY"},
    {"MouseMoved", "MouseMoved"},    {"TargetWorldX", "TargetWorldX"},
    {"TargetWorldY", "TargetWorldY"},
};
// Counts the leading rows of kPointerBindings that SilenceBindings keeps. Those rows must stay
// first, and this number must change with them.
constexpr size_t kPointerPlaceBindings = 4;

InputSource* FindNumberedSource(const char* format, int32_t pad)
{
    // A negative index means there is no device to look for. Otherwise the index goes into the
    // name: "GamePad%u" with 1 looks up "GamePad1".
    if (pad < 0)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof(name), format, static_cast<unsigned>(pad));
    return FindInputSource(name);
}

// The mapper expressions of the default tables.
struct Builder
{
    // The builder only borrows these three and frees none of them. The pad may be null while the
    // pointer values are bound, so the pad helpers are for use only after the caller has checked
    // it.
    InputBinder* binder;
    InputSource* pad;
    InputSource* mouse;

    // Returns a bare new mapper, as the other helpers do. Each result is meant to go straight into
    // an enclosing mapper or into Bind, which puts it in a HuxPtr.
    static InputMapper* Get(InputSource* source, const char* control) { return new InputMapGet(source, control); }
    InputMapper* Get(const char* control) const { return Get(pad, control); }
    // The i pair is the input range and the o pair the output range, end for end. Giving the
    // output pair in reverse flips the direction.
    InputMapper* Map(InputMapper* inner, float iMin, float iMax, float oMin, float oMax) const
    {
        return new InputMapMap(inner, iMin, iMax, oMin, oMax);
    }
    // Map(Get(c); 0..1 -> 0..1): the form of every pad button.
    InputMapper* Button(const char* control) const { return Map(Get(control), 0.0f, 1.0f, 0.0f, 1.0f); }
    InputMapper* Xor(InputMapper* a, InputMapper* b) const { return new InputMapXor(a, b); }
    void Bind(const char* action, InputMapper* mapper) const
    {
        // Takes hold of the mapper before it is passed on. A null mapper gives an empty pointer,
        // which is how an action is unbound.
        HuxPtr<InputMapper> held(mapper);
        binder->SetMapping(action, held);
    }
};

// One registration with the 2D UI: its key number, the action that drives it, and a flag that is
// passed on as a bool.
struct UiKey
{
    uint32_t key;
    const char* action;
    uint32_t flag;
};

// The 2D UI's keys in the order the fixed table registers them, each after its action's
// mapping (the pointer keys after the mouse button's).
constexpr UiKey kFirstPassKeys[] = {
    {1, "NavigateLeft", 1},   {2, "NavigateRight", 1},   {3, "NavigateUp", 1},
    {4, "NavigateDown", 1},   {25, "NavigateTabLeft", 1}, {26, "NavigateTabRight", 1},
    {5, "NewUI_ButtonAccept", 1}, {7, "NewUI_MouseL", 1}, {9, "PointerPosNormalisedX", 0},
    {10, "PointerPosNormalisedY", 0}, {11, "NewUI_Pause", 1}, {13, "NewUI_Context1", 1},
    {15, "NewUI_WeaponPanel", 1}, {18, "NewUI_PageUp", 1}, {19, "NewUI_PageDown", 1},
    {23, "NewUI_Use", 1},     {24, "NewUI_Restart", 1},
};

// Run after the whole fixed table. It repeats most of the first pass and adds keys 14, 16, 17, 20
// and 21; keys 7, 9, 10, 23, 25 and 26 are registered by the first pass alone.
constexpr UiKey kSecondPassKeys[] = {
    {1, "NavigateLeft", 1},      {2, "NavigateRight", 1},       {3, "NavigateUp", 1},
    {4, "NavigateDown", 1},      {5, "NewUI_ButtonAccept", 1},  {11, "NewUI_Pause", 1},
    {13, "NewUI_Context1", 1},   {14, "NewUI_Context2", 1},     {15, "NewUI_WeaponPanel", 1},
    {16, "NewUI_WeaponPanelTab", 1}, {17, "NewUI_Chat", 1},     {20, "NewUI_Home", 1},
    {21, "NewUI_End", 1},        {18, "NewUI_PageUp", 1},       {19, "NewUI_PageDown", 1},
    {24, "NewUI_Restart", 1},
};

// The action is looked up by name at each registration, so the tables can hold names and need not
// know action numbers.
void RegisterUiKey(const UiKey& key)
{
    cIP2_2DSystem::GetInstance()->GetInputSystem().BindAction(static_cast<int32_t>(key.key), FindInputAction(key.action),
                                                              key.flag != 0);
}

// The first-pass keys up to and including those of the action just mapped.
struct UiKeyCursor
{
    // Index of the first key not yet registered. It only moves forward, so each first-pass key is
    // registered once per build.
    size_t next = 0;
    void After(const char* action)
    {
        // The search begins at next, so an action with no UI key, such as "CameraAxisX", or one
        // already handled registers nothing.
        for (size_t i = next; i < std::size(kFirstPassKeys); ++i)
        {
            if (std::strcmp(kFirstPassKeys[i].action, action) != 0)
                continue;
            // Everything up to the match is registered, not just the match, which keeps the
            // table's order even if an action in between was never mapped.
            for (; next <= i; ++next)
                RegisterUiKey(kFirstPassKeys[next]);
            return;
        }
    }
};

// Each file entry but "DebugMenu" binds its action to the Xor of its "Pad" controls, in order;
// an entry without any unbinds the action.
void BindKeyFile(const Builder& b, const HuxScript::Datum* file)
{
    for (uint32_t i = 0; i < file->GetChildCount(); ++i)
    {
        const HuxScript::Datum* entry = file->GetChild(i);
        if (entry->GetName() == "DebugMenu")
            continue;
        InputMapper* mapper = nullptr;
        for (uint32_t j = 0; j < entry->GetChildCount(); ++j)
        {
            const HuxScript::Datum* control = entry->GetChild(j);
            if (control->GetName() != "Pad")
                continue;
            InputMapper* m = b.Button(control->GetValueText());
            // The chain grows to the left: controls A, B and C become Xor(Xor(A, B), C). A single
            // control stays a plain button mapper.
            mapper = mapper == nullptr ? m : b.Xor(mapper, m);
        }
        b.Bind(entry->GetName().GetText(), mapper);
    }
}

void BindFixedTable(const Builder& b)
{
    UiKeyCursor keys;
    // Maps the action first and only then registers the UI keys that depend on it.
    auto bind = [&b, &keys](const char* action, InputMapper* mapper)
    {
        b.Bind(action, mapper);
        keys.After(action);
    };
    auto bothTriggers = [&b](const char* a, const char* c) { return b.Xor(b.Button(a), b.Button(c)); };
    // Two one-way views of the same wheel. Forward movement of 0 to 90 passes unchanged, and
    // backward movement of -90 to 0 is turned into 90 to 0, so both zoom actions receive positive
    // amounts.
    InputMapper* wheel = b.Map(Builder::Get(b.mouse, "MouseWheel"), 0.0f, 90.0f, 0.0f, 90.0f);
    InputMapper* wheelBack = b.Map(Builder::Get(b.mouse, "MouseWheel"), -90.0f, 0.0f, 90.0f, 0.0f);
    // Turns half of a stick axis into a button-like value. For the negative half, -1 becomes 1 and
    // 0 stays 0, so a stick pushed left matches a pressed "DpadLeft" and the two can share a Xor.
    auto negative = [&b](const char* axis) { return b.Map(b.Get(axis), -1.0f, 0.0f, 1.0f, 0.0f); };
    auto positive = [&b](const char* axis) { return b.Map(b.Get(axis), 0.0f, 1.0f, 0.0f, 1.0f); };

    bind("CameraAxisX", b.Map(b.Get("RightX"), -1.0f, 1.0f, -1.0f, 1.0f));
    // The output range is reversed here, unlike for the X axis: -1 on the stick gives 1.
    // "TargetUpDown" below does the same.
    bind("CameraAxisY", b.Map(b.Get("RightY"), -1.0f, 1.0f, 1.0f, -1.0f));
    bind("CameraZoomIn", b.Xor(bothTriggers("RTrigger", "RightTrigger"), wheel));
    // The pad-only twin of the action above: the same triggers without the mouse wheel.
    // "CameraZoomOutPad" follows the same pattern.
    bind("CameraZoomInPad", bothTriggers("RTrigger", "RightTrigger"));
    bind("CameraZoomOut", b.Xor(bothTriggers("LTrigger", "LeftTrigger"), wheelBack));
    bind("CameraZoomOutPad", bothTriggers("LTrigger", "LeftTrigger"));
    bind("CameraCentre", b.Button("Rstick"));
    bind("NavigateLeft", b.Xor(negative("LeftX"), b.Button("DpadLeft")));
    bind("NavigateRight", b.Xor(positive("LeftX"), b.Button("DpadRight")));
    bind("NavigateUp", b.Xor(negative("LeftY"), b.Button("DpadUp")));
    bind("NavigateDown", b.Xor(positive("LeftY"), b.Button("DpadDown")));
    bind("NavigateTabLeft", b.Get("Lbutton"));
    bind("NavigateTabRight", b.Get("Rbutton"));
    bind("MouseDrag", Builder::Get(b.mouse, "MouseLeft"));
    bind("SkurlLeft", b.Xor(b.Button("DpadLeft"), negative("LeftX")));
    bind("SkurlRight", b.Xor(b.Button("DpadRight"), positive("LeftX")));
    bind("SkurlUp", b.Xor(b.Button("DpadUp"), negative("LeftY")));
    bind("SkurlDown", b.Xor(b.Button("DpadDown"), positive("LeftY")));
    bind("SkurlJumpPrimary", b.Button("A"));
    bind("SkurlFireWeapon", b.Button("X"));
    bind("SkurlAltFireWeapon", b.Button("A"));
    bind("SkurlEnterExitVehicle", b.Button("Y"));
    bind("SkurlFlipFace", b.Button("FlipFace"));
    bind("SkurlAimAngleSet", b.Button("AimAngleSet"));
    bind("SkurlAimAngle", b.Button("AimAngle"));
    // Any of four controls will do, read directly with no range mapping around them.
    bind("SkipReplay", b.Xor(b.Xor(b.Get("A"), b.Get("B")), b.Xor(b.Get("X"), b.Get("SingleTap"))));
    bind("DropCrate", b.Xor(b.Button("A"), b.Button("SingleTap")));
    bind("GirderRotateRight", b.Button("RButton"));
    bind("TargetSelect", b.Button("X"));
    bind("TargetCancel", b.Button("B"));
    bind("TargetLeftRight", b.Map(b.Get("LeftX"), -1.0f, 1.0f, -1.0f, 1.0f));
    bind("TargetUpDown", b.Map(b.Get("LeftY"), -1.0f, 1.0f, 1.0f, -1.0f));
    bind("TargetDirection", b.Button("RButton"));
    bind("FuseNext", b.Button("RButton"));
    bind("NewUI_ButtonAccept", b.Get("A"));
    bind("NewUI_MouseL", Builder::Get(b.mouse, "MouseLeft"));
    // The pointer actions were mapped by BuildDefaultBindings before this table, so only their UI
    // keys are due. The cursor stands just past "NewUI_MouseL", and this one call registers keys 9
    // and 10.
    keys.After("PointerPosNormalisedY");
    bind("NewUI_Pause", b.Button("start"));
    bind("NewUI_Context1", b.Get("X"));
    bind("NewUI_WeaponPanel", b.Button("B"));
    bind("NewUI_PageUp", bothTriggers("LTrigger", "LeftTrigger"));
    bind("NewUI_PageDown", bothTriggers("RTrigger", "RightTrigger"));
    bind("NewUI_Use", b.Get("Y"));
    bind("NewUI_Restart", b.Get("Y"));
    // The tab bindings are made a second time, with the same mappers, after the last row.
    b.Bind("NavigateTabLeft", b.Get("Lbutton"));
    // These two go through the builder and not through bind, so no UI key is registered for them
    // again.
    b.Bind("NavigateTabRight", b.Get("Rbutton"));
}
} // namespace

void UserMan::BuildDefaultBindings(uint32_t user, InputBinder* binder)
{
    const Slot* slot = Find(user);
    if (slot == nullptr || binder == nullptr)
        return;
    // The pointer shares the pad's index. Without a pointer source the binder is left exactly as
    // it came, any-input actions included.
    InputSource* pointer = FindNumberedSource("Pointer%u", slot->padIndex);
    if (pointer == nullptr)
        return;
    const Builder b{binder, FindNumberedSource("GamePad%u", slot->padIndex), FindInputSource("Mouse")};
    for (const auto& binding : kPointerBindings)
        b.Bind(binding[0], Builder::Get(pointer, binding[1]));
    if (slot->anySource)
    {
        b.Bind("AnyInput", Builder::Get(slot->anySource, "AnyInput"));
        b.Bind("AnyRecordableInput", Builder::Get(slot->anySource, "AnyRecordableInput"));
    }
    // A user without a pad keeps the pointer and any-input bindings made so far; the key file, the
    // fixed table and the UI keys are all skipped.
    if (b.pad == nullptr)
        return;
    const HuxScript::Datum* file = KeyBindings();
    // An unreadable file also keeps the fixed table from being applied, since both follow this
    // check.
    if (file == nullptr)
        return;
    BindKeyFile(b, file);
    BindFixedTable(b);
    // Pointer bindings exist from here on: the UI takes pointer input.
    cIP2_2DSystem::GetInstance()->GetPointerCursor().m_bEnabled = true;
    for (const UiKey& key : kSecondPassKeys)
        RegisterUiKey(key);
}

// Empties the binder but carries over the four mappings that say where the Gui pointer stands, so
// the pointer can still be followed while every other action is silent.
void UserMan::SilenceBindings(InputBinder* binder)
{
    if (binder == nullptr)
        return;
    // Counted pointers, so the kept mappers outlive the Clear below, which drops the binder's own
    // hold on them.
    HuxPtr<InputMapper> kept[kPointerPlaceBindings];
    int32_t actions[kPointerPlaceBindings];
    for (size_t i = 0; i < kPointerPlaceBindings; ++i)
    {
        actions[i] = FindInputAction(kPointerBindings[i][0]);
        // An unknown action leaves its kept entry null, and the restoring loop skips null entries,
        // so a negative index is never turned into a huge unsigned slot number.
        if (actions[i] >= 0)
            kept[i] = binder->GetMapping(static_cast<uint32_t>(actions[i]));
    }
    binder->Clear();
    for (size_t i = 0; i < kPointerPlaceBindings; ++i)
        if (kept[i])
            binder->SetMappingAt(static_cast<uint32_t>(actions[i]), kept[i]);
}

// Gives an empty pointer for a user without a slot. For a known user it always gives a binder,
// even when the defaults could not be built and it holds no bindings.
HuxPtr<InputBinder> UserMan::CreateUserBinder(uint32_t user)
{
    if (Find(user) == nullptr)
        return HuxPtr<InputBinder>();
    HuxPtr<InputBinder> binder(new InputBinder());
    const uint32_t count = GetInputActionCount();
    // EnsureSlot takes the highest index, not a count. The test for zero matters because count is
    // unsigned and 0 - 1 would ask for slot 4294967295.
    if (count > 0)
        binder->EnsureSlot(count - 1);
    BuildDefaultBindings(user, binder);
    return binder;
}

void UserMan::ReleaseDefaultKeyBindings()
{
    // Drops the cached file but keeps its holder, so a later build of the defaults would simply
    // load the file again.
    CachedKeyBindings().Reset();
}
