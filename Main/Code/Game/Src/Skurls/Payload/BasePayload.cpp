#include "Skurls/Payload/BasePayload.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BasePayload = {0x9B3C51E4, 0x0F62, 0x47AD, {0x8C, 0x75, 0x1E, 0x4A, 0xB9, 0x06, 0xF3, 0x2D}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"BasePayload", 0, sizeof(BasePayload), &CLSID_BasePayload,
                                            &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(BasePayload::GetStaticClass());
} // namespace

HuxClass* BasePayload::GetStaticClass()
{
    // No factory: only the payloads themselves are made.
    static XEntityClass record(&kDescriptor, PhysicsEntity::GetStaticClass(), nullptr);
    return &record;
}
