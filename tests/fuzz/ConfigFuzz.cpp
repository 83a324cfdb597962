// The configuration file and the command line: the bytes served as "root:/Fuzz.cfg" and read by
// a task application's LoadConfigFile (normalised, split into switches and parsed), then the
// same bytes split as a command line, each argument parsed and entered in the switch table.
// No split argument may be empty, and the table never grows past its capacity.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "XApp/HuxTaskAppBase.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxLogRouting.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"

namespace
{
class FuzzApp final : public HuxHelp::HuxTaskAppBase
{
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HuxPtr<FakeStorage> storage(new FakeStorage("config", nullptr));
    storage->files["root:/Fuzz.cfg"] = Fuzz::AsString(data, size);
    HuxPtr<IXStorage> previous = GetDefaultStorage();
    SetDefaultStorage(storage);
    {
        FuzzApp app;
        app.LoadConfigFile("root:/Fuzz.cfg");

        // The command line is text: it ends at its first zero byte.
        const std::string text = Fuzz::AsString(data, size);
        XStringVector arguments;
        SplitCommandLine(arguments, text.c_str());
        for (const XString& argument : arguments)
        {
            if (argument.GetLength() == 0)
                __builtin_trap();
        }
        app.ParseCommandLine(arguments);
        for (const XString& argument : arguments)
        {
            const int colon = argument.FindChar(':');
            const XString value = colon >= 0 ? argument.Mid(static_cast<uint32_t>(colon) + 1, argument.GetLength())
                                             : XString();
            app.SetSwitch(argument, value);
            app.FindSwitch(argument);
            app.DisableSwitch(argument);
        }
        if (app.GetSwitchCount() > HuxHelp::HuxTaskAppBase::kMaxSwitches)
            __builtin_trap();
    }
    HuxSetDebugOutputFlags(kHuxLogDefaultFlags);
    SetDefaultStorage(previous);
    return 0;
}
