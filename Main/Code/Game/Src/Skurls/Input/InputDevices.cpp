/*
 * Builds the input devices available at boot by turning constant control tables, and the
 * platform's key list where there is one, into datums that the InputDevice constructor reads. Each
 * finished device goes into the shared device table as soon as it is built, so the mouse and
 * gamepad come first whether or not a keyboard follows them. The action table is emptied last,
 * ready for actions to be registered.
 */
#include "Skurls/Input/InputDevices.h"

#include <cstdint>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/KeyboardKeys.h"

namespace
{
struct ControlDefinition
{
    const char* name;
    uint32_t code;
};

// Sets bit 31 so that a button and an axis of the same number stay distinct: Button(6) is
// 0x80000006, while axis 6 is plain 6.
constexpr uint32_t Button(uint32_t number)
{
    return kInputControl_Button | number;
}

constexpr ControlDefinition kMouse[] = {
    {"MouseX", 0},           {"MouseY", 1},           {"MouseWheel", 2},
    {"MouseLeft", Button(0)}, {"MouseRight", Button(1)}, {"MouseMiddle", Button(2)},
};

// The triggers are both buttons and axes 6 and 7; no control uses axis 2. The last four
// before the placeholder are driven by the touch controls.
constexpr ControlDefinition kGamePad[] = {
    {"Lbutton", Button(4)},       {"Rbutton", Button(5)},     {"Back", Button(8)},
    {"Start", Button(9)},         {"X", Button(0)},           {"Y", Button(3)},
    {"A", Button(1)},             {"B", Button(2)},           {"Lstick", Button(10)},
    {"Rstick", Button(11)},       {"LTrigger", Button(6)},    {"RTrigger", Button(7)},
    {"LeftTrigger", 6},           {"RightTrigger", 7},        {"LeftX", 0},
    {"LeftY", 1},                 {"RightX", 3},              {"RightY", 4},
    {"DpadUp", Button(0x20)},     {"DpadRight", Button(0x21)}, {"DpadDown", Button(0x22)},
    {"DpadLeft", Button(0x23)},   {"SingleTap", Button(0x0D)}, {"FlipFace", Button(0x24)},
    {"AimAngleSet", Button(0x25)}, {"AimAngle", 5},           {"DUPLICATE", kInputControl_None},
};

// Row order matters as well as the codes: a row's place becomes the control's index, so MouseLeft
// has index 3 although its code is 0x80000000.
template <size_t N> void AddBuiltInDevice(const char* name, const ControlDefinition (&controls)[N])
{
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName(name);
    for (const ControlDefinition& control : controls)
        HuxScript::AddNumber(definition, control.name, control.code);
    HuxPtr<InputDevice> device(new InputDevice(definition));
    AddInputDevice(device);
}

// Only a platform with a hardware keyboard has the device, and so the raw "Keyboard" source.
void AddKeyboardDevice()
{
    IGameControllerPlatform* platform = GetGameControllerPlatform();
    // A null platform counts as one without a keyboard, and the device table then gets nothing
    // after the gamepad.
    if (platform == nullptr || !platform->HasKeyboard())
        return;
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName("Keyboard");
    uint32_t count = 0;
    const KeyboardKey* keys = GetKeyboardKeys(&count);
    for (uint32_t i = 0; i < count; ++i)
        HuxScript::AddNumber(definition, keys[i].name, uint32_t(keys[i].code));
    HuxPtr<InputDevice> device(new InputDevice(definition));
    AddInputDevice(device);
}
} // namespace

void CreateInputDevices()
{
    AddBuiltInDevice("Mouse", kMouse);
    AddBuiltInDevice("GamePad", kGamePad);
    AddKeyboardDevice();
    ClearInputActions();
}
