// The mesh item: scaled by the record's reciprocals (a divisor that is not a positive number
// reads as 1), the smaller side with 0x10000, "Base" at once, "Default" looped when nothing is
// asked, one requested animation started a render, retried until it starts.
#include <cmath>
#include <limits>

#include "ItemTestKit.h"
#include "Skurls/Gui/Items/GuiMeshItem.h"

namespace
{
using namespace ItemTestKit;
using DrawableRecorder::DrawnSize;

struct GuiMeshItemTest : Items
{
    // Gives the recorder a mesh "Logo" with three animations. A name not listed in rec.meshes does
    // not load, and a test can add one later.
    GuiMeshItemTest() { rec.meshes["Logo"] = {"Base", "Default", "Spin"}; }
    // Builds a mesh item whose own part is the two divisors, the mesh name and the animation to
    // ask for. An empty animation name means that nothing is requested.
    Gui::TypedHandle<Gui::MeshItemImpl> Mesh(float a, float b, const char* mesh = "Logo", const char* anim = "",
                                             uint32_t flags = 0x1, float w = 200.0f, float h = 100.0f)
    {
        return Build<Gui::MeshItemImpl>("MeshItemImpl", flags, w, h, [&](Record& r) {
            r.F32(a).F32(b).Bytes(Counted(mesh)).Bytes(Counted(anim));
        });
    }
};

TEST_F(GuiMeshItemTest, TheDrawnSizeFollowsTheRecordsDivisorsAndTheAspectFlag)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        float a, b;
        uint32_t flags;
        float w, h;
        bool logged;
    };
    // On a 200 x 100 item, divisors 2 and 4 give 100 x 25. With 0x10000 set, both sides take the
    // smaller one, 100. Only the bad divisor is replaced: with a = 0 and b = 2 the width stays 200
    // and the height is still halved to 50. The reciprocal of 1e-39 is about 1e39, more than a
    // float holds, so it counts as bad too.
    const Case cases[] = {
        {"(2, 4): half and a quarter", 2.0f, 4.0f, 0x1, 100.0f, 25.0f, false},
        {"aspect kept on 200 x 100", 1.0f, 1.0f, 0x10001, 100.0f, 100.0f, false},
        {"a = 0 reads as 1", 0.0f, 2.0f, 0x1, 200.0f, 50.0f, true},
        {"negative", -2.0f, 1.0f, 0x1, 200.0f, 100.0f, true},
        {"infinite and NaN", inf, nan, 0x1, 200.0f, 100.0f, true},
        {"so small its reciprocal overflows", 1e-39f, 1.0f, 0x1, 200.0f, 100.0f, true},
    };
    for (const Case& c : cases)
    {
        // Taken before the build, because the warning about a divisor is expected while the item
        // is made and not when it is drawn.
        const size_t before = GameTestKit::Log().text.size();
        auto mesh = Mesh(c.a, c.b, "Logo", "", c.flags);
        ASSERT_TRUE(mesh.IsValid()) << c.what;
        const std::string logged = GameTestKit::Log().text.substr(before);
        EXPECT_EQ(logged.find("mesh item") != std::string::npos, c.logged) << c.what << ": " << logged;
        EXPECT_EQ(mesh->Render(3, Gui::Affine2D::Identity()), 4) << c.what;
        // The item draws with the order it was given and hands on the next one, 3 and then 4.
        // Using at(0) makes a missing draw fail with an exception and not read past the end.
        const auto& draw = rec.Last("mesh")->draws.at(0);
        EXPECT_EQ(draw.order, 3);
        const Gui::Vector2 size = DrawnSize(draw.transform);
        EXPECT_FLOAT_EQ(size.x, c.w) << c.what;
        EXPECT_FLOAT_EQ(size.y, c.h) << c.what;
    }
}

TEST_F(GuiMeshItemTest, BaseRunsAtOnceAndDefaultLoopsWhenNothingIsAsked)
{
    auto mesh = Mesh(1.0f, 1.0f);
    mesh->Render(0, Gui::Affine2D::Identity());
    const auto instance = rec.Last("mesh");
    EXPECT_TRUE(instance->enabled);
    // Each entry is the name, the loop flag and the number given to the start call, so "Default 1
    // 1" loops and "Base 0 0" does not.
    EXPECT_EQ(instance->started, (std::vector<std::string>{"Base 0 0", "Default 1 1"}));
    EXPECT_STREQ(mesh->GetCurrentAnimation().CStr(), "Default");
    EXPECT_TRUE(mesh->GetRequestedAnimation().IsEmpty());
}

TEST_F(GuiMeshItemTest, WithoutDefaultOnlyBaseRuns)
{
    // This mesh has no "Default" to fall back on. Two renders show that "Base" is started once,
    // not again with each draw, and that it does not count as the current animation, whose id
    // stays -1.
    rec.meshes["Plain"] = {"Base"};
    auto mesh = Mesh(1.0f, 1.0f, "Plain");
    mesh->Render(0, Gui::Affine2D::Identity());
    mesh->Render(1, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Last("mesh")->started, (std::vector<std::string>{"Base 0 0"}));
    EXPECT_EQ(mesh->GetCurrentAnimationId(), -1);
}

