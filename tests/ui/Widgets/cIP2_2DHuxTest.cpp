// The model item over meshes as the game gets them (a bundle loaded by the graphical resource
// manager, instances from its pool): requests past the mesh's animations, looping and
// non-looping ends, a queue of three, the outline while editing, the camera placed for the
// model's size, the default animation's name from the mesh, the parent a model must be, a
// copy that starts without a mesh, and the bound model, animation and texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <rapidjson/document.h>

#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace
{
using ButtonTestKit::World;

// Three clips: "Walk" 1 s, "Jump" 0.5 s and "Land" 2 s.
class Hux : public MeshTest::MeshResources
{
protected:
    // The model gets its instance straight through SetMesh, with no resource id, so tests start
    // with GetResID at 0 and a mesh that did not come from a resource. A failed ASSERT here leaves
    // SetUp at once, and the test body is then skipped.
    void SetUp() override
    {
        MeshResources::SetUp();
        MeshTest::MeshSpec spec;
        spec.clipList = {{"Walk", 1.0f}, {"Jump", 0.5f}, {"Land", 2.0f}};
        ASSERT_NE(Load({spec}), nullptr);
        scene.Initialise(0);
        model = static_cast<cIP2_2DHux*>(scene.CreateItem(cIP2_2DHux::kType, 2, 0));
        ASSERT_NE(model, nullptr);
        mesh = Make();
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->GetAnimCount(), 3u);
        // The fixture keeps its own pointer to this instance, so Anim can still look names up
        // after a test has made the model drop or replace its mesh.
        model->SetMesh(mesh.Get());
    }
    void TearDown() override
    {
        // The order matters: the item lets go of its instance first, then the fixture does, and
        // the base class tears its resources down last. The model pointer must not be used after
        // the scene is cleared.
        scene.Clear();
        mesh.Reset();
        MeshResources::TearDown();
    }
    // The frame clock at t seconds, and the model's update.
    bool At(float seconds)
    {
        // The time is absolute, not a step. The first update after a request fixes the start, so
        // At(10.0) followed by At(10.5) puts the animation at 0.5 s.
        w.ui.GetClock().m_TotalTime = seconds;
        return model->UpdateAnimation();
    }
    // The id of the mesh's animation of that name.
    uint32_t Anim(const char* name)
    {
        // AnimationID takes the zero-based number and stores it plus one in the low half. A
        // missing name fails the check without ending the test, so the id returned then means
        // nothing.
        uint32_t number = 0;
        EXPECT_GE(mesh->FindAnimIndex(name, &number), 0) << name;
        return cIP2_2DHux::AnimationID(number);
    }

    World w;
    cIP2_2DScene scene;
    cIP2_2DHux* model = nullptr;
    HuxPtr<XMeshInstance> mesh;
};
} // namespace

TEST_F(Hux, TheAnimationListStartsWithNoneAndFollowsTheMesh)
{
    const auto& list = model->GetAnimations();
    // "None" plus the mesh's three clips. This is an ASSERT because the loop below reads up to
    // list[3].
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "None");
    EXPECT_EQ(list[0].id, 0u);
    // The low half of an id counts from 1, which leaves 0 free for "None": clip 0 has the id (7020
    // << 16) | 1 and clip 2 ends in 3.
    for (uint32_t n = 0; n < 3; ++n)
    {
        EXPECT_EQ(list[n + 1].name, mesh->GetAnimName(n));
        EXPECT_EQ(list[n + 1].id, (7020u << 16) | (n + 1));
        EXPECT_EQ(list[n + 1].length, mesh->GetClipDuration(n));
    }
}

