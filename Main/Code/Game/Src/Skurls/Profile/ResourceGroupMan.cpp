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

HRESULT ResourceGroupMan::LoadManifest(const char* prefix, const char* file)
{
    XString path(prefix != nullptr ? prefix : "");
    path += file != nullptr ? file : "";
    m_manifests.push_back(path);
    // The manifests and the groups they name come with the content catalogue; opening one
    // before then would only report a file the bundle does not ship yet.
    return S_OK;
}
