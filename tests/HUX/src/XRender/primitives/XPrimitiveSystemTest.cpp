// The primitive system's layers and records: the defaults a record starts with, a full layer,
// storage given on demand or in advance, references released, colours, quads and the frame.
#include <gtest/gtest.h>

#include "PrimitiveTestKit.h"

namespace
{
using namespace PrimitiveTest;

// Starts each test with the default table of layers, none of which has storage until a test asks
// for a record or allocates the layer.
class PrimitiveSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system.Initialise(XPrimitiveSystem::kDefaultLayerCount, XPrimitiveSystem::kDefaultCapacity, 0);
    }
    // The number of records waiting in a layer. The layer index must be inside the table, because
    // GetLayer gives null beyond it.
    uint64_t Pending(uint32_t layer) { return system.GetLayer(layer)->count; }

    RecordingPrimitiveSystem system;
};

TEST_F(PrimitiveSystem, ANewRecordHoldsTheDefaults)
{
    XPrimitive* p = system.NewPrimitive(3, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, kPrimitive_None);
    // This is the value of kPrimitiveFlag_Depth, which the test of a reused record checks by name.
    EXPECT_EQ(p->flags, 0x20000u);
    // A record whose colours were never set shows up as opaque magenta.
    for (const XPrimitiveColour& corner : p->colours)
    {
        EXPECT_EQ(corner.r, 1.0f);
        EXPECT_EQ(corner.g, 0.0f);
        EXPECT_EQ(corner.b, 1.0f);
        EXPECT_EQ(corner.a, 1.0f);
    }
    EXPECT_EQ(p->x, 0.0f);
    EXPECT_EQ(p->width, 1.0f);
    EXPECT_EQ(p->height, 1.0f);
    EXPECT_EQ(p->uRight, 1.0f);
    EXPECT_EQ(p->vBottom, 1.0f);
    EXPECT_EQ(p->textureWidth, -1);
    EXPECT_EQ(p->textureHeight, -1);
    EXPECT_EQ(p->scale, 1.0f);
    EXPECT_EQ(p->param0, 1.0f);
    EXPECT_EQ(p->param1, 0.0f);
    EXPECT_EQ(p->key, 0);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(p->matrix.m[row][column], row == column ? 1.0f : 0.0f);
    EXPECT_EQ(p->scissorWidth, 1.0f);
    EXPECT_EQ(p->scissorHeight, 1.0f);
    EXPECT_EQ(p->captureNode, nullptr);
    // One counter serves the whole system: layer 3 gets 1 and 2, then layer 4 gets 3. Sequences
    // are therefore unique across layers within a frame.
    EXPECT_EQ(p->sequence, 1u);
    EXPECT_EQ(system.NewPrimitive(3, 0)->sequence, 2u);
    EXPECT_EQ(system.NewPrimitive(4, 0)->sequence, 3u);
    const XPrimitiveLayer* layer = system.GetLayer(3);
    EXPECT_EQ(layer->capacity, XPrimitiveSystem::kDefaultCapacity);
    // Records lie side by side in the layer's storage, and order lists them as created until a
    // sort rearranges the pointers.
    EXPECT_EQ(layer->order[0], p);
    EXPECT_EQ(layer->order[1], p + 1);
}