TEST_F(Hux, ARequestPastTheMeshsAnimationsIsIgnored)
{
    // Walk lasts 1 s and starts at clock 0, so the update at 2 s finishes it. The request below
    // then has a finished animation to restart, which shows that a refused id still resets the
    // time.
    model->PlayAnimation(Anim("Walk"));
    ASSERT_TRUE(At(0.0f));
    ASSERT_TRUE(At(2.0f));
    ASSERT_TRUE(model->HasAnimationFinished());
    model->PlayAnimation(cIP2_2DHux::AnimationID(3)); // index 4 of three animations
    EXPECT_EQ(model->GetRequestedAnimationID(), Anim("Walk"));
    EXPECT_EQ(model->GetAnimTime(), 0.0f) << "the time still starts again";
    EXPECT_FALSE(model->HasAnimationFinished()) << "per the request it kept";
}

TEST_F(Hux, ANonLoopingAnimationHoldsItsEndAndALoopingOneNeverFinishes)
{
    model->PlayAnimation(Anim("Walk"));
    // This update only marks the start, at clock 10. At 10.5 the time is 0.5, and at 11.25 the
    // elapsed 1.25 s is cut back to Walk's length of 1. The clock values are exact in binary, so
    // plain equality works.
    ASSERT_TRUE(At(10.0f));
    EXPECT_EQ(model->GetCurrentAnimationID(), Anim("Walk"));
    EXPECT_EQ(model->GetAnimLength(), 1.0f);
    ASSERT_TRUE(At(10.5f));
    EXPECT_EQ(model->GetAnimTime(), 0.5f);
    EXPECT_FALSE(model->HasAnimationFinished());
    ASSERT_TRUE(At(11.25f));
    EXPECT_EQ(model->GetAnimTime(), 1.0f) << "held at its end";
    EXPECT_TRUE(model->HasAnimationFinished());
    ASSERT_TRUE(At(12.0f));
    EXPECT_EQ(model->GetAnimTime(), 1.0f);

    model->m_bLooping = true;
    model->PlayAnimation(Anim("Jump"));
    ASSERT_TRUE(At(20.0f));
    // Jump lasts 0.5 s, and 0.75 s have gone by. The loop restarts at exactly 0 and drops the
    // extra 0.25 s, so 20.75 becomes the new start and clock 21.0 gives 0.25.
    ASSERT_TRUE(At(20.75f));
    EXPECT_EQ(model->GetAnimTime(), 0.0f) << "a loop starts again at its end";
    EXPECT_FALSE(model->HasAnimationFinished());
    ASSERT_TRUE(At(21.0f));
    EXPECT_EQ(model->GetAnimTime(), 0.25f);
}

TEST_F(Hux, AQueueOfThreePlaysThemInOrderAndHoldsTheLast)
{
    // The queue names Walk as its first entry although Walk is also requested directly. The result
    // below shows it is not played twice in a row with something between.
    model->GetAnimQueue() = {"Walk", "Jump", "Land"};
    model->PlayAnimation(Anim("Walk"));
    std::vector<uint32_t> played;
    // The clock runs to 8 s in steps of 0.1, well past the 3.5 s the three clips add up to, so a
    // queue that wrapped round to Walk would show up as a fourth entry.
    for (int frame = 0; frame <= 80; ++frame)
    {
        ASSERT_TRUE(At(static_cast<float>(frame) * 0.1f));
        // Only changes are recorded, so a clip that lasts many frames gives one entry.
        if (played.empty() || played.back() != model->GetCurrentAnimationID())
            played.push_back(model->GetCurrentAnimationID());
    }
    EXPECT_EQ(played, (std::vector<uint32_t>{Anim("Walk"), Anim("Jump"), Anim("Land")}));
    EXPECT_EQ(model->GetAnimTime(), 2.0f) << "the last held at its end";
    EXPECT_TRUE(model->HasAnimationFinished());
}

