#include "Skurls/Online/Platform.h"

#include "Skurls/Online/Presence.h"

#include "host/DataPage.h"

#include <atomic>
#include <cstring>

namespace
{
// No platform objects exist yet, so nothing is ever left open. The device's one player is
// signed in from the start: the portal keeps running (a match ends when it stops) with that
// player, the bridge and the storage are ready and nothing is stored for anyone. As a platform
// does when its player signs in, the module binds that player to pad 2 (the pad discovery
// prefers), so the user discovered at the title is the device's player and the save data the
// title loads for that player is the user's.
class EmptyModule final : public Platform::Module
{
public:
    HRESULT Initialise() override
    {
        m_shutDown = false;
        m_bindingPages = 0;
        return S_OK;
    }
    bool TakeIncomingPage(const char* form, HuxPlatform::DataPage* page) override
    {
        // The pad-binding list outlives a run of the module: the binding an earlier run made is
        // withdrawn before the new one, so the player is bound once.
        static const char* const kOperations[] = {"Remove", "Insert"};
        if (m_bindingPages >= 2 || std::strcmp(form, "PadBinding") != 0)
            return false;
        *page = HuxPlatform::DataPage("PadBinding");
        page->SetUint64("GamerCode", Platform::kDevicePlayerCode);
        page->SetString("Operation", kOperations[m_bindingPages++]);
        page->SetUint32("PadIndex", kDevicePlayerPad);
        page->SetUint64("LoginCode", Platform::kDevicePlayerCode);
        page->SetUint64("ServerCode", Platform::kDevicePlayerCode);
        return true;
    }
    void Shutdown() override { m_shutDown = true; }
    bool IsClosed() override { return m_shutDown; }
    void Pump(uint32_t) override {}
    bool IsBridgeValid() override { return true; }
    HuxPlatform::Result GetBridgeResult() override { return HuxPlatform::kResult_Success; }
    std::vector<HuxPlatform::Gamer> GetPortalGamers() override
    {
        return {HuxPlatform::Gamer(Platform::kDevicePlayerCode, 0, Platform::kDevicePlayerName)};
    }
    bool HasLocalPlayer() override { return true; }
    HuxPlatform::Result GetStorageResult() override { return HuxPlatform::kResult_Success; }
    // No platform card shows a gamer's details here: the request ends at once, unshown, so the
    // screen that waits on it closes. The content-pack list ends at once too. Other awaited
    // requests stay unanswered.
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page, const HuxPlatform::Gopher& answer) override
    {
        if (std::strcmp(page.GetForm(), "GamerDetailsReq") == 0)
            answer.Answer(HuxPlatform::kResult_Failure);
        // No content pack is installed here: the list comes back at once, empty.
        if (std::strcmp(page.GetForm(), "ListDLCEnumReq") == 0)
            answer.Answer(HuxPlatform::kResult_Success);
        return S_OK;
    }

private:
    static constexpr uint32_t kDevicePlayerPad = 2;
    bool m_shutDown = false;
    // Until the module is started it has signed no one in, so it binds no pad.
    uint32_t m_bindingPages = 2;
};

EmptyModule s_emptyModule;
Platform::Module* s_pModule = &s_emptyModule;
constinit std::atomic<uint32_t> s_matchesInProgress{0};
} // namespace