TEST_F(PrimitiveSystem, AReusedRecordIsClearedButKeepsItsScissorRectangle)
{
    XPrimitive* p = system.NewPrimitive(0, 0);
    p->type = kPrimitive_Glyph;
    p->x = 7;
    p->colours[2] = {0, 0, 0, 0};
    p->flags = kPrimitiveFlag_Scissor;
    p->scissorX = 10;
    p->scissorWidth = 20;
    p->useFx = 1;
    p->shaderValue = 3;
    // The record just points at these vertices, which live on the stack here. Reuse has to reset
    // the pointer and the count together, or a later record would refer to an array that is gone.
    const XPrimitiveVertex quad[4] = {};
    p->vertices = quad;
    p->vertexCount = 4;
    system.ClearLayers();

    XPrimitive* again = system.NewPrimitive(0, 0);
    // The layer hands out its first slot again, so the checks below look at the very record that
    // was changed above.
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->type, kPrimitive_None);
    EXPECT_EQ(again->x, 0.0f);
    EXPECT_EQ(again->colours[2].r, 1.0f);
    EXPECT_EQ(again->flags, kPrimitiveFlag_Depth);
    EXPECT_EQ(again->useFx, 0);
    EXPECT_EQ(again->shaderValue, 0.0f);
    EXPECT_EQ(again->vertices, nullptr);
    EXPECT_EQ(again->vertexCount, 0u);
    // The scissor rectangle is not reset. Code that sets the scissor flag must also set the
    // rectangle, or it gets the one from the slot's previous use.
    EXPECT_EQ(again->scissorX, 10.0f);
    EXPECT_EQ(again->scissorWidth, 20.0f);
}

TEST_F(PrimitiveSystem, TheRecordAfterAFullLayerIsRefusedAndEveryLayerLosesItsPrimitives)
{
    // Two records in another layer show that the overflow of layer 1 reaches beyond that layer.
    system.NewPrimitive(7, 0);
    system.NewPrimitive(7, 0);
    for (uint32_t i = 0; i < XPrimitiveSystem::kDefaultCapacity; ++i)
        ASSERT_NE(system.NewPrimitive(1, 0), nullptr) << i;
    // The layer holds exactly its capacity. One request more returns null and empties the layers,
    // so a caller has to check the result, and records it made earlier in the frame are no longer
    // pending.
    EXPECT_EQ(system.NewPrimitive(1, 0), nullptr);
    EXPECT_EQ(Pending(1), 0u);
    EXPECT_EQ(Pending(7), 0u);
    // The layers take primitives again at once.
    EXPECT_NE(system.NewPrimitive(1, 0), nullptr);
}

TEST_F(PrimitiveSystem, ALayerOfOneRecordTakesOnePrimitiveAFrame)
{
    // Storage allocated in advance fixes the capacity at 1, so the second request below is already
    // the overflow. It drops the record in layer 9 and does not enlarge layer 2.
    system.AllocateLayer(2, 1);
    system.NewPrimitive(9, 0);
    EXPECT_NE(system.NewPrimitive(2, 0), nullptr);
    EXPECT_EQ(system.NewPrimitive(2, 0), nullptr);
    EXPECT_EQ(Pending(9), 0u);
    EXPECT_EQ(system.GetLayer(2)->capacity, 1u);
}

TEST_F(PrimitiveSystem, ALayerBeyondTheTableIsRefusedWithoutTouchingTheOthers)
{
    system.NewPrimitive(5, 0);
    // Valid indices run from 0 to the count less one, so the count itself is the first one
    // refused. Unlike a full layer, a bad index leaves pending records alone.
    EXPECT_EQ(system.NewPrimitive(XPrimitiveSystem::kDefaultLayerCount, 0), nullptr);
    EXPECT_EQ(system.GetLayer(XPrimitiveSystem::kDefaultLayerCount), nullptr);
    EXPECT_EQ(Pending(5), 1u);
}

TEST_F(PrimitiveSystem, StorageIsGivenOnFirstUseOrInAdvance)
{
    // The layer is in the table from the start, but its records are not allocated yet.
    EXPECT_EQ(system.GetLayer(4)->storage, nullptr);
    // This request value stands for the system's default capacity, where a plain number such as 50
    // is taken as it is.
    system.AllocateLayer(4, XPrimitiveSystem::kDefaultCapacityRequest);
    EXPECT_EQ(system.GetLayer(4)->capacity, XPrimitiveSystem::kDefaultCapacity);
    system.AllocateLayer(4, 50);
    EXPECT_EQ(system.GetLayer(4)->capacity, 50u);
    // The storage it replaced was freed as a layer reset frees it.
    EXPECT_EQ(system.releasedBatches, static_cast<int>(XPrimitiveSystem::kDefaultCapacity));
}

