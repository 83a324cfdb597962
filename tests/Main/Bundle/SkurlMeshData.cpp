#include "SkurlMeshData.h"

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "MeshDataKit.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XTransform.h"

namespace SkurlMeshData
{
namespace
{
// The eyes look the way the creature faces (x up the facing; the poser mirrors it).
constexpr float kEyeY = 3.0f, kEyeRadius = 2.0f, kPupilRadius = 0.9f;
constexpr float kEyeX[2] = {1.5f, 5.0f};
} // namespace

const std::vector<Locator>& Locators()
{
    // The brim sits a unit into the crown, so no sky shows between hat and head.
    static const std::vector<Locator> locators = {
        {"Heads", 0.0f, kBodyRadius - 1.0f},
        {"Eyes", (kEyeX[0] + kEyeX[1]) / 2.0f, kEyeY},
        {"Skurl1", 0.0f, 0.0f},
    };
    return locators;
}

HuxPtr<XMeshDescriptor> MakeMesh()
{
    MeshData::Outline body, whites, pupils;
    body.Disc(0.0f, 0.0f, kBodyRadius, 14);
    for (const float x : kEyeX)
    {
        whites.Disc(x, kEyeY, kEyeRadius, 8);
        pupils.Disc(x + 0.7f, kEyeY, kPupilRadius, 6);
    }
    HuxPtr<XGroup> root = DrawTest::Make<XGroup>();
    root->m_name = kMeshName;
    root->m_core = DrawTest::Ref(DrawTest::Make<XTransform>());
    root->AddChild(MeshData::TintedPart("SkurlBody", body, kBody));
    root->AddChild(MeshData::TintedPart("SkurlEyes", whites, kEyeWhite));
    root->AddChild(MeshData::TintedPart("SkurlPupils", pupils, kPupil));
    for (const Locator& locator : Locators())
        root->AddChild(MeshData::LocatorNode(locator.name, locator.x, locator.y));
    return MeshData::Mesh(kMeshName, root, nullptr);
}
} // namespace SkurlMeshData