namespace HuxPlatform
{
void Gamer::SetInvolved(uint32_t bit) const
{
    if (m_set)
        s_pModule->SetGamerInvolved(m_code, bit);
}

void Gamer::ClearInvolved(uint32_t bit) const
{
    if (m_set)
        s_pModule->ClearGamerInvolved(m_code, bit);
}

void Gamer::SetOnlinePresence(const char* name) const
{
    if (m_set && name != nullptr)
        s_pModule->SetGamerOnlinePresence(m_code, name);
}

void Rival::SetVoiceMuted(bool mute) const
{
    if (m_set)
        s_pModule->SetRivalVoiceMuted(m_code, mute);
}

XString Gamer::GetName(bool) const
{
    return m_set ? m_name : XString();
}

XString Rival::GetName(bool) const
{
    return m_set ? m_name : XString();
}

Result Matron::GetResult() const
{
    return s_pModule->GetMatronResult();
}

bool Matron::IsAutoBridge() const
{
    return s_pModule->IsMatronAutoBridge();
}

void Matron::ShowDialog(const char* name) const
{
    if (name != nullptr)
        s_pModule->ShowDialog(name);
}

bool Bridge::IsLoginQueried() const
{
    return s_pModule->IsBridgeLoginQueried();
}

Result Storage::GetResult() const
{
    return s_pModule->GetStorageResult();
}

bool Bridge::IsValid() const
{
    return s_pModule->IsBridgeValid();
}

Result Bridge::GetResult() const
{
    return s_pModule->GetBridgeResult();
}

std::vector<Login> Bridge::GetLogins() const
{
    return s_pModule->GetBridgeLogins();
}

DataPage Matron::CreatePage(const char* form) const
{
    static const char* const kForms[] = {"PadBinding", "ControllerConnection", "PortalTextVerify", "TextVerify",
                                         "MatchAttr"};
    for (const char* known : kForms)
    {
        if (form != nullptr && std::strcmp(form, known) == 0)
            return DataPage(known);
    }
    return DataPage();
}

bool Matron::TakePage(const char* form, DataPage* page) const
{
    if (form == nullptr || page == nullptr)
        return false;
    DataPage taken;
    // A page of another form than asked for is not handed on as one of this form.
    if (!s_pModule->TakeIncomingPage(form, &taken) || !taken.IsValid() || std::strcmp(taken.GetForm(), form) != 0)
        return false;
    *page = taken;
    return true;
}

Result Portal::GetResult() const
{
    return s_pModule->GetPortalResult();
}

bool Portal::IsValid() const
{
    return GetResult() != kResult_Failure;
}

HRESULT Portal::SendRequest(const DataPage& page) const
{
    if (!page.IsValid() || !IsValid())
        return E_FAIL;
    return s_pModule->SendPortalRequest(page);
}

HRESULT Portal::SendRequest(const DataPage& page, Gopher* answer) const
{
    *answer = Gopher::Open();
    const HRESULT sent = page.IsValid() && IsValid() ? s_pModule->SendAwaitedPortalRequest(page, *answer) : E_FAIL;
    if (FAILED(sent))
        answer->Answer(kResult_Failure);
    return sent;
}

Gopher Gopher::Open()
{
    Gopher opened;
    opened.m_result = std::make_shared<Result>(kResult_Pending);
    opened.m_pages = std::make_shared<std::vector<DataPage>>();
    return opened;
}

uint32_t Gopher::GetAnswerCount() const
{
    return m_pages != nullptr ? static_cast<uint32_t>(m_pages->size()) : 0;
}

DataPage Gopher::GetAnswer(uint32_t index) const
{
    return index < GetAnswerCount() ? (*m_pages)[index] : DataPage();
}

void Gopher::AddAnswerPage(const DataPage& page) const
{
    if (m_pages != nullptr)
        m_pages->push_back(page);
}

bool Confab::IsActive() const
{
    return s_pModule->IsConfabActive();
}

HRESULT Confab::SendPage(const DataPage& page) const
{
    if (!page.IsValid() || !IsActive())
        return E_FAIL;
    return s_pModule->SendConfabPage(page);
}

std::vector<Rival> Confab::GetRivals() const
{
    return s_pModule->GetConfabRivals();
}

bool Confab::IsValid() const
{
    return s_pModule->IsConfabValid();
}

bool Confab::IsMaster() const
{
    return IsValid() && s_pModule->IsConfabMaster();
}

uint64_t Confab::GetMasterCode() const
{
    return IsValid() ? s_pModule->GetConfabMasterCode() : 0;
}

void Confab::Roam() const
{
    if (IsValid())
        s_pModule->RoamConfab();
}

HRESULT Confab::SendBuffer(const char* name, const std::vector<uint8_t>& bytes) const
{
    if (name == nullptr || name[0] == 0 || !IsActive())
        return E_FAIL;
    return s_pModule->SendConfabBuffer(name, bytes);
}

bool Confab::TakeBuffer(const char* name, ConfabBuffer* buffer) const
{
    if (name == nullptr || buffer == nullptr)
        return false;
    return s_pModule->TakeConfabBuffer(name, buffer);
}

std::vector<Gamer> Portal::GetGamers() const
{
    return s_pModule->GetPortalGamers();
}

void* Gamer::Get() const
{
    return m_set ? s_pModule->GetGamerObject(m_code) : nullptr;
}
} // namespace HuxPlatform

