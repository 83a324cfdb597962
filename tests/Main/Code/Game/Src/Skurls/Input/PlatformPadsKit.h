// What the pad-page and discovery tests share: a platform that hands the game queued pages and
// its signed-in gamers and records the pages sent and the involvement bits set, and a key file
// binding "Select" to the pad's "A" so every user's defaults read its pad.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "InputTestKit.h"
#include "host/DataPage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "XBase/XDefaultStorage.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace InputTestKit
{
class RecordingPlatform final : public Platform::Module
{
public:
    RecordingPlatform() { Platform::SetModule(this); }
    ~RecordingPlatform() override { Platform::SetModule(nullptr); }
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return true; }
    void Pump(uint32_t) override {}
    HuxPlatform::Result GetPortalResult() override { return portal; }
    std::vector<HuxPlatform::Gamer> GetPortalGamers() override
    {
        ++gamerFetches;
        return gamers;
    }
    void SetGamerInvolved(uint64_t code, uint32_t bit) override { involved.emplace_back(code, bit); }
    std::vector<HuxPlatform::Login> GetBridgeLogins() override { return bridgeLogins; }
    bool HasPortal() override { return hasPortal; }
    bool HasLocalPlayer() override { return localPlayer; }
    void OpenPortal(const std::vector<HuxPlatform::Login>& logins) override { opened.push_back(logins); }
    // Hands over the first page whatever its form, as a faulty platform might: the matron
    // must not pass on a page of another form.
    bool TakeIncomingPage(const char*, HuxPlatform::DataPage* page) override
    {
        if (incoming.empty())
            return false;
        *page = incoming.front();
        incoming.pop_front();
        return true;
    }
    HRESULT SendPortalRequest(const HuxPlatform::DataPage& page) override
    {
        sent.push_back(page);
        return S_OK;
    }

    // A "PadBinding" page as the platform sends one.
    static HuxPlatform::DataPage PadBinding(const char* operation, uint64_t gamer, uint32_t pad,
                                            bool invite = false, uint32_t sibling = ~0u)
    {
        HuxPlatform::DataPage page("PadBinding");
        page.SetUint64("GamerCode", gamer);
        page.SetString("Operation", operation);
        page.SetUint32("PadIndex", pad);
        page.SetBool("InvitePending", invite);
        page.SetUint32("ArgUint", sibling);
        return page;
    }

    HuxPlatform::Result portal = HuxPlatform::kResult_Running;
    std::vector<HuxPlatform::Gamer> gamers;
    uint32_t gamerFetches = 0;
    std::vector<std::pair<uint64_t, uint32_t>> involved;
    std::deque<HuxPlatform::DataPage> incoming;
    std::vector<HuxPlatform::DataPage> sent;
    std::vector<HuxPlatform::Login> bridgeLogins;
    bool hasPortal = true;
    // The device's player signed in to the platform's game service, which the title waits for.
    bool localPlayer = false;
    std::vector<std::vector<HuxPlatform::Login>> opened;
};

// The booted input layer, a key file whose "Select" reads the pad's "A", a pointer source for
// every slot and the recording platform.
class PadsAndPages : public BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        UserMan::ClearPadBindings();
        UserMan::ReleaseDefaultKeyBindings();
        previous = GetDefaultStorage();
        storage = new FakeStorage("scripts", nullptr);
        storage->files["scripts:/Scripts/DefaultKeybindings.txt"] =
            "DefaultKeybindings = { Select = { Pad = \"A\"; } }";
        SetDefaultStorage(storage);
        pointer = PointerDevice();
        for (uint32_t slot = 0; slot < 12; ++slot)
            AddSource(("Pointer" + std::to_string(slot)).c_str(), pointer);
    }
    void TearDown() override
    {
        UserMan::Shutdown();
        UserMan::SetMicrosecondSource(nullptr);
        UserMan::ClearPadBindings();
        UserMan::ReleaseDefaultKeyBindings();
        SetDefaultStorage(previous);
        BootedInput::TearDown();
    }
    // "GamePad<n>", connected or not.
    HuxPtr<InputSource> AddPad(uint32_t n, bool connected)
    {
        HuxPtr<InputSource> pad = AddSource(("GamePad" + std::to_string(n)).c_str(), GamePad());
        if (connected)
            pad->SetDeviceState(InputSource::kDeviceState_Connected);
        return pad;
    }
    static void SetA(InputSource* pad, float value)
    {
        uint32_t index = 0;
        ASSERT_EQ(pad->FindControlIndex("A", &index), S_OK);
        pad->SetValue(index, value);
    }
    // The Gui indices and discovery pads are drawn from this clock.
    static void FixClock(int64_t microseconds)
    {
        s_clock = microseconds;
        UserMan::SetMicrosecondSource([] { return s_clock; });
    }

    RecordingPlatform platform;
    HuxPtr<IXStorage> previous;
    HuxPtr<FakeStorage> storage;
    HuxPtr<InputDevice> pointer;
    static inline int64_t s_clock = 0;
};
// The start screen's discovery on the pads and pages above: the UI's input reset and the
// discovery disarmed around each test, the pad clock fixed at 5.
class StartScreen : public PadsAndPages
{
protected:
    void SetUp() override
    {
        PadsAndPages::SetUp();
        cIP2_2DSystem::GetInstance()->ResetInput();
        UserMan::ResetDiscovery();
        FixClock(5);
    }
    void TearDown() override
    {
        cIP2_2DSystem::GetInstance()->ResetInput();
        PadsAndPages::TearDown();
    }
};
} // namespace InputTestKit
