// A platform module for tests that only answer what they are about: it starts, pumps nothing
// and reads closed at once; every handle answers the module's defaults unless the test's own
// subclass says otherwise.
#pragma once

#include "Skurls/Online/Platform.h"

class QuietPlatform : public Platform::Module
{
public:
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return true; }
    void Pump(uint32_t) override {}
};