TEST_F(Hux, WhileEditingOnlyThePurpleOutlineIsDrawn)
{
    // Both modes count as editing here, though the item has a mesh it could show. Mode 2 is the
    // one in which the other tests draw the model.
    for (int32_t mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        w.ui.GetClock().SetPlayMode(mode);
        w.ClearDrawn();
        model->SetRectXYWH(0, 0, 100, 60);
        XMatrix4f at;
        XMatrix4::MakeTranslation(at, 400.0f, 300.0f, 0.0f);
        model->Update(0u, true, at, cIP2_ColourQuad{}, true, 0.0, 1.0f);
        model->Render();
        const auto drawn = w.Drawn();
        ASSERT_EQ(drawn.size(), 6u);
        // The bounds start inside out, so the first line replaces them. Both ends of a line are
        // taken in, because a line may run in either direction.
        float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
        for (const XPrimitive* line : drawn)
        {
            EXPECT_EQ(line->type, kPrimitive_Line);
            EXPECT_EQ(line->colours[0].r, 200.0f / 255.0f);
            EXPECT_EQ(line->colours[0].g, 0.0f);
            EXPECT_EQ(line->colours[0].b, 200.0f / 255.0f);
            for (const float x : {line->param0, line->lineEnd[0]})
                lowX = std::min(lowX, x), highX = std::max(highX, x);
            for (const float y : {line->param1, line->lineEnd[1]})
                lowY = std::min(lowY, y), highY = std::max(highY, y);
        }
        // Two units outside the rectangle on every side, around its place on the screen.
        EXPECT_EQ(lowX, 400.0f - 52.0f);
        // Half the width of 100 is 50, plus the margin of 2 makes 52, so x runs from 348 to 452.
        // In the same way half of 60 plus 2 makes 32, and y runs from 268 to 332.
        EXPECT_EQ(highX, 400.0f + 52.0f);
        EXPECT_EQ(lowY, 300.0f - 32.0f);
        EXPECT_EQ(highY, 300.0f + 32.0f);
    }
    w.ui.GetClock().SetPlayMode(2);
}

TEST_F(Hux, AutoZMovesTheCameraFartherForALargerModel)
{
    w.ui.GetClock().SetPlayMode(2);
    XGroup* root = mesh->GetRootGroup();
    ASSERT_NE(root, nullptr);
    // The radius is written into the root group's bounds by hand, so the size changes without a
    // second mesh. Render reads it again at each draw while auto Z is on.
    root->m_bounds.radius = 1.0f;
    model->Render();
    const float near = model->m_CameraPositionZ;
    root->m_bounds.radius = 3.0f;
    model->Render();
    EXPECT_GT(near, 0.0f);
    EXPECT_GT(model->m_CameraPositionZ, near);
    // The distance grows in proportion to the radius: from 1 to 3 it triples.
    EXPECT_FLOAT_EQ(model->m_CameraPositionZ, 3.0f * near);
    model->m_bAutoZ = false;
    // With auto Z still on, a radius of 9 would give nine times the first distance, so an
    // unchanged value proves that the setting is obeyed.
    root->m_bounds.radius = 9.0f;
    model->Render();
    EXPECT_FLOAT_EQ(model->m_CameraPositionZ, 3.0f * near) << "kept without auto Z";
}

TEST_F(Hux, AFileWithADefaultAnimationIdAloneGetsItsNameFromTheMesh)
{
    cIP2_2DHux* read = static_cast<cIP2_2DHux*>(scene.CreateItem(cIP2_2DHux::kType, 3, 0));
    rapidjson::Document document;
    const uint32_t jump = Anim("Jump");
    // The file holds the id and the looping flag but no animation name, and the item has no mesh
    // while it is read. The name can therefore be filled in only once SetMesh supplies the clips.
    const std::string json = R"({"hux": {"m_DefaultAnimationID": )" + std::to_string(jump) +
                             R"(, "m_bDefaultLooping": true}})";
    document.Parse(json.c_str());
    ASSERT_TRUE(read->SerialiseIn(document));
    EXPECT_FALSE(read->m_bAutoZ) << "missing reads false";
    HuxPtr<XMeshInstance> own = Make();
    read->SetMesh(own.Get());
    EXPECT_EQ(read->GetDefaultAnimName(), "Jump");
    w.ui.GetClock().m_TotalTime = 0.0;
    read->UpdateAnimation();
    EXPECT_EQ(read->GetCurrentAnimationID(), jump) << "the default plays without a request";
    scene.DeleteItem(read->GetFullID());
}

