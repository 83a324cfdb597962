#include "Skurls/Landscape/LegacyLandscape.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"
#include "XS/nodes/XGroup.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XGraphBasedInstance.h"

const CLSID CLSID_LegacyLandscape = {
    0x5C1E8A42, 0x93D7, 0x4F06, {0xA1, 0x6B, 0x2D, 0x70, 0xE4, 0x19, 0xC8, 0x53}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "LegacyLandscape", 0, sizeof(LegacyLandscape), &CLSID_LegacyLandscape, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(LegacyLandscape::GetStaticClass());

// Held outside the entity for the whole process.
struct LegacyTexture
{
    HuxPtr<XTextureMap> texture;
    uint16_t width = 0;
    uint16_t height = 0;
};

LegacyTexture& Texture()
{
    // Never destroyed: a texture still held at exit goes with the process, after the renderer.
    static LegacyTexture* texture = new LegacyTexture;
    return *texture;
}

XVector2f FlipY(XVector2f& vector)
{
    vector.y = -vector.y;
    return vector;
}
} // namespace

HuxClass* LegacyLandscape::GetStaticClass()
{
    static XEntityClass record(&kDescriptor, BaseEntity::GetStaticClass(), &LegacyLandscape::Create);
    return &record;
}

IXUnknown* LegacyLandscape::Create()
{
    return static_cast<IXSerializable*>(new LegacyLandscape);
}

LegacyLandscape::LegacyLandscape() : BaseEntity(GetStaticClass()) {}

LegacyLandscape::~LegacyLandscape()
{
    // Whatever the released references run no longer finds this one: Get makes a fresh one.
    Withdraw();
}

LegacyLandscape* LegacyLandscape::Get()
{
    if (LegacyLandscape* found = Peek())
        return found;
    return new LegacyLandscape;
}

XVector2f LegacyLandscape::LandscapeToWorld(XVector2f& vector)
{
    return FlipY(vector);
}

XVector2f LegacyLandscape::WorldToLandscape(XVector2f& vector)
{
    return FlipY(vector);
}

void LegacyLandscape::SetLegacyTexture(XTextureMap* texture, uint16_t width, uint16_t height)
{
    LegacyTexture& held = Texture();
    held.texture = texture;
    held.width = texture != nullptr ? width : 0;
    held.height = texture != nullptr ? height : 0;
}

bool LegacyLandscape::HasLegacyTexture()
{
    return Texture().texture != nullptr;
}

void LegacyLandscape::Initialise()
{
    m_scale[0] = 1.0f;
    m_scale[1] = 1.0f;
}

float LegacyLandscape::Update(float)
{
    return kLogicStep;
}

float LegacyLandscape::RenderUpdate(float)
{
    if (!m_renderGeometry && HasLegacyTexture())
    {
        HuxPtr<IXResourceInstance> found;
        if (SUCCEEDED(QueryGraphicalResource(kGeometryResource, found.Receive(), kGeometryLayer, 0)) && found)
            m_renderGeometry = found;
    }
    return 0.0f;
}

HRESULT LegacyLandscape::CreateGeometry(IXResourceInstance* context)
{
    // One already there is used as it is: a reference taken and dropped here would end a
    // singleton nobody has adopted yet (Get makes it with count 0).
    LegacyLandscape* landscape = Peek();
    HuxPtr<LegacyLandscape> made;
    if (landscape == nullptr)
    {
        // Made here, it is kept the way the round keeps it: in the game's tree.
        made = Get();
        landscape = made;
        TaskMan* tasks = TaskMan::GetInstance();
        if (TaskObject* root = tasks != nullptr ? tasks->GetRootTask() : nullptr)
            root->AddChild(landscape);
    }
    auto* graph = dynamic_cast<XGraphBasedInstance*>(context);
    landscape->m_ownerNode = graph != nullptr ? graph->GetRootGroup() : nullptr;
    // The quad would be sized by the legacy texture, and nothing supplies one.
    return S_OK;
}

bool LegacyLandscape::IsClosedCavern()
{
    const LandscapeMan* landscape = LandscapeMan::Get();
    return landscape != nullptr && landscape->IsCavern();
}

WS_Rect LegacyLandscape::GetLandscapeRect()
{
    return LandscapeMan::GetWorldBounds();
}