TEST_F(PrimitiveSystem, MeshReferencesAreReleasedWhenARecordIsReusedOrItsLayerFreed)
{
    // The pointer held here is the first reference, so a count of 2 means that one record holds
    // the mesh as well.
    HuxPtr<CountedObject> mesh(new CountedObject);
    system.NewPrimitive(0, 0)->object = mesh.Get();
    EXPECT_EQ(References(mesh), 2u);
    // Clearing keeps the record as it was; reusing it lets the reference go.
    system.ClearLayers();
    EXPECT_EQ(References(mesh), 2u);
    system.NewPrimitive(0, 0);
    EXPECT_EQ(References(mesh), 1u);

    system.NewPrimitive(1, 0)->object = mesh.Get();
    // A reset frees the storage and lets go of its references at once, where clearing waits until
    // the slot is reused.
    system.ResetLayer(1);
    EXPECT_EQ(References(mesh), 1u);
    EXPECT_EQ(system.GetLayer(1)->storage, nullptr);
    EXPECT_EQ(system.GetLayer(1)->capacity, 0u);

    system.NewPrimitive(2, 0)->object = mesh.Get();
    system.Shutdown();
    EXPECT_EQ(References(mesh), 1u);
    // The layer table goes with the shutdown, so even an index that was valid before gives null.
    EXPECT_EQ(system.GetLayer(2), nullptr);
    // Every batch of the three layers that had storage gave its buffers back.
    EXPECT_EQ(system.releasedBatches, 3 * static_cast<int>(XPrimitiveSystem::kDefaultCapacity));
}