TEST_F(Hux, OnlyAnotherModelItemIsAParent)
{
    auto* texture = static_cast<cIP2_2DTex*>(scene.CreateItem(cIP2_2DTex::kType, 4, 0));
    // The parent is looked up from m_ParentHUXID when AttachToNode is called, so the id has to be
    // set first. A refused call just leaves the item unattached.
    model->m_ParentHUXID = texture->GetFullID();
    model->AttachToNode("Hand");
    EXPECT_FALSE(model->IsAttached()) << "a texture item has no mesh";
    model->m_ParentHUXID = model->GetFullID();
    model->AttachToNode("Hand");
    EXPECT_FALSE(model->IsAttached()) << "not on its own node";
    // The refused attempts must not have touched the mesh's own parent link either.
    EXPECT_EQ(mesh->GetParent(), nullptr);

    auto* parent = static_cast<cIP2_2DHux*>(scene.CreateItem(cIP2_2DHux::kType, 5, 0));
    HuxPtr<XMeshInstance> body = Make();
    parent->SetMesh(body.Get());
    model->m_ParentHUXID = parent->GetFullID();
    model->AttachToNode("Hand");
    EXPECT_TRUE(model->IsAttached());
    // "None" works as a request to detach, and the stored node name is cleared rather than set to
    // "None".
    model->AttachToNode("None");
    EXPECT_FALSE(model->IsAttached());
    EXPECT_TRUE(model->m_ParentNodeName.empty());

    UiLogCapture log;
    // An id of the right type whose number, 77, belongs to no item in this scene. AnalyseIDs
    // answers true for it and names the field in the log.
    model->m_ParentHUXID = (cIP2_2DHux::kType << 16) | 77u;
    EXPECT_TRUE(model->AnalyseIDs());
    EXPECT_TRUE(log.Has("ParentHUXID"));
}

TEST_F(Hux, ACopyTakesTheSettingsAndStartsWithoutAMesh)
{
    model->m_bAutoZ = false;
    model->m_CompositeMode = 2;
    // The empty entry is there on purpose: the copy's queue leaves it out and keeps the order of
    // the rest.
    model->GetAnimQueue() = {"Walk", "", "Land"};
    model->m_bLooping = true;
    // The copy belongs to this pointer, not to the scene, so scene.Clear will not free it.
    std::unique_ptr<cIP2_2DP> copy(model->Clone());
    auto* clone = dynamic_cast<cIP2_2DHux*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->m_bAutoZ);
    EXPECT_EQ(clone->m_CompositeMode, 2);
    EXPECT_EQ(clone->GetAnimQueue(), (std::vector<std::string>{"Walk", "Land"}));
    // Looping was switched on in the source, so false here shows that the playing state is not
    // copied along with the settings.
    EXPECT_FALSE(clone->m_bLooping);
    EXPECT_EQ(clone->GetMesh(), nullptr);
}

TEST_F(Hux, TwoModelsThatNameEachOtherAsParentDoNotMakeALoop)
{
    auto* other = static_cast<cIP2_2DHux*>(scene.CreateItem(cIP2_2DHux::kType, 6, 0));
    HuxPtr<XMeshInstance> body = Make();
    other->SetMesh(body.Get());
    model->m_ParentHUXID = other->GetFullID();
    other->m_ParentHUXID = model->GetFullID();
    // The order decides which link wins. The model hangs below the other first, so the second call
    // is the one that would close the loop and must be refused.
    model->AttachToNode("Hand");
    ASSERT_TRUE(model->IsAttached());
    other->AttachToNode("Hand");
    EXPECT_FALSE(other->IsAttached()) << "its parent already hangs below it";
    EXPECT_EQ(body->GetParent(), nullptr);
    // Walks up from the model's mesh to the top. If an ancestor had this mesh as its parent, the
    // ASSERT would end the test instead of letting the walk go on for ever.
    for (IXResourceInstance* above = mesh.Get(); above != nullptr; above = above->GetParent())
        ASSERT_NE(above->GetParent(), static_cast<IXResourceInstance*>(mesh.Get()));
}

