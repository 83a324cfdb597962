#include "HatMeshData.h"

#include <string>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "MeshDataKit.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XTransform.h"

namespace HatMeshData
{
namespace
{
// The cone's edge at the height: its half width, from the base's half width to the tip.
float ConeHalf(float y, float half, float height)
{
    return half * (1.0f - y / height);
}

// A paper cone in bands, every second band of the trim's colour, a pompom on its tip.
void PartyHat(MeshData::Outline& body, MeshData::Outline& trim)
{
    constexpr float kHalf = 5.0f, kHeight = 14.0f;
    constexpr int kBands = 4;
    for (int band = 0; band < kBands; ++band)
    {
        const float y0 = kHeight * float(band) / float(kBands), y1 = kHeight * float(band + 1) / float(kBands);
        MeshData::Outline& o = band % 2 == 0 ? body : trim;
        const float h0 = ConeHalf(y0, kHalf, kHeight), h1 = ConeHalf(y1, kHalf, kHeight);
        if (band == kBands - 1)
            o.Triangle(o.Add(-h0, y0), o.Add(h0, y0), o.Add(0.0f, y1));
        else
            o.Quad(o.Add(-h0, y0), o.Add(h0, y0), o.Add(h1, y1), o.Add(-h1, y1));
    }
    trim.Disc(0.0f, kHeight, 1.6f, 8);
}

// A tall crown on a wide brim, a band round the crown's foot.
void TopHat(MeshData::Outline& body, MeshData::Outline& trim)
{
    body.Box(-7.0f, 0.0f, 7.0f, 1.2f);
    body.Box(-4.5f, 1.2f, 4.5f, 11.0f);
    // The crown's top flares a little.
    body.Quad(body.Add(-4.5f, 11.0f), body.Add(4.5f, 11.0f), body.Add(5.0f, 11.8f), body.Add(-5.0f, 11.8f));
    trim.Box(-4.6f, 1.2f, 4.6f, 3.0f);
}

// A rounded cap with a peak to the front and a button on top.
void TrainingCap(MeshData::Outline& body, MeshData::Outline& trim)
{
    body.Dome(0.0f, 0.0f, 5.5f, 10);
    body.Triangle(body.Add(5.0f, 0.0f), body.Add(10.0f, 0.0f), body.Add(5.0f, 1.6f));
    trim.Box(-5.5f, 0.0f, 5.5f, 0.8f);
    trim.Disc(0.0f, 5.6f, 0.9f, 6);
}

// A band with five points, a jewel on the band below each of three.
void Crown(MeshData::Outline& body, MeshData::Outline& trim)
{
    body.Box(-5.0f, 0.0f, 5.0f, 2.5f);
    for (int point = 0; point < 5; ++point)
    {
        const float x0 = -5.0f + 2.0f * float(point);
        body.Triangle(body.Add(x0, 2.5f), body.Add(x0 + 2.0f, 2.5f), body.Add(x0 + 1.0f, 5.5f));
    }
    for (const float x : {-3.0f, 0.0f, 3.0f})
        trim.Disc(x, 1.25f, 0.7f, 6);
}

typedef void (*Maker)(MeshData::Outline& body, MeshData::Outline& trim);

struct Hat
{
    Look look;
    Maker make;
};

const std::vector<Hat>& Hats()
{
    static const std::vector<Hat> hats = {
        {{"Hat_TopHat", "FE_Hat_TopHat", {28, 26, 32, 255}, {170, 24, 36, 255}}, &TopHat},
        {{"Hat_TrainingCap", "FE_Hat_TrainingCap", {40, 140, 64, 255}, {240, 240, 230, 255}}, &TrainingCap},
        {{"Hat_PartyHat", "FE_Hat_PartyHat", {230, 40, 160, 255}, {250, 214, 40, 255}}, &PartyHat},
        {{"Hat_Crown", "FE_Hat_Crown", {232, 180, 30, 255}, {190, 20, 60, 255}}, &Crown},
    };
    return hats;
}

} // namespace

const std::vector<Look>& Looks()
{
    static const std::vector<Look> looks = []
    {
        std::vector<Look> made;
        for (const Hat& hat : Hats())
            made.push_back(hat.look);
        return made;
    }();
    return looks;
}

namespace
{
// The hat's shapes under a root of the name, filed under the name.
HuxPtr<XMeshDescriptor> MakeMesh(const Hat& hat, const std::string& name)
{
    const Look& look = hat.look;
    MeshData::Outline body, trim;
    hat.make(body, trim);
    HuxPtr<XGroup> root = DrawTest::Make<XGroup>();
    root->m_name = name.c_str();
    root->m_core = DrawTest::Ref(DrawTest::Make<XTransform>());
    root->AddChild(MeshData::TintedPart((std::string(look.mesh) + "Body").c_str(), body, look.body));
    root->AddChild(MeshData::TintedPart((std::string(look.mesh) + "Trim").c_str(), trim, look.trim));
    return MeshData::Mesh(name.c_str(), root, nullptr);
}
} // namespace

std::vector<HuxPtr<XMeshDescriptor>> MakeMeshes()
{
    std::vector<HuxPtr<XMeshDescriptor>> meshes;
    for (const Hat& hat : Hats())
        meshes.push_back(MakeMesh(hat, hat.look.mesh));
    return meshes;
}

std::string ModelFileName(const Look& look)
{
    return std::string(look.model) + ".xDesc";
}

std::vector<HuxPtr<XMeshDescriptor>> MakeModels()
{
    std::vector<HuxPtr<XMeshDescriptor>> models;
    for (const Hat& hat : Hats())
        models.push_back(MakeMesh(hat, ModelFileName(hat.look)));
    return models;
}
} // namespace HatMeshData
