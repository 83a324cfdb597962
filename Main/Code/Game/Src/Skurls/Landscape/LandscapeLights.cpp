/*
 * Registers the light manager's class record during static initialisation and supplies the
 * function that makes an instance from it.
 */
#include "Skurls/Landscape/LandscapeLights.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LandscapeLights = {
    0x9A47D3B8, 0x1E62, 0x4C0F, {0x85, 0x2A, 0xF1, 0x3C, 0x6E, 0x90, 0x4B, 0xD7}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "LandscapeLights", 0, sizeof(LandscapeLights), &CLSID_LandscapeLights, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(LandscapeLights::GetStaticClass());
} // namespace

HuxClass* LandscapeLights::GetStaticClass()
{
    // Built on the first call, so the registrar above gets a finished record whatever order static
    // objects are initialised in.
    static XEntityClass record(&kDescriptor, BaseManager::GetStaticClass(), &LandscapeLights::Create);
    return &record;
}

IXUnknown* LandscapeLights::Create()
{
    return static_cast<IXSerializable*>(new LandscapeLights);
}

LandscapeLights::LandscapeLights() : BaseManager(GetStaticClass()) {}

LandscapeLights::~LandscapeLights()
{
    Withdraw();
}
