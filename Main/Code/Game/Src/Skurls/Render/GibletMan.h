// GibletMan: the in-match service through which exploding payloads and vehicles ask for
// giblets, the flying bits explosions throw. The round logic makes it by class id just before
// the explosion manager; while it exists it is published. In this game the service is switched
// off: it takes names and spawn requests and makes nothing.
#pragma once

#include <mutex>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_GibletMan;

class GibletMan : public BaseManager, public PublishedInstance<GibletMan>
{
public:
    // Switched off, its lock ready.
    void Initialise() override;
    // Makes nothing (payloads pass scales 1.0 and 0.0).
    void SpawnGiblets(const char* name, const XVector2f& position, const XVector2f& direction, float scale,
                      float extraScale);
    // Any name is taken: 1.
    int32_t RegisterGibletName(const char* name);
    void SetEnabled(bool on) { m_enabled = on ? 1 : 0; }
    bool IsEnabled() const { return m_enabled != 0; }
    // The debug menu's switch; the service makes nothing, so nothing reads it yet.
    void SetDebugOn(bool on) { m_debug = on; }
    bool IsDebugOn() const { return m_debug; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GibletMan(HuxClass* record = GetStaticClass());
    ~GibletMan() override = default;

private:
    uint8_t m_enabled = 0;
    bool m_debug = false;
    std::recursive_mutex m_lock;
};