TEST_F(Hux, AQueuedNameTheMeshLacksPlaysTheDefaultAnimationInItsPlace)
{
    model->SetDefaultAnimationID(Anim("Land"));
    // A looping default could hold the queue for ever. Standing in for "Fly", Land plays its 2 s
    // once and Walk still follows.
    model->m_bDefaultLooping = true;
    model->GetAnimQueue() = {"Jump", "Fly", "Walk"};
    model->PlayAnimation(Anim("Jump"));
    std::vector<uint32_t> played;
    for (int frame = 0; frame <= 60; ++frame)
    {
        ASSERT_TRUE(At(static_cast<float>(frame) * 0.1f));
        if (played.empty() || played.back() != model->GetCurrentAnimationID())
            played.push_back(model->GetCurrentAnimationID());
    }
    EXPECT_EQ(played, (std::vector<uint32_t>{Anim("Jump"), Anim("Land"), Anim("Walk")}));
    EXPECT_EQ(model->GetAnimTime(), 1.0f) << "the last held at its end";
    EXPECT_TRUE(model->HasAnimationFinished());
}

namespace
{
// The model item's binding: a model resource of the loaded bundle's mesh, and what the data
// hands over with it.
class BoundHux : public Hux
{
protected:
    // The base SetUp comes first because it loads the bundle this resource's path leads to and
    // makes the model. Play mode 2 is needed because in modes 0 and 1 Render draws just the
    // outline.
    void SetUp() override
    {
        Hux::SetUp();
        resources = cRM_System::PeekInstance();
        ASSERT_NE(resources, nullptr);
        resource = resources->CreateResource(cRM_System::kType_Scene, -1);
        ASSERT_NE(resource, nullptr);
        resource->SetPath("models/Walker");
        w.ui.GetClock().SetPlayMode(2);
    }
    void TearDown() override
    {
        // The model gives up what it loaded before the resource is deleted, and the base class
        // clears the scene after both. The resource is null if SetUp stopped early.
        model->Reset();
        if (resource != nullptr)
            resources->DeleteResource(resource->GetID()->GetFull());
        Hux::TearDown();
    }
    // The data's model, animation name and looping byte, applied at the next draw.
    void Bind(uint32_t id, const char* animation, bool looping)
    {
        cNDS_CallbackData record;
        record.m_ModelAnimation.Set(animation);
        record.m_ModelFlag = looping ? 1 : 0;
        // Binding the same values a second time also answers true, unlike SetDataTextureFile,
        // which answers false for a repeat.
        EXPECT_TRUE(model->SetDataBitmap(id, nullptr, record));
    }
    uint32_t ModelID() const { return resource->GetID()->GetFull(); }

    cRM_System* resources = nullptr;
    cRM_Resource* resource = nullptr;
};
} // namespace

