#include "Skurls/Online/Platform.h"

#include <atomic>

namespace
{
// No platform objects exist yet, so nothing is ever left open.
class EmptyModule final : public Platform::Module
{
public:
    HRESULT Initialise() override
    {
        m_shutDown = false;
        return S_OK;
    }
    void Shutdown() override { m_shutDown = true; }
    bool IsClosed() override { return m_shutDown; }
    void Pump(uint32_t) override {}

private:
    bool m_shutDown = false;
};

EmptyModule s_emptyModule;
Platform::Module* s_pModule = &s_emptyModule;
constinit std::atomic<uint32_t> s_matchesInProgress{0};
} // namespace

namespace HuxPlatform
{
void Gamer::ClearInvolved(uint32_t bit) const
{
    if (m_set)
        s_pModule->ClearGamerInvolved(m_code, bit);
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

bool Bridge::IsValid() const
{
    return s_pModule->IsBridgeValid();
}

Result Bridge::GetResult() const
{
    return s_pModule->GetBridgeResult();
}

Result Portal::GetResult() const
{
    return s_pModule->GetPortalResult();
}

bool Confab::IsActive() const
{
    return s_pModule->IsConfabActive();
}

std::vector<Rival> Confab::GetRivals() const
{
    return s_pModule->GetConfabRivals();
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
} // namespace

namespace Platform
{
void Pump(uint32_t argument)
{
    s_pModule->Pump(argument);
}

HRESULT Initialise()
{
    // A new run of the module: no match of an earlier run is in progress.
    s_matchesInProgress.store(0, std::memory_order_relaxed);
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
