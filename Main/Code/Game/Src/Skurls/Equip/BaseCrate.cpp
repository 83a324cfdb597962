#include "Skurls/Equip/BaseCrate.h"

#include "Skurls/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseCrate = {0x9D0ACF5E, 0x7395, 0x46F9, {0x8F, 0x58, 0x1E, 0xBB, 0xA9, 0x01, 0x2A, 0x51}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "BaseCrate", 0, sizeof(BaseCrate), &CLSID_BaseCrate, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(BaseCrate::GetStaticClass());
} // namespace

HuxClass* BaseCrate::GetStaticClass()
{
    // No factory: only the crates themselves are made.
    static XEntityClass record(&kDescriptor, PhysicsEntity::GetStaticClass(), nullptr);
    return &record;
}