TEST_F(BoundHux, BoundDataLoadsItsModelAtTheNextDrawWithTheNamedAnimationAndANullModelUnloads)
{
    Bind(ModelID(), "Jump", false);
    EXPECT_EQ(model->GetResID(), 0u) << "nothing before the draw";
    EXPECT_EQ(model->GetMesh(), mesh.Get());
    model->Render();
    EXPECT_EQ(model->GetResID(), ModelID());
    ASSERT_NE(model->GetMesh(), nullptr);
    EXPECT_NE(model->GetMesh(), mesh.Get()) << "the resource's own instance";
    // Ids looked up in the fixture's mesh hold for the loaded one too, since both are instances of
    // the same bundled mesh and number their clips alike.
    EXPECT_EQ(model->GetRequestedAnimationID(), Anim("Jump"));
    EXPECT_FALSE(model->m_bLooping);

    // The name fails but the looping byte bound with it is still applied.
    Bind(ModelID(), "Swim", true);
    model->Render();
    EXPECT_EQ(model->GetRequestedAnimationID(), 0u) << "a name the mesh lacks: the default plays";
    EXPECT_TRUE(model->m_bLooping);

    Bind(0, "", false);
    model->Render();
    EXPECT_EQ(model->GetResID(), 0u);
    EXPECT_EQ(model->GetMesh(), nullptr);
    EXPECT_EQ(model->GetModelHandle(), nullptr);
}

