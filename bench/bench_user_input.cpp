// The local users' per-frame input step: UserMan::Update with twelve users on their default
// binders (the shipped key-binding file, each user on a pad of its own), against a memcpy of the
// 12 x 120 action values it hands on, in the same run. The step should stay within 600 copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/InputDevices.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "XBase/XDefaultStorage.h"

namespace
{
// The whole file goes through the stream buffer in one insertion, line ends included. A file that
// can't be opened yields an empty string here, not an error.
std::string ReadShipped(const char* name)
{
    std::ifstream file(std::string(HUX_BUNDLE_SOURCE_DIR "/CommonData/Scripts/") + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each control name is stored with its place in the array as its number, so the order of the names
// matters: GuiPosX is 0, DeltaX is 4 and TargetWorldY is 8. The loop's bound of 9 has to follow
// the array's length.
HuxPtr<InputDevice> PointerDevice()
{
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName("Pointer");
    const char* controls[] = {"GuiPosX", "GuiPosY",    "NormalisedPosX", "NormalisedPosY", "DeltaX",
                              "DeltaY",  "MouseMoved", "TargetWorldX",   "TargetWorldY"};
    for (uint32_t i = 0; i < 9; ++i)
        HuxScript::AddNumber(definition, controls[i], i);
    return HuxPtr<InputDevice>(new InputDevice(definition));
}

// Twelve users, each reading its own pad and pointer, as the program seats them.
class TwelveUsers
{
public:
    TwelveUsers()
    {
        HuxScript::InitialiseDatums();
        DestroyInputTables();
        CreateInputDevices();
        // The storage is filled and made the default before UserMan::Initialise runs, so the
        // shipped scripts are already in place for whatever it loads from there.
        m_storage = new FakeStorage("scripts", nullptr);
        m_storage->files["scripts:/Scripts/DefaultKeybindings.txt"] = ReadShipped("DefaultKeybindings.txt");
        m_storage->files["scripts:/Scripts/ControlRemap.txt"] = ReadShipped("ControlRemap.txt");
        SetDefaultStorage(m_storage);
        UserMan::Initialise();
        m_pointer = PointerDevice();
        // Twelve pointer sources, Pointer0 to Pointer11, share the one device definition. The pads
        // likewise each get a source of their own.
        for (uint32_t n = 0; n < 12; ++n)
        {
            AddInputSource(
                HuxPtr<InputSource>(new InputSource(("Pointer" + std::to_string(n)).c_str(), m_pointer)));
            HuxPtr<InputSource> pad(
                new InputSource(("GamePad" + std::to_string(n)).c_str(), FindInputDevice("GamePad")));
            // No hardware reports in here, so the connected state is set by hand.
            pad->SetDeviceState(InputSource::kDeviceState_Connected);
            AddInputSource(pad);
        }
        // Users are added only once every source is registered. The number 100 + n ties a user to
        // its pad: the user given gamer 103 is bound through 103 to pad 3.
        for (uint32_t n = 0; n < 12; ++n)
        {
            const uint32_t user = UserMan::AddLocalUser();
            UserMan::SetUserGamerSibling(user, GamerSibling(HuxPlatform::Gamer(100 + n, 0), 0));
            UserMan::ApplyPadBinding("Insert", 100 + n, static_cast<int32_t>(n), false, -1);
        }
    }

private:
    HuxPtr<FakeStorage> m_storage;
    HuxPtr<InputDevice> m_pointer;
};

// Built at the first call and never deleted, so the storage and the pointer device it holds live
// to the end of the process.
TwelveUsers& Users()
{
    static TwelveUsers* users = new TwelveUsers;
    return *users;
}

void BM_UserManUpdateTwelveUsers(benchmark::State& state)
{
    // Seating the users happens before the loop and stays out of the measured time.
    Users();
    for (auto _ : state)
        UserMan::Update();
}
BENCHMARK(BM_UserManUpdateTwelveUsers);

void BM_MemcpyTwelveUsersValues(benchmark::State& state)
{
    // 12 x 120 is 1,440 floats, or 5,760 bytes a copy.
    std::vector<float> from(12 * 120, 0.5f);
    std::vector<float> to(12 * 120);
    for (auto _ : state)
    {
        // Letting both pointers escape keeps the compiler from dropping a copy whose result nobody
        // reads.
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), to.size() * sizeof(float));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyTwelveUsersValues);
} // namespace
