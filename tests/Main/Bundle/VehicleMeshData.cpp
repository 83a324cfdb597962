/*
 * Builds one mesh for every vehicle look at every damage stage, out of a table of flat boxes and
 * wedges. Looks supplies the table, MakeMeshes walks it stage by stage, and each mesh gets a body
 * shape, a trim group and its locators under one root. Between stages the outlines and locators
 * stay the same: only the colours change, and the wreck goes without a clip library. The clips
 * reach the trim by name, so the tint path and the node names built in MakeMeshes have to agree.
 */
#include "VehicleMeshData.h"

#include <algorithm>
#include <cmath>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "MeshDataKit.h"
#include "XBase/Huxmo.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/transforms/XTransform.h"
#include "XSAnim/XAnimClipLibrary.h"

namespace VehicleMeshData
{
// The part before the bar is the name of the group that MakeMeshes puts the trim under; renaming
// one without the other leaves the clips' bindings with nothing to match.
const char* const kTintPath = "Trim|TintcolourColor";

namespace
{
// Indexed by stage and built into the mesh names, so reordering these renames the meshes.
constexpr const char* kStageNames[kStages] = {"Intact", "Dented", "Battered", "Burning", "Wreck"};
// Each stage's share of the type's colours, in 256ths; the wreck is charred instead.
constexpr uint32_t kStageShade[kStages - 1] = {256, 218, 180, 140};
constexpr uint8_t kCharredBody[4] = {58, 54, 50, 255};
constexpr uint8_t kCharredTrim[4] = {34, 32, 30, 255};
// The tint uniform's value field, and how far a clip dims the trim half way through.
constexpr uint8_t kValueField = 3;
constexpr float kPulse = 0.75f;

// Every vehicle stands on its ground locator's level; the wake is at its back on the water
// line.
std::vector<Look> MakeLooks()
{
    const std::vector<Clip> move = {{"MoveLeft", 0.5f}, {"MoveRight", 0.5f}};
    const std::vector<Clip> gun = {{"Aim", 1.0f}, {"Firing", 0.25f}};
    // The mech takes both move clips and adds eight of its own, ten in all, each half a second
    // long.
    std::vector<Clip> mech = move;
    for (const char* name :
         {"Glide", "GlideStart", "GlideEnd", "GlidePoundStart", "GlidePoundLoop", "PoundStart", "Pound", "FootAngle"})
        mech.push_back({name, 0.5f});
    const std::vector<Piece> gunBase = {{-10, -10, 10, -4}, {-3, -4, 3, 6}};
    // A piece is x0, y0, x1, y1, and a fifth value of true makes it a wedge. The Ground locator
    // sits at the lowest edge of the look's pieces: the Tank's trim starts at y -12 and so does
    // its Ground. Lowering a piece means moving Ground with it.
    return {
        {"Tank", {96, 118, 64, 255}, {54, 52, 46, 255},
         {{-26, -4, 26, 10}, {-8, 10, 10, 18}, {10, 13, 30, 16}},
         {{-28, -12, 28, -4}},
         {{"Ground", 0, -12}, {"Wake", -28, -8}},
         move},
        {"Helicopter", {70, 104, 150, 255}, {40, 44, 50, 255},
         {{-20, -8, 16, 8}, {16, -2, 40, 2}},
         {{-30, 10, 30, 12}, {-2, 8, 2, 10}, {-18, -14, 12, -12}, {36, 2, 40, 8}},
         {{"Ground", 0, -14}, {"Wake", -20, -14}},
         {{"ThrustDir", 1.0f}, {"TakeOff", 0.5f}, {"Land", 0.5f}, {"StartOccupied", 0.5f}, {"StopOccupied", 0.5f},
          {"IdleOccupied", 0.5f}}},
        {"Mech", {150, 92, 48, 255}, {62, 58, 56, 255},
         {{-16, 0, 16, 20}, {16, 8, 30, 12}},
         {{-10, -28, -4, 0}, {4, -28, 10, 0}, {-14, -32, -2, -28}, {2, -32, 14, -28}},
         {{"Ground", 0, -32}, {"Wake", -16, -20}, {"Foot", 8, -32}},
         mech},
        {"StaticMachineGun", {120, 120, 110, 255}, {50, 50, 46, 255}, gunBase, {{0, 4, 18, 7}},
         {{"Ground", 0, -10}, {"Wake", -10, -8}}, gun},
        {"StaticMortar", {110, 100, 78, 255}, {50, 46, 40, 255}, gunBase, {{-2, 4, 8, 14}},
         {{"Ground", 0, -10}, {"Wake", -10, -8}}, gun},
        {"StaticFlameThrower", {168, 62, 40, 255}, {60, 40, 34, 255}, gunBase, {{0, 3, 14, 8}, {14, 4, 18, 7}},
         {{"Ground", 0, -10}, {"Wake", -10, -8}}, gun},
        {"StaticSniper", {84, 96, 84, 255}, {40, 44, 40, 255}, gunBase, {{0, 5, 24, 7}},
         {{"Ground", 0, -10}, {"Wake", -10, -8}}, gun},
        {"DrillBoat", {178, 140, 48, 255}, {70, 66, 60, 255},
         {{-26, -10, 24, 2}, {-12, 2, 6, 12}},
         {{24, -8, 38, -4, true}, {24, -4, 38, 0, true}},
         {{"Ground", 0, -10}, {"Wake", -26, -6}},
         move},
    };
}

// The stage must be below the wreck's, which has no entry in the share table. The division drops
// the fraction: the Tank's body red of 96 at stage 1 gives 96 * 218 / 256 = 81. Stage 0 has 256
// and leaves the colour unchanged.
void Shade(const uint8_t in[4], uint32_t stage, uint8_t out[4])
{
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(uint32_t(in[c]) * kStageShade[stage] / 256);
    // Alpha is copied unshaded, so a damaged vehicle gets darker but no more transparent.
    out[3] = in[3];
}

// The reach is only ever raised here, so the caller sets it to zero first.
MeshData::Outline OutlineOf(const std::vector<Piece>& pieces, float* reach)
{
    MeshData::Outline o;
    for (const Piece& p : pieces)
    {
        // The DrillBoat's wedge 24, -8, 38, -4 becomes the corners (24, -8), (38, -6) and (24,
        // -4).
        if (p.wedge)
            // The point of the wedge at the far end, half way up.
            o.Triangle(o.Add(p.x0, p.y0), o.Add(p.x1, (p.y0 + p.y1) / 2), o.Add(p.x0, p.y1));
        else
            o.Box(p.x0, p.y0, p.x1, p.y1);
        for (const float v : {p.x0, p.y0, p.x1, p.y1})
            *reach = std::max(*reach, std::fabs(v));
    }
    return o;
}

// The image is one colour: the middle of it does.
void Middle(float, float, float* u, float* v)
{
    *u = 0.5f;
    *v = 0.5f;
}

HuxPtr<XPsShape> Part(const char* name, const std::vector<Piece>& pieces, const uint8_t rgba[4])
{
    float reach = 0.0f;
    const MeshData::Outline outline = OutlineOf(pieces, &reach);
    HuxPtr<XPsShape> shape = DrawTest::Shape(MeshData::TintedShader(rgba), MeshData::Geometry(outline, 1.0f, &Middle));
    shape->m_name = name;
    // Reach is the largest single coordinate, while a corner can lie up to 1.42 times that from
    // the origin; 1.5 covers it. The Tank's body reaches 30, which gives a radius of 45.
    shape->m_bounds = {{0.0f, 0.0f, 0.0f}, reach * 1.5f};
    return shape;
}

// Each clip dims the trim's tint to kPulse half way through and back: the three colour
// components of the tint, one binding each.
HuxPtr<IXAnimClipLibrary> Clips(const Look& look)
{
    HuxPtr<IXAnimClipLibrary> library;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary, library.ReceiveVoid());
    library->SetName((std::string(look.type) + "Clips").c_str());
    // Channel c of every clip below drives binding c, so this count, the binding loop and the
    // channel loop must stay at the same three.
    library->SetBindingCount(3);
    for (uint8_t c = 0; c < 3; ++c)
        *library->GetBinding(c) = {kTintPath, kValueField, c, 0};
    for (const Clip& clip : look.clips)
    {
        XAnimClipRecord record;
        record.Name = clip.name;
        record.Duration = clip.seconds;
        XAnimChannelList* channels = nullptr;
        library->AddClip(record, &channels);
        for (uint16_t c = 0; c < 3; ++c)
        {
            XAnimChannelRecord& channel = (*channels)[c];
            // MoveLeft, at 0.5 seconds, has the value 1 at 0, 0.75 at 0.25 and 1 again at 0.5.
            // Starting and ending on the same value lets a repeated clip run on without a jump.
            channel.Bits = kAnimChannel_MustContribute;
            // Flat tangents at each key.
            channel.Keys = {XAnimKey{0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
                            XAnimKey{clip.seconds / 2.0f, kPulse, 1.0f, 0.0f, 1.0f, 0.0f},
                            XAnimKey{clip.seconds, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f}};
        }
    }
    library->Finalise();
    return library;
}
} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<Look>& Looks()
{
    static const std::vector<Look> looks = MakeLooks();
    return looks;
}

// MeshName("Tank", 1) is "VE_Tank_Dented"; a stage past the last takes the wreck's name instead of
// reading beyond the table.
std::string MeshName(const char* type, uint32_t stage)
{
    return std::string("VE_") + type + "_" + kStageNames[stage < kStages ? stage : kWreckStage];
}

// The meshes come out look by look with the stages in order, so stage s of look i is at i *
// kStages + s.
std::vector<HuxPtr<XMeshDescriptor>> MakeMeshes()
{
    std::vector<HuxPtr<XMeshDescriptor>> meshes;
    for (const Look& look : Looks())
        for (uint32_t stage = 0; stage < kStages; ++stage)
        {
            const std::string name = MeshName(look.type, stage);
            uint8_t body[4], trim[4];
            if (stage == kWreckStage)
            {
                std::copy(kCharredBody, kCharredBody + 4, body);
                std::copy(kCharredTrim, kCharredTrim + 4, trim);
            }
            else
            {
                Shade(look.body, stage, body);
                Shade(look.trim, stage, trim);
            }
            HuxPtr<XGroup> root = DrawTest::Make<XGroup>();
            root->m_name = name.c_str();
            root->m_core = DrawTest::Ref(DrawTest::Make<XTransform>());
            // The body hangs straight from the root, outside the trim's group, so the clips' tint
            // path does not name it.
            root->AddChild(Part("Body", look.bodyPieces, body));
            // The trim under a group of its own, which the clips' bindings name: a search goes
            // on into a group's children, not into a shape it has matched.
            HuxPtr<XGroup> trimGroup = DrawTest::Make<XGroup>();
            trimGroup->m_name = "Trim";
            trimGroup->m_core = DrawTest::Ref(DrawTest::Make<XTransform>());
            trimGroup->AddChild(Part("TrimShape", look.trimPieces, trim));
            root->AddChild(trimGroup);
            for (const Locator& locator : look.locators)
                root->AddChild(MeshData::LocatorNode(locator.name, locator.x, locator.y));
            // A wreck plays nothing.
            HuxPtr<IXAnimClipLibrary> clips = stage == kWreckStage ? HuxPtr<IXAnimClipLibrary>() : Clips(look);
            meshes.push_back(MeshData::Mesh(name.c_str(), root, clips.Get()));
        }
    return meshes;
}
} // namespace VehicleMeshData
