#include "Skurls/Profile/ResourceGroupMan.h"

#include "Skurls/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ResourceGroupMan = {
    0x9A2E61D0, 0x53C7, 0x4B18, {0xBE, 0x04, 0x6F, 0x31, 0xA8, 0x2D, 0xE5, 0x97}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"ResourceGroupMan",
                                            0,
                                            sizeof(ResourceGroupMan),
                                            &CLSID_ResourceGroupMan,
                                            &g_GameModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(ResourceGroupMan::GetStaticClass());
} // namespace

HuxClass* ResourceGroupMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ResourceGroupMan::Create);
    return &record;
}

ResourceGroupMan::ResourceGroupMan() : PublishedService(GetStaticClass()) {}
