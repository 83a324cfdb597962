#include "Skurls/Online/Platform.h"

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
} // namespace

namespace Platform
{
void Pump(uint32_t argument)
{
    s_pModule->Pump(argument);
}

HRESULT Initialise()
{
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

void SetModule(Module* module)
{
    s_pModule = module != nullptr ? module : &s_emptyModule;
}
} // namespace Platform