TEST_F(GuiMeshItemTest, PlayAnimationStopsTheLastAndStartsAtTheNextRender)
{
    auto mesh = Mesh(1.0f, 1.0f, "Logo", "Spin");
    mesh->Render(0, Gui::Affine2D::Identity());
    const auto instance = rec.Last("mesh");
    EXPECT_EQ(instance->started, (std::vector<std::string>{"Base 0 0", "Spin 0 1"})) << "asked: no Default";
    // Kept now, because the next render replaces the current id and the test must then tell which
    // animation was stopped.
    const int32_t spin = mesh->GetCurrentAnimationId();
    // Only notes the request: the number of started animations stays at 2 until the render. After
    // it, the stopped list holds Spin's id alone, so "Base" keeps running.
    mesh->PlayAnimation("Default", true, 2.0f);
    EXPECT_EQ(instance->started.size(), 2u) << "nothing before the render";
    mesh->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(instance->stopped, std::vector<int32_t>{spin});
    EXPECT_EQ(instance->started.back(), "Default 1 2");
    EXPECT_TRUE(mesh->GetRequestedAnimation().IsEmpty());
    EXPECT_STREQ(mesh->GetCurrentAnimation().CStr(), "Default");
}

TEST_F(GuiMeshItemTest, AnAnimationTheMeshLacksIsAskedAgainEachRender)
{
    auto mesh = Mesh(1.0f, 1.0f, "Logo", "Spin");
    mesh->Render(0, Gui::Affine2D::Identity());
    mesh->PlayAnimation("Wave", false, 1.0f);
    // The first render fails to start "Wave" and the second shows that the request outlives that
    // failure. "Spin" is no longer current by then, so the name is empty and the id is -1.
    mesh->Render(0, Gui::Affine2D::Identity());
    mesh->Render(0, Gui::Affine2D::Identity());
    EXPECT_STREQ(mesh->GetRequestedAnimation().CStr(), "Wave");
    EXPECT_TRUE(mesh->GetCurrentAnimation().IsEmpty());
    EXPECT_EQ(mesh->GetCurrentAnimationId(), -1);
}

TEST_F(GuiMeshItemTest, AMeshThatDoesNotLoadIsNotAskedAgainUntilSetMeshChangesIt)
{
    auto mesh = Mesh(1.0f, 1.0f, "Unknown");
    // With nothing to draw the order comes back unchanged, 0 for 0, and the item is marked as
    // unloadable.
    EXPECT_EQ(mesh->Render(0, Gui::Affine2D::Identity()), 0);
    EXPECT_TRUE(mesh->HasAnyFlag(Gui::MeshItemImpl::kFlag_Unloadable));
    // The mesh could be loaded from here on, so the 0 of the next render shows that the mark stops
    // a second try.
    rec.meshes["Unknown"] = {"Base"};
    EXPECT_EQ(mesh->Render(0, Gui::Affine2D::Identity()), 0) << "no retry";
    mesh->SetMesh("Unknown");
    EXPECT_FALSE(mesh->HasAnyFlag(Gui::MeshItemImpl::kFlag_Rebuild)) << "the same name changes nothing";
    // A different name lifts the mark, and the next render loads and draws, giving order 1.
    mesh->SetMesh("Logo");
    EXPECT_EQ(mesh->Render(0, Gui::Affine2D::Identity()), 1);
    EXPECT_EQ(rec.Last("mesh")->name, "Logo");
    // Drawing while hidden gives the instance up. The recorder keeps its entry, so the test can
    // still see that it is no longer alive.
    mesh->SetFlags(0, Gui::BaseItemImpl::kFlag_Visible);
    mesh->Render(0, Gui::Affine2D::Identity());
    EXPECT_FALSE(rec.Last("mesh")->alive);
    EXPECT_FALSE(mesh->HasInstance());
}

TEST_F(GuiMeshItemTest, NamesPastTheRecordsEndMakeNoItem)
{
    auto mesh = Build<Gui::MeshItemImpl>("MeshItemImpl", 0x1, 10.0f, 10.0f, [](Record& r) {
        // The animation name claims 64 bytes, but only four follow.
        r.F32(1.0f).F32(1.0f).Bytes(Counted("Logo")).U32(64).Bytes("Spin");
    });
    EXPECT_FALSE(mesh.IsValid());
}

TEST_F(GuiMeshItemTest, ARecordCutShortAtAnyFieldMakesNoItem)
{
    Record r(Order::kLittle);
    // Every field is filled and neither name is empty, so there are bytes of both names to cut
    // through as well as numbers.
    r.F32(2.0f).F32(4.0f).Bytes(Counted("Logo")).Bytes(Counted("Spin"));
    ExpectOnlyTheWholeRecordBuilds<Gui::MeshItemImpl>("MeshItemImpl", r.Body());
}
} // namespace
