// What the input tests share: the input layer started as the boot's input step starts it (the
// built-in devices, then the local users registering the action table), datums made from text
// or from (name, code) lists, and sources over those devices listed in the source table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputDevices.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"

namespace InputTestKit
{
inline HuxPtr<HuxScript::Datum> Parse(const std::string& text)
{
    return HuxScript::Datum::Load("test", text.data(), text.data() + text.size());
}

// A script of the shipped data set's "Scripts" folder, as text ("" when it is missing).
inline std::string ShippedScript(const char* name)
{
    std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string SaveToText(const HuxScript::Datum* datum)
{
    HuxPtr<XMemoryStream> sink(XMemoryStream::Create());
    XTextStream text(sink);
    datum->Save(text, 0);
    return std::string(reinterpret_cast<const char*>(sink->GetData()), sink->GetSize());
}

// A device as the data describes one: a datum named after it, one "%u" child per control.
inline HuxPtr<InputDevice> MakeDevice(const char* name, std::initializer_list<std::pair<const char*, uint32_t>> controls)
{
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName(name);
    for (const auto& control : controls)
        HuxScript::AddNumber(definition, control.first, control.second);
    return HuxPtr<InputDevice>(new InputDevice(definition));
}

// A source of the device, listed in the source table.
inline HuxPtr<InputSource> AddSource(const char* name, InputDevice* device)
{
    HuxPtr<InputSource> source(new InputSource(name, device));
    AddInputSource(source);
    return source;
}

// The datum system, empty tables and the boot's input step, as the program boots them; and
// everything of them taken down again.
inline void BootInputTables()
{
    HuxScript::InitialiseDatums();
    HuxScript::ClearErrors();
    DestroyInputTables();
    TakeInputDevicesChanged();
    CreateInputDevices();
    UserMan::Initialise();
    // Started after the local users, as the boot starts it: every Gui user new.
    Gui::Initialise(Gui::InitParams());
}

inline void ShutdownInputTables()
{
    Gui::Shutdown();
    UserMan::Shutdown();
    DestroyInputTables();
    ClearInputActions();
    HuxScript::ClearErrors();
    HuxScript::ShutdownDatums();
}

class BootedInput : public ::testing::Test
{
protected:
    void SetUp() override { BootInputTables(); }
    void TearDown() override { ShutdownInputTables(); }

    static InputDevice* GamePad() { return FindInputDevice("GamePad"); }
    static InputDevice* Mouse() { return FindInputDevice("Mouse"); }
    // The device of the per-user pointer sources, with its controls in their codes' order.
    static HuxPtr<InputDevice> PointerDevice()
    {
        return MakeDevice("Pointer", {{"GuiPosX", 0}, {"GuiPosY", 1}, {"NormalisedPosX", 2}, {"NormalisedPosY", 3},
                                      {"DeltaX", 4}, {"DeltaY", 5}, {"MouseMoved", 6}, {"TargetWorldX", 7},
                                      {"TargetWorldY", 8}});
    }
};
} // namespace InputTestKit