namespace
{
// The pump may set it from the platform's thread.
std::atomic<uint8_t> s_holdFlag{0};
std::atomic<bool> s_signedOut{false};
std::atomic<bool> s_accessPointUsed{false};
bool s_dialogsAllowed = false;
bool s_frontEndLoaded = false;
} // namespace

namespace Platform
{
bool GetAccessPointUsed()
{
    return s_accessPointUsed.load(std::memory_order_relaxed);
}

void SetAccessPointUsed(bool used)
{
    s_accessPointUsed.store(used, std::memory_order_relaxed);
}

bool GetSignedOutFlag()
{
    return s_signedOut.load(std::memory_order_relaxed);
}

void SetSignedOutFlag(bool signedOut)
{
    s_signedOut.store(signedOut, std::memory_order_relaxed);
}

bool GetDialogsAllowed()
{
    return s_dialogsAllowed;
}

void SetDialogsAllowed(bool allowed)
{
    s_dialogsAllowed = allowed;
}

bool IsFrontEndLoaded()
{
    return s_frontEndLoaded;
}

void SetFrontEndLoaded(bool loaded)
{
    s_frontEndLoaded = loaded;
}

void Pump(uint32_t argument)
{
    s_pModule->Pump(argument);
}

HRESULT Initialise()
{
    // A new run of the module: no match of an earlier run is in progress.
    s_matchesInProgress.store(0, std::memory_order_relaxed);
    // Nor does its front end stand yet, so no platform dialog may show.
    s_dialogsAllowed = false;
    s_frontEndLoaded = false;
    ResetPresence();
    return s_pModule->Initialise();
}

void Shutdown()
{
    s_pModule->Shutdown();
}

bool IsClosed()
{
    return s_pModule->IsClosed();
}

HuxPlatform::Matron GetMatron()
{
    return {};
}

HuxPlatform::Bridge GetBridge()
{
    return {};
}

HuxPlatform::Portal GetPortal()
{
    return {};
}

HuxPlatform::Confab GetConfab()
{
    return {};
}

HuxPlatform::Storage GetStorage()
{
    return {};
}

bool HasPortal()
{
    return s_pModule->HasPortal();
}

void OpenPortal(const std::vector<HuxPlatform::Login>& logins)
{
    s_pModule->OpenPortal(logins);
}

bool HasLocalPlayer()
{
    return s_pModule->HasLocalPlayer();
}

void UpdateInMatch()
{
    s_pModule->UpdateInMatch();
}

void AddMatchInProgress()
{
    s_matchesInProgress.fetch_add(1, std::memory_order_relaxed);
}

void RemoveMatchInProgress()
{
    uint32_t count = s_matchesInProgress.load(std::memory_order_relaxed);
    while (count != 0 &&
           !s_matchesInProgress.compare_exchange_weak(count, count - 1, std::memory_order_relaxed))
    {
    }
}

uint32_t GetMatchesInProgress()
{
    return s_matchesInProgress.load(std::memory_order_relaxed);
}

uint8_t GetHoldFlag()
{
    return s_holdFlag.load(std::memory_order_acquire);
}

void SetHoldFlag(uint8_t hold)
{
    s_holdFlag.store(hold, std::memory_order_release);
}

void SetModule(Module* module)
{
    s_pModule = module != nullptr ? module : &s_emptyModule;
}
} // namespace Platform