TEST_F(BoundHux, RebindingALoopingAnimationKeepsItsTimeAndANonLoopingOneStartsOver)
{
    struct Case
    {
        const char* what;
        bool looping;
        bool timeKept;
    };
    const Case cases[] = {{"looping", true, true}, {"not looping", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The second case binds the same clip to the same model, with the clock going back from 11
        // to 10. Its time still begins at 0 because a non-looping bind starts over.
        Bind(ModelID(), "Land", c.looping);
        model->Render();
        ASSERT_EQ(model->GetRequestedAnimationID(), Anim("Land"));
        At(10.0f);
        At(10.5f);
        ASSERT_FLOAT_EQ(model->GetAnimTime(), 0.5f);
        Bind(ModelID(), "Land", c.looping);
        model->Render();
        if (c.timeKept)
            EXPECT_FLOAT_EQ(model->GetAnimTime(), 0.5f);
        else
            EXPECT_EQ(model->GetLastClock(), -999.0f) << "the next update starts it at 0";
        // The looping clip still counts from clock 10, so its time is 1. The other one takes this
        // update as its start and is at 0.
        At(11.0f);
        EXPECT_FLOAT_EQ(model->GetAnimTime(), c.timeKept ? 1.0f : 0.0f);
    }
}

TEST_F(BoundHux, ABoundTextureReplacesTheMeshsTextureOfThatNameThroughATextureMap)
{
    HuxPtr<XImage> image = XSMakeByRecord<XImage>();
    ASSERT_TRUE(image);
    IXUnknown* texture = static_cast<IXSerializable*>(image.Get());
    // The texture is bound while the model still has the fixture's instance. It has to be
    // remembered by name and applied to the instance that the Render below loads.
    EXPECT_TRUE(model->SetDataTextureFile("Paint", texture));
    EXPECT_FALSE(model->SetDataTextureFile("Paint", texture)) << "the same name and texture";
    Bind(ModelID(), "", false);
    model->Render();
    ASSERT_NE(model->GetMesh(), nullptr);
    auto* skin = static_cast<XPsShape*>(MeshTest::Find(model->GetMesh()->GetGraphCopy(), "Skin"));
    ASSERT_NE(skin, nullptr);
    auto* paint = static_cast<XPsShaderInstance*>(XContainer::FromSerializable(skin->m_shader));
    ASSERT_NE(paint, nullptr);
    ASSERT_GT(paint->GetTextureCount(), 0u);
    auto* map = static_cast<XTextureMap*>(XContainer::FromSerializable(paint->GetTexture(0)->m_textureMap));
    ASSERT_NE(map, nullptr) << "a texture map in the first texture slot";
    // The shader's slot holds a texture map and the map holds the image, so the bound image is
    // reached one level further down.
    EXPECT_EQ(map->m_texture.Get(), static_cast<IXSerializable*>(image.Get()));
}

namespace
{
// The guard is passed as a plain function with no data of its own, so its record lives here and
// outlasts a test. Tests clear it before they count calls.
std::vector<bool> s_guardCalls;
bool s_guardOn = true;

// The engine's idle hooks as the UI's loading guard: each switch recorded, the old state answered.
bool LoadingGuard(bool on)
{
    s_guardCalls.push_back(on);
    // The old state is returned so that the caller can put back what it found.
    const bool was = s_guardOn;
    s_guardOn = on;
    return was;
}
} // namespace

TEST_F(BoundHux, AMissingResourceOrABundleThatCannotBeAddedLeavesTheItemWithoutAMeshAndSaysWhy)
{
    s_guardCalls.clear();
    s_guardOn = true;
    ASSERT_TRUE(w.ui.Initialise({}, {}, false, nullptr, &LoadingGuard));
    struct Case
    {
        const char* name;
        const char* path; // of the model's resource; null: an id that names no resource
        const char* logged;
        std::vector<bool> guard;
    };
    // An id without a resource fails before the add is reached, so the guard is not called: 0x7FFF
    // is the 32767 in the log. A path without a bundle gets as far as the add, which switches the
    // hooks off and then on again.
    const Case cases[] = {
        {"no resource", nullptr, "] Index[32767]", {}},
        {"no bundle", "models/far/Nowhere",
         "Problem Adding Resource --> ResourcePath[models/far/Nowhere] --> ResourceName[Nowhere]",
         {false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_guardCalls.clear();
        UiLogCapture log;
        // Drops the mesh left from SetUp or the case before, so a null mesh below is the result of
        // this load.
        model->Reset();
        uint32_t id = (cRM_System::kType_Scene << 16) | 0x7FFFu;
        if (c.path != nullptr)
        {
            resource->SetPath(c.path);
            id = ModelID();
        }
        model->SetResID(id);
        EXPECT_EQ(model->LoadModel(), nullptr);
        EXPECT_EQ(model->GetMesh(), nullptr);
        EXPECT_TRUE(log.Has(c.logged));
        EXPECT_EQ(s_guardCalls, c.guard) << "the engine's idle hooks are off around the add only";
        EXPECT_TRUE(s_guardOn);
        w.ClearDrawn();
        model->Render();
        EXPECT_TRUE(w.Drawn().empty()) << "nothing to draw";
    }
}

TEST_F(BoundHux, AModelThatCannotBeLoadedIsTriedOnceForEachResourceNamed)
{
    s_guardCalls.clear();
    ASSERT_TRUE(w.ui.Initialise({}, {}, false, nullptr, &LoadingGuard));
    UiLogCapture log;
    // Counts the log lines that hold the warning. The log lives for the whole test, so the counts
    // below are running totals.
    auto warnings = [&log]() {
        size_t n = 0;
        for (const std::string& line : log.Lines())
            n += line.find("Problem Adding Resource") != std::string::npos ? 1 : 0;
        return n;
    };
    model->Reset();
    resource->SetPath("models/far/Nowhere");
    model->SetResID(ModelID());
    // Three draws make one attempt: one warning, and two guard calls, off and on.
    for (int frame = 0; frame < 3; ++frame)
        model->Render();
    EXPECT_EQ(model->GetMesh(), nullptr);
    EXPECT_EQ(warnings(), 1u) << "not a disk load and a warning each draw";
    EXPECT_EQ(s_guardCalls.size(), 2u);

    // Named again (the data bound anew, or another model first): tried again.
    Bind(ModelID(), "", false);
    // Binding the same id again is enough to allow one more attempt.
    model->Render();
    EXPECT_EQ(warnings(), 2u);
    // Going through 0 makes the same id count as newly named. The same two steps are needed below,
    // after the path has changed to one that can be loaded.
    model->SetResID(0);
    model->SetResID(ModelID());
    model->Render();
    EXPECT_EQ(warnings(), 3u);
    resource->SetPath("models/Walker");
    model->SetResID(0);
    model->SetResID(ModelID());
    model->Render();
    EXPECT_NE(model->GetMesh(), nullptr) << "a model that can be had loads";
}
