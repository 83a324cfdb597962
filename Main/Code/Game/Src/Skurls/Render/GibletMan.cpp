/*
 * Accepts giblet names and spawn requests without acting on them, so callers get the same answer
 * whether the switch is on or off.
 */
#include "Skurls/Render/GibletMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GibletMan = {0x199AAA7E, 0xC2FD, 0x4205, {0xAA, 0x1D, 0x91, 0xAE, 0x36, 0xB0, 0xE0, 0x30}};

HUX_GAME_CLASS_RECORD(GibletMan, XEntityClass, BaseManager)

IXUnknown* GibletMan::Create()
{
    return static_cast<IXSerializable*>(new GibletMan);
}

GibletMan::GibletMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void GibletMan::Initialise()
{
    // The base comes first; the switch is then cleared under the lock, undoing any earlier
    // SetEnabled.
    BaseManager::Initialise();
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_enabled = 0;
}

void GibletMan::SpawnGiblets(const char*, const XVector2f&, const XVector2f&, float, float) {}

int32_t GibletMan::RegisterGibletName(const char*)
{
    return 1;
}