TEST_F(PrimitiveSystem, SetColoursGivesOneFourOrTheMagentaDefault)
{
    const float one[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // Sixteen different numbers, so a component that lands in the wrong corner or channel is
    // noticed.
    const float four[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    struct Case
    {
        const char* what;
        uint32_t flags;
        const float* colours;
        float expected[4][4];
    } const kCases[] = {
        {"none", 0, nullptr, {{1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}}},
        {"none with corners",
         kPrimitiveFlag_CornerColours,
         nullptr,
         {{1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}}},
        {"one",
         0,
         one,
         {{0.25f, 0.5f, 0.75f, 1},
          {0.25f, 0.5f, 0.75f, 1},
          {0.25f, 0.5f, 0.75f, 1},
          {0.25f, 0.5f, 0.75f, 1}}},
        {"four",
         kPrimitiveFlag_CornerColours,
         four,
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
    };
    for (const Case& c : kCases)
    {
        XPrimitive* p = system.NewPrimitive(0, 0);
        // Spoils one corner first. Without this the cases with no colours would pass even if
        // SetColours wrote nothing, as a new record is already magenta.
        p->colours[1] = {9, 9, 9, 9};
        ASSERT_EQ(XPrimitiveSystem::SetColours(p, c.flags, c.colours), p);
        for (int corner = 0; corner < 4; ++corner)
        {
            EXPECT_EQ(p->colours[corner].r, c.expected[corner][0]) << c.what << " corner " << corner;
            EXPECT_EQ(p->colours[corner].g, c.expected[corner][1]) << c.what << " corner " << corner;
            EXPECT_EQ(p->colours[corner].b, c.expected[corner][2]) << c.what << " corner " << corner;
            EXPECT_EQ(p->colours[corner].a, c.expected[corner][3]) << c.what << " corner " << corner;
        }
    }
}

TEST_F(PrimitiveSystem, AddQuadFillsAnUntexturedQuadRotatedInRadians)
{
    const float red[4] = {1, 0, 0, 1};
    XPrimitive* p = system.AddQuad(6, red, 0x200, 1, 2, 0.5f, 30, 40, 90);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, kPrimitive_Quad);
    EXPECT_EQ(p->texture0, nullptr);
    EXPECT_EQ(p->x, 1.0f);
    EXPECT_EQ(p->y, 2.0f);
    EXPECT_EQ(p->depth, 0.5f);
    EXPECT_EQ(p->width, 30.0f);
    EXPECT_EQ(p->height, 40.0f);
    // The given flags replace the default ones: the depth flag of a new record is gone unless the
    // caller passes it.
    EXPECT_EQ(p->flags, 0x200u);
    EXPECT_EQ(p->key, 0);
    // The angle is passed in degrees and stored in radians, so 90 becomes about 1.5708.
    EXPECT_SAME_FLOAT(p->rotation, 90.0f * 3.1415927f / 180.0f);
    EXPECT_EQ(p->colours[3].g, 0.0f);

    auto* texture = reinterpret_cast<HMetalTexture*>(0x1000);
    // Null colours give the magenta default, which is why the blue channel is 1 below.
    XPrimitive* textured = system.AddTexturedQuad(6, texture, nullptr, 0, 0, 0, 0, 1, 1, 0);
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->texture0, texture);
    EXPECT_EQ(textured->colours[0].b, 1.0f);
}

TEST_F(PrimitiveSystem, BeginFrameSumsTimeAndRestartsTheCreationCount)
{
    system.NewPrimitive(0, 0);
    // Returns 1 here and also before Initialise, so the result does not tell whether a frame was
    // really begun. The total is 0.25 + 0.5 = 0.75, while the frame value and frame time are those
    // of the last call.
    EXPECT_EQ(system.BeginFrame(12, 0.25f), 1u);
    EXPECT_EQ(system.BeginFrame(13, 0.5f), 1u);
    EXPECT_EQ(system.GetFrameValue(), 13u);
    EXPECT_EQ(system.GetFrameTime(), 0.5f);
    EXPECT_EQ(system.GetTotalTime(), 0.75f);
    // The record made before the frames also had number 1, so sequences can be compared just
    // within one frame.
    EXPECT_EQ(system.NewPrimitive(0, 0)->sequence, 1u);
}

TEST(PrimitiveSystemLifecycle, BeforeInitialiseNothingIsHandedOutAndBeginFrameDoesNothing)
{
    // A system built without arguments already knows the sizes it will ask for, but has no layers
    // until Initialise.
    RecordingPrimitiveSystem system;
    EXPECT_EQ(system.GetRequestedLayerCount(), 199u);
    EXPECT_EQ(system.GetRequestedCapacity(), 19999u);
    EXPECT_EQ(system.BeginFrame(5, 1.0f), 1u);
    EXPECT_EQ(system.GetTotalTime(), 0.0f);
    EXPECT_EQ(system.GetFrameValue(), 0u);
    EXPECT_EQ(system.NewPrimitive(0, 0), nullptr);
    EXPECT_EQ(system.SetUpCapture(), 0u);
    EXPECT_EQ(system.GetScratchLayer2D(), XPrimitiveSystem::kNone);
}

TEST(PrimitiveSystemLifecycle, InitialisingAgainShutsDownFirst)
{
    RecordingPrimitiveSystem system;
    system.Initialise(10, 5, 1);
    system.NewPrimitive(3, 0);
    system.BeginFrame(1, 2.0f);
    // The second call has to give up the ten layers and the running time of the first before it
    // builds its own. One shutdown in total shows that the first call, with nothing to give up,
    // did none.
    system.Initialise(20, 8, 0);
    EXPECT_EQ(system.shutdowns, 1);
    EXPECT_EQ(system.GetLayerCount(), 20u);
    EXPECT_EQ(system.GetDefaultCapacity(), 8u);
    EXPECT_EQ(system.GetTotalTime(), 0.0f);
    EXPECT_EQ(system.GetLayer(3)->count, 0u);
    EXPECT_EQ(system.GetLayer(19)->index, 19u);
    EXPECT_EQ(system.GetLayer(19)->isCaptureLayer, false);
}
} // namespace
