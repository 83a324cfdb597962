/*
 * Turns the host keyboard's key changes into engine key codes and queues them on the input
 * service's device manager.
 */
#include "ios/HardwareKeyboard.h"

#include "HuxInput/IHuxInputDeviceManager.h"
#include "HuxInput/InputService.h"
#include "Skurls/Input/KeyboardKeys.h"
#include "host/GCKeyboard.h"

namespace
{
void OnKeyChanged(host::GCKeyCode usage, bool pressed)
{
    uint8_t code = 0;
    InputService* input = InputService::GetInstance();
    IHuxInputDeviceManager* devices = input != nullptr ? input->GetDeviceManager() : nullptr;
    // The service is looked up at each change, so the handler may be hooked before it exists; keys
    // pressed until then are dropped.
    if (devices == nullptr || !KeyboardCodeOfUsage(usage, &code))
        return;
    devices->QueueKeyEvent(code, pressed, true, "");
}
} // namespace

bool HasHardwareKeyboard()
{
    return host::GCKeyboard::coalescedKeyboard() != nullptr;
}

void AttachHardwareKeyboard()
{
    if (host::GCKeyboard* keyboard = host::GCKeyboard::coalescedKeyboard())
        keyboard->setKeyChangedHandler(&OnKeyChanged);
}
