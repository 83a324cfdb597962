/*
 * Registers a service whose two update methods do no work and ask for no further call, and defines
 * the constant vectors that the header shares.
 */
#include "Skurls/Render/ShadowMan.h"

#include <limits>

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ShadowMan = {0x4C71E2A8, 0x0B39, 0x4F5D, {0x86, 0x2A, 0xD1, 0x5E, 0x73, 0x0C, 0x9B, 0x44}};

// A running minimum that starts here takes the first value it meets: the smaller of this and 12 is
// 12.
const XVector3f g_ShadowBoundsEmpty = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::max()};
// For a float, min() is about 1.18e-38 and not the most negative value, so this size stays above
// zero.
const XVector3f g_ShadowSizeNone = {std::numeric_limits<float>::min(), std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::min()};
const XVector3f g_ShadowCentre = {0.5f, 0.5f, 0.5f};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "ShadowMan", 0, sizeof(ShadowMan), &CLSID_ShadowMan, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(ShadowMan::GetStaticClass());
} // namespace

HuxClass* ShadowMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ShadowMan::Create);
    return &record;
}

ShadowMan::ShadowMan() : PublishedService(GetStaticClass()) {}

float ShadowMan::Update(float)
{
    return std::numeric_limits<float>::max();
}

float ShadowMan::UpdateScheduled(float)
{
    return std::numeric_limits<float>::max();
}
