// RawInputTranslator: the service that turns the devices' raw input into the game's logical
// actions and remembers by which method the player gave the latest input, so that texts can
// name the controls of that method (touch, game pad). The boot chain makes it under the task
// manager's root once the platform is ready. Until the input layer is built it translates
// nothing, and the method is whatever was last set, touch at start (the device is a phone).
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_RawInputTranslator;

class RawInputTranslator : public PublishedService<RawInputTranslator>
{
public:
    static constexpr uint32_t kInputMethod_Touch = 2;
    static constexpr uint32_t kInputMethod_Pad = 7;

    RawInputTranslator();
    static HuxClass* GetStaticClass();

    static uint32_t GetLastInputMethod();
    static void SetLastInputMethod(uint32_t method);

protected:
    ~RawInputTranslator() override = default;
};
