#include "Skurls/Input/InputSource.h"

#include "Skurls/Input/InputActions.h"

HuxPtr<InputDevice> MakeActionDevice(const char* name)
{
    std::vector<std::string> controls;
    for (uint32_t i = 0; i < GetInputActionCount(); ++i)
        controls.emplace_back(GetInputActionName(i));
    return HuxPtr<InputDevice>(new InputDevice(name, std::move(controls)));
}

// The tables belong to the input layer; until it exists nothing reads them.
void AddInputDevice(InputDevice*) {}
void RemoveInputDevice(InputDevice*) {}
void AddInputSource(InputSource*) {}
void RemoveInputSource(InputSource*) {}
