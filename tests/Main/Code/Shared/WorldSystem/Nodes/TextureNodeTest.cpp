// The texture node over world textures the resource system holds: its size from the texture, the
// record it adds as a table (plain, render mode, silhouette, bake, point-sampled, tinted, atlas,
// scale), the missing-resource report, holding and releasing by run mode, copies, the mirrored
// twin, the debug drawing and the overlap tests through collision rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "NodeTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodeGroup.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "XWad/XWadFormat.h"
#include "XWad/XWadNode.h"

using namespace NodeTest;

namespace
{
// Stores hand-made textures in the resource system, points texture nodes at them and checks node
// sizes, recorded primitives, acquire counts and overlap answers. AddTexture fills a slot of the
// resource tables; Node names that slot by id, fetches the texture, which acquires it and sizes
// the node, and then places the node. Tests that draw keep a DrawRig alive, which collects the
// primitives of each layer and whose counts grow through the test. Resource tables and world are
// shared singletons, so the fixture rebuilds the tables around each test and lets go of the nodes
// before the tables.
constexpr uint16_t kTexture = 2005;
constexpr uint16_t kTextureKind = 3002;
constexpr uint32_t kTier2Layer = 2;
constexpr uint32_t kTier3Layer = 3;

// Kept at namespace scope because the baking query is given as a lambda without captures, which
// can read only such variables.
bool g_baking = false;

class TextureNodes : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        resources = WSRM_System::GetInstance();
        // The resource system outlives a test, so each one starts from newly made, empty tables.
        resources->Reset();
        resources->CreateKindTables();
    }
    void TearDown() override
    {
        // Nodes give their textures back before the tables go.
        World().Reset();
        resources->Reset();
        resources->CreateKindTables();
        WorldNodes::TearDown();
    }

    // Storing under an index already in use displaces and deletes the texture held there. With gpu
    // false the texture has no API handle, as if its GPU side had not been made yet.
    WSRM_Texture* AddTexture(uint16_t index, uint32_t width, uint32_t height, const char* file = "",
                             bool gpu = true)
    {
        auto* texture = static_cast<WSRM_Texture*>(resources->CreateResource(XID(kTextureKind, index)));
        EXPECT_NE(texture, nullptr);
        texture->SetSize(width, height);
        texture->SetFileName(file);
        if (gpu)
            texture->SetAPIHandle(FakeHandle(index % 8));
        return texture;
    }
    // A texture node naming the texture, placed at (x, y) turned by degrees and updated.
    WS_SGNodeTexture* Node(uint16_t textureIndex, float x = 0.0f, float y = 0.0f, float degrees = 0.0f)
    {
        auto* node = Make<WS_SGNodeTexture>(kTexture);
        node->SetResID(XID(kTextureKind, textureIndex));
        // Fetched before placing, because the fetch sets the node's bounds from the texture and
        // the update should see them.
        node->GetTextureResource();
        Place(node, x, y, degrees);
        return node;
    }
    static void Place(WS_SGNodeBase* node, float x, float y, float degrees)
    {
        node->SetTranslation(x, y);
        node->SetAngle(degrees);
        XMatrix4f identity;
        // Under an identity parent, the position and angle given are also the node's world
        // position and angle.
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(0, true, identity, 0.0f);
    }
    static void ExpectBounds(const WS_SGNodeBase& node, float left, float top, float right, float bottom)
    {
        // Bounds are local to the node with y pointing up, so top is the larger value. The
        // comparison is by bits, without a tolerance.
        EXPECT_EQ(Bits(node.GetBounds().left), Bits(left));
        EXPECT_EQ(Bits(node.GetBounds().top), Bits(top));
        EXPECT_EQ(Bits(node.GetBounds().right), Bits(right));
        EXPECT_EQ(Bits(node.GetBounds().bottom), Bits(bottom));
    }

    WSRM_System* resources = nullptr;
};

// Archive entries: a page of the scale given and an image on it.
struct AtlasEntry
{
    // The sprite takes its scale from the page it is set on, so the page is completed first.
    AtlasEntry(float scale, uint16_t width, uint16_t height)
    {
        XWadFormat::EntryRecord pageRecord;
        pageRecord.flags = XWadFormat::kFlag_Page;
        pageRecord.pageId = 1;
        pageRecord.fullWidth = 256;
        pageRecord.fullHeight = 256;
        XWadFormat::ScaleRecord scaleRecord;
        // The scale is expressed through the page size: 256 / 0.5 = 512 for a page of 256 reads
        // back as a scale of 0.5, and 256 for a scale of 1.
        scaleRecord.a = static_cast<uint16_t>(256.0f / scale);
        scaleRecord.b = 1;
        page = std::make_unique<XWadNode>(pageRecord, "page.png", nullptr, nullptr, &scaleRecord);
        page->CreatePageTexture();
        XWadFormat::EntryRecord spriteRecord;
        // Image and frame have the same size, and the first two rectangle values stay as the
        // record's constructor left them.
        spriteRecord.rect[2] = width;
        spriteRecord.rect[3] = height;
        spriteRecord.fullWidth = width;
        spriteRecord.fullHeight = height;
        sprite = std::make_unique<XWadNode>(spriteRecord, "sprite.png", nullptr, nullptr, nullptr);
        sprite->SetPage(page.get());
    }
    // Declared before the sprite so that it is destroyed after it, since the sprite is given a raw
    // pointer to this page.
    std::unique_ptr<XWadNode> page;
    std::unique_ptr<XWadNode> sprite;
};
} // namespace

TEST_F(TextureNodes, TheNodeTakesTheTexturesSizeDoubledAtScaleOne)
{
    AddTexture(1, 100, 60);
    WS_SGNodeTexture* plain = Node(1);
    // 100 x 60 doubled is 200 x 120, and centred on the node that is 100 to either side and 60 up
    // and down.
    ExpectBounds(*plain, -100.0f, 60.0f, 100.0f, -60.0f);
    EXPECT_EQ(Bits(plain->GetContentWidth()), Bits(200.0f));
    EXPECT_EQ(Bits(plain->GetContentHeight()), Bits(120.0f));

    AtlasEntry half(0.5f, 100, 60);
    WSRM_Texture* scaled = AddTexture(2, 100, 60);
    scaled->SetEntryMetrics(half.sprite.get());
    ASSERT_EQ(Bits(scaled->GetScale()), Bits(0.5f));
    WS_SGNodeTexture* node = Node(2);
    // At scale 0.5 there is no doubling: the node is 100 x 60, half of the size the same image
    // gives at scale 1.
    ExpectBounds(*node, -50.0f, 30.0f, 50.0f, -30.0f);

    // Without a texture the content is the bounds.
    auto* bare = Make<WS_SGNodeTexture>(kTexture);
    bare->SetWidth(10.0f);
    EXPECT_EQ(Bits(bare->GetContentWidth()), Bits(10.0f));
    EXPECT_TRUE(bare->IsBakeable());
}

TEST_F(TextureNodes, ATextureWithoutItsGpuSideIsHeldButGivesNoSizeUntilLater)
{
    WSRM_Texture* texture = AddTexture(1, 100, 60, "", false);
    auto* node = Make<WS_SGNodeTexture>(kTexture);
    node->SetResID(XID(kTextureKind, 1));
    EXPECT_EQ(node->GetTextureResource(), nullptr);
    // The fetch answers null but has already acquired the texture, so this hold must be given back
    // like any other.
    EXPECT_EQ(texture->GetAcquireCount(), 1);
    // The bounds a node has before a texture sizes it, 64 x 64 around its position.
    ExpectBounds(*node, -32.0f, 32.0f, 32.0f, -32.0f);
    texture->SetAPIHandle(FakeHandle(1));
    EXPECT_EQ(node->GetTextureResource(), texture) << "held from then on";
    EXPECT_EQ(texture->GetAcquireCount(), 1) << "acquired once";
    // The later fetch that first answers the texture does not resize the node, which keeps its
    // starting bounds.
    ExpectBounds(*node, -32.0f, 32.0f, 32.0f, -32.0f);
}

TEST_F(TextureNodes, AMissingOrWrongKindResourceIsReportedAtEachAttemptAndDrawsNothing)
{
    DrawRig rig;
    ASSERT_NE(resources->CreateResource(XID(3003, 4)), nullptr) << "a prefab under index 4";
    struct Row
    {
        XID id;
        const char* report;
    };
    // The first number of a report is the full id, with the kind in the upper sixteen bits: 3002 *
    // 65536 + 9 = 196739081, and 3003 * 65536 + 4 = 196804612. The second is the index alone.
    const Row rows[] = {
        {XID(kTextureKind, 9), "Texture node [tex][1] referencing MISSING resource ID [196739081][9]"},
        {XID(3003, 4), "Texture node [tex][1] referencing MISSING resource ID [196804612][4]"},
        {XID(0, 0), "Texture node [tex][1] referencing MISSING resource ID [0][0]"},
    };
    auto* node = Make<WS_SGNodeTexture>(kTexture);
    node->SetName("tex");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.report);
        // One node goes through all the rows, so a failed fetch must leave nothing behind that
        // would hide the next failure.
        node->SetResID(row.id);
        DiagnosticLog log;
        EXPECT_EQ(node->GetTextureResource(), nullptr);
        EXPECT_FALSE(node->Render());
        // The same text twice, once from the direct fetch and once from the fetch inside Render: a
        // failure is not remembered to keep the log quiet.
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{row.report, row.report}));
        ExpectBounds(*node, -32.0f, 32.0f, 32.0f, -32.0f);
    }
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
}

namespace
{
// One way of drawing and the record expected from it. The test gives the draw function a fresh 100
// x 60 texture and a node for it; the function makes its changes, draws and tells which layer to
// look in.
struct PrimitiveRow
{
    const char* what;
    // Set up the texture and node, then draw; answers the layer drawn into.
    uint32_t (*draw)(WSRM_Texture& texture, WS_SGNodeTexture& node);
    uint32_t kind;
    uint32_t flags;
    float x, y, width, height, scale;
    float effect[4];
    float colour[4];
};

// Four different components, so that a swapped pair would show.
const float kTint[4] = {0.25f, 0.5f, 0.75f, 1.0f};

uint32_t Plain(WSRM_Texture&, WS_SGNodeTexture& node)
{
    EXPECT_TRUE(node.Render());
    return kTier2Layer;
}
} // namespace

TEST_F(TextureNodes, TheRecordsKindFlagsAndVectorsAsTabled)
{
    // All rows expect x -100 and y 60, the top left corner of the doubled node, but a width and
    // height of 100 x 60, the texture's undoubled size. The Render rows carry the flags 2 and 4,
    // the colour draw only 4.
    const PrimitiveRow rows[] = {
        {"plain", &Plain, 2, 2 | 4, -100, 60, 100, 60, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"a render mode is ORed in",
         [](WSRM_Texture&, WS_SGNodeTexture& node) {
             node.SetRenderMode(0x80);
             EXPECT_TRUE(node.Render());
             return kTier2Layer;
         },
         2, 0x80 | 2 | 4, -100, 60, 100, 60, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"a silhouette takes the damaged land and its parameters",
         [](WSRM_Texture&, WS_SGNodeTexture& node) {
             // A silhouette changes the kind of the record and fills its effect values; flags and
             // colour stay those of a plain draw.
             node.SetWorldTextureSilhouette(true);
             EXPECT_TRUE(node.Render());
             return kTier2Layer;
         },
         5, 2 | 4, -100, 60, 100, 60, 1, {8092, 4096, 8, 4}, {1, 1, 1, 1}},
        {"while the land bakes",
         [](WSRM_Texture&, WS_SGNodeTexture& node) {
             g_baking = true;
             // The query belongs to the class, not to a node, so it is taken out again below;
             // otherwise the rows that follow would be drawn as baking too.
             WS_SGNodeTexture::SetBakingQuery([] { return g_baking; });
             EXPECT_TRUE(node.Render());
             WS_SGNodeTexture::SetBakingQuery(nullptr);
             return kTier2Layer;
         },
         8, 2 | 4, -100, 60, 100, 60, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"point sampling sets 0x10000 and clears 0x20000",
         [](WSRM_Texture& texture, WS_SGNodeTexture& node) {
             texture.SetPointSampled(true);
             // 0x20000 is asked for only to see it removed, while the unrelated 0x100 has to come
             // through.
             node.SetRenderMode(0x20000 | 0x100);
             EXPECT_TRUE(node.Render());
             return kTier2Layer;
         },
         2, 0x10000 | 0x100 | 2 | 4, -100, 60, 100, 60, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"the colour draw: tinted, the tint its parameters, on the tier 3 layer in a debug pass",
         [](WSRM_Texture&, WS_SGNodeTexture& node) {
             // The tint appears twice in the record, as the colour of the corners and as the
             // effect values.
             EXPECT_TRUE(node.RenderWithColour(kTint, true, false));
             return kTier3Layer;
         },
         4, 4, -100, 60, 100, 60, 1, {0.25f, 0.5f, 0.75f, 1.0f}, {0.25f, 0.5f, 0.75f, 1.0f}},
    };
    DrawRig rig;
    uint16_t index = 1;
    for (const PrimitiveRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new texture and node for each row keep settings such as point sampling or a render
        // mode from reaching the next one.
        WSRM_Texture* texture = AddTexture(index, 100, 60);
        WS_SGNodeTexture* node = Node(index);
        ++index;
        // Both counts are taken before drawing because the rig still holds the records of earlier
        // rows and the layer is known only afterwards.
        const uint64_t tier2 = rig.Count(kTier2Layer);
        const uint64_t tier3 = rig.Count(kTier3Layer);
        const uint32_t layer = row.draw(*texture, *node);
        const uint64_t before = layer == kTier2Layer ? tier2 : tier3;
        // Exactly one new record on that layer, found at the old count.
        ASSERT_EQ(rig.Count(layer), before + 1);
        const XPrimitive& p = rig.At(layer, before);
        EXPECT_EQ(p.type, row.kind);
        EXPECT_EQ(p.flags, row.flags);
        EXPECT_EQ(p.texture0, static_cast<HMetalTexture*>(texture->GetAPIHandle()));
        EXPECT_EQ(p.texture1, nullptr) << "no damaged land is held yet";
        EXPECT_EQ(Bits(p.x), Bits(row.x));
        EXPECT_EQ(Bits(p.y), Bits(row.y));
        EXPECT_EQ(Bits(p.width), Bits(row.width)) << "the texture's own size";
        EXPECT_EQ(Bits(p.height), Bits(row.height));
        EXPECT_EQ(Bits(p.scale), Bits(row.scale));
        EXPECT_EQ(p.textureWidth, 100);
        EXPECT_EQ(p.textureHeight, 60);
        EXPECT_EQ(p.key, 10);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(Bits(p.effect[i]), Bits(row.effect[i])) << i;
            // All four corners carry the same colour.
            EXPECT_EQ(Bits(p.colours[i].r), Bits(row.colour[0])) << i;
            EXPECT_EQ(Bits(p.colours[i].b), Bits(row.colour[2])) << i;
        }
        // The matrix is the node's world matrix byte for byte; x and y above are in the node's own
        // space and do not contain its position.
        EXPECT_EQ(std::memcmp(&p.matrix, &node->GetGlobalMatrix(), sizeof(p.matrix)), 0);
    }
}

TEST_F(TextureNodes, AnAtlasImageAtScaleOneIsDrawnDoubledFromItsOffsetAndAScaledOneAtItsScale)
{
    DrawRig rig;
    AtlasEntry atlas(1.0f, 7, 4);
    WSRM_Texture* sub = AddTexture(1, 7, 4);
    sub->SetAtlasRegion(atlas.sprite.get());
    sub->SetEntryMetrics(atlas.sprite.get());
    sub->SetAPIHandle(FakeHandle(1));
    ASSERT_TRUE(sub->IsSubImage());
    WS_SGNodeTexture* node = Node(1, 10.0f, 20.0f);
    // 7 x 4 doubled is 14 x 8, so the node reaches 7 to the sides and 4 up and down.
    ExpectBounds(*node, -7.0f, 4.0f, 7.0f, -4.0f);
    EXPECT_TRUE(node->Render());
    ASSERT_EQ(rig.Count(kTier2Layer), 1u);
    const XPrimitive& p = rig.At(kTier2Layer, 0);
    // The trimmed offset of a 7 x 4 image in a 1 x 1 frame is (3, 1).
    EXPECT_EQ(Bits(p.x), Bits(-7.0f + 3.0f));
    EXPECT_EQ(Bits(p.y), Bits(4.0f - 1.0f));
    // Here the record itself holds the doubled size with a scale of 1, unlike an image outside an
    // atlas, which is recorded in its own size.
    EXPECT_EQ(Bits(p.width), Bits(14.0f));
    EXPECT_EQ(Bits(p.height), Bits(8.0f));
    EXPECT_EQ(Bits(p.scale), Bits(1.0f));
    EXPECT_EQ(Bits(p.uRight), Bits(sub->GetNormalisedUV()[2]));

    AtlasEntry half(0.5f, 100, 60);
    WSRM_Texture* scaled = AddTexture(2, 100, 60);
    scaled->SetEntryMetrics(half.sprite.get());
    WS_SGNodeTexture* scaledNode = Node(2);
    EXPECT_TRUE(scaledNode->Render());
    ASSERT_EQ(rig.Count(kTier2Layer), 2u);
    const XPrimitive& q = rig.At(kTier2Layer, 1);
    // The scale goes into the record, and x is simply the left edge of the 100 wide node.
    EXPECT_EQ(Bits(q.scale), Bits(0.5f));
    EXPECT_EQ(Bits(q.x), Bits(-50.0f)) << "no offset outside an atlas image at scale 1";
}

TEST_F(TextureNodes, NothingIsDrawnOnADisabledLayerOrForAHiddenNode)
{
    DrawRig rig;
    AddTexture(1, 100, 60);
    WS_SGNodeTexture* node = Node(1);
    rig.EnableLayer(kTier2Layer, false);
    // False with a valid texture at hand: nothing could be recorded.
    EXPECT_FALSE(node->Render());
    EXPECT_NE(node->GetRenderID(), 0u) << "the render id is taken in every mode";
    rig.EnableLayer(kTier2Layer, true);
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    node->SetInvisible(true);
    EXPECT_FALSE(node->RenderWithColour(kTint, false, true));
    // Made visible again before it is deactivated, so that each of the two states is shown to stop
    // the draw by itself.
    node->SetInvisible(false);
    node->SetActive(false);
    EXPECT_FALSE(node->RenderWithColour(kTint, false, true));
    EXPECT_EQ(rig.Count(kTier2Layer), 0u);
    // The editor's bit 0 plays no part in a texture's draw.
    node->SetActive(true);
    WS_System::GetInstance()->SetEditorRenderModeBitmask(0);
    EXPECT_TRUE(node->Render());
    EXPECT_EQ(rig.Count(kTier2Layer), 1u);
}

TEST_F(TextureNodes, TheDebugDrawOutlinesTintsAndMarksThePosition)
{
    DrawRig rig;
    AddTexture(1, 100, 60);
    AddTexture(2, 10, 10);
    WS_SGNodeTexture* node = Node(1, 40.0f, -8.0f);
    WS_SGNodeTexture* child = Node(2);
    // The child is there to show that the tinted draw goes down the tree.
    child->SetParent(node, true);
    node->RenderSelection();
    // Four outline lines, the node's tinted draw, its child's, and the yellow square.
    ASSERT_EQ(rig.Count(kTier3Layer), 7u);
    // Records 0 to 3 are the outline, so the tinted draws begin at 4, the node's before its
    // child's.
    const XPrimitive& tinted = rig.At(kTier3Layer, 4);
    EXPECT_EQ(tinted.type, 4u);
    EXPECT_EQ(Bits(tinted.colours[0].g), Bits(0.5f));
    // The last effect value is the alpha of the selection tint, a quarter.
    EXPECT_EQ(Bits(tinted.effect[3]), Bits(0.25f));
    EXPECT_EQ(rig.At(kTier3Layer, 5).type, 4u) << "the child";
    const XPrimitive& square = rig.At(kTier3Layer, 6);
    EXPECT_EQ(square.type, kPrimitive_Quad);
    EXPECT_EQ(square.texture0, nullptr);
    EXPECT_EQ(square.key, 0);
    // The square is 32 wide and centred on the node at (40, -8): 40 - 16 = 24 and -8 + 16 = 8.
    // Unlike a texture's record it holds world coordinates.
    EXPECT_EQ(Bits(square.x), Bits(24.0f));
    EXPECT_EQ(Bits(square.y), Bits(8.0f));
    EXPECT_EQ(Bits(square.width), Bits(32.0f));
    // No blue, as befits yellow.
    EXPECT_EQ(Bits(square.colours[0].b), Bits(0.0f));
}

TEST_F(TextureNodes, TexturesAreReleasedOutsideTheEditorAndCopiesHoldNone)
{
    WSRM_Texture* texture = AddTexture(1, 100, 60);
    WS_SGNodeTexture* node = Node(1);
    EXPECT_EQ(texture->GetAcquireCount(), 1);
    node->SetIndestructible(true);
    node->SetRenderMode(0x400);
    node->SetWorldTextureSilhouette(true);
    std::unique_ptr<WS_SGNodeTexture> copy(node->Clone());
    // The flag and the render mode below are carried over to a clone; the silhouette and the hold
    // on the texture are not.
    EXPECT_TRUE(copy->IsIndestructible());
    EXPECT_EQ(copy->GetRenderMode(), 0x400u);
    EXPECT_FALSE(copy->IsWorldTextureSilhouette()) << "a copy is no silhouette";
    EXPECT_EQ(texture->GetAcquireCount(), 1) << "the copy holds no texture";
    auto* target = Make<WS_SGNodeTexture>(kTexture);
    target->SetWorldTextureSilhouette(true);
    // Source and target now differ, so a CopyFrom that carried the silhouette over would clear the
    // target's.
    node->SetWorldTextureSilhouette(false);
    target->CopyFrom(*node);
    EXPECT_TRUE(target->IsWorldTextureSilhouette()) << "the target keeps its own";

    // No run mode has been chosen yet, and in the fixture's own mode a reset gives the texture
    // back.
    node->Reset();
    EXPECT_EQ(texture->GetAcquireCount(), 0) << "released in the game";
    EXPECT_FALSE(node->IsIndestructible());
    {
        // Lives for this block only, so the mode applies to the fetch and the reset in it and not
        // to the checks after it.
        RunMode editor(1);
        node->SetResID(XID(kTextureKind, 1));
        node->GetTextureResource();
        node->Reset();
        EXPECT_EQ(texture->GetAcquireCount(), 1) << "the editor keeps it";
    }
    copy->SetResID(XID(kTextureKind, 1));
    copy->GetTextureResource();
    // One hold kept by the node through its reset in the editor, and one just taken by the copy.
    EXPECT_EQ(texture->GetAcquireCount(), 2);
    copy.reset();
    EXPECT_EQ(texture->GetAcquireCount(), 1) << "a node going away gives its texture back";
}

namespace
{
// At namespace scope because the callbacks are plain functions with no other place to count in.
int g_made = 0;
int g_released = 0;
void* MakeGpuTexture(WSRM_Resource* resource)
{
    ++g_made;
    // Gives the texture the handle it was created without, so the fetch that set off the call can
    // already answer it.
    static_cast<WSRM_Texture*>(resource)->SetAPIHandle(FakeHandle(3));
    return resource;
}
void ReleaseGpuTexture(WSRM_Resource*)
{
    // Only counts and leaves the handle set. The next first acquire is still expected to call the
    // make callback again.
    ++g_released;
}
} // namespace

TEST_F(TextureNodes, ADeletedNodeGivesItsGpuTextureBackInEveryRunMode)
{
    // The texture's GPU side is made by the callbacks the game installs and let go of when its
    // last holder releases it. Before, a node deleted in an editor mode kept its hold for good.
    resources->SetAssetCallbacks(kTextureKind, &MakeGpuTexture, &ReleaseGpuTexture, nullptr, 0);
    // Created without a handle, so it can only come from the callback.
    WSRM_Texture* texture = AddTexture(1, 100, 60, "", false);
    for (const int32_t mode : {3, 0, 1, 2, 4})
    {
        SCOPED_TRACE(mode);
        RunMode runMode(mode);
        // The counters start again for each mode; the texture stays the same one throughout.
        g_made = 0;
        g_released = 0;
        auto* node = Make<WS_SGNodeTexture>(kTexture);
        node->SetResID(XID(kTextureKind, 1));
        // One fetch is enough here, unlike for a texture without callbacks, because the GPU side
        // is made while it is being acquired.
        ASSERT_EQ(node->GetTextureResource(), texture);
        EXPECT_EQ(g_made, 1);
        World().DeleteNode(*node->GetID());
        EXPECT_EQ(g_released, 1) << "deleted through the graph";
        EXPECT_EQ(texture->GetAcquireCount(), 0);

        // A subtree going with the graph's reset gives its textures back too.
        auto* group = Make<WS_SGNodeGroup>(2011);
        auto* child = Make<WS_SGNodeTexture>(kTexture);
        // From here on the group's end is also the child's.
        child->SetParent(group, true);
        child->SetResID(XID(kTextureKind, 1));
        ASSERT_NE(child->GetTextureResource(), nullptr);
        // Initialising the graph again deletes the nodes in it, with no DeleteNode call for
        // either.
        World().Initialise();
        // The first release had taken the count to zero, so the child's fetch made the GPU side a
        // second time.
        EXPECT_EQ(g_made, 2);
        EXPECT_EQ(g_released, 2) << "deleted with its parent";
    }
    // Takes the counting functions out again so that later texture work does not run through them.
    resources->SetAssetCallbacks(kTextureKind, nullptr, nullptr, nullptr, 0);
}

TEST_F(TextureNodes, MirroringNamesTheTwinBeforeTheExtensionWhenItExists)
{
    // The twin of a texture carries "_F" before the extension. Rock and twin differ in size, and
    // bush has no twin.
    WSRM_Texture* rock = AddTexture(1, 20, 20, "themes/rock.tga");
    WSRM_Texture* twin = AddTexture(2, 30, 30, "themes/rock_F.tga");
    AddTexture(3, 20, 20, "themes/bush.tga");
    AddTexture(4, 20, 20, "abc");
    AddTexture(5, 20, 20, ".tga");
    AddTexture(6, 20, 20, "_F.tga");

    // Placed off centre and turned, so that the mirroring of position and angle can be seen.
    WS_SGNodeTexture* node = Node(1, 12.0f, 0.0f, 30.0f);
    node->MirrorX();
    EXPECT_EQ(node->GetResID(), XID(kTextureKind, 2));
    EXPECT_EQ(node->GetTextureResource(), twin) << "the held texture is swapped";
    // The hold moves with the name: one is given back and one taken, never both kept.
    EXPECT_EQ(rock->GetAcquireCount(), 0);
    EXPECT_EQ(twin->GetAcquireCount(), 1);
    EXPECT_EQ(Bits(node->GetTranslationX()), Bits(-12.0f));
    EXPECT_EQ(Bits(node->GetAngle()), Bits(-30.0f));

    struct Row
    {
        uint16_t texture;
        uint16_t after;
    };
    const Row rows[] = {
        {3, 3}, // no "bush_F.tga": only the geometry is mirrored
        {4, 4}, // shorter than an extension: not renamed
        {5, 6}, // exactly an extension: "_F" goes in front
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.texture);
        WS_SGNodeTexture* other = Node(row.texture);
        other->MirrorX();
        EXPECT_EQ(other->GetResID(), XID(kTextureKind, row.after));
    }
    // With no resource under the id there is no file name to build the twin's from, so the id
    // stays.
    auto* missing = Make<WS_SGNodeTexture>(kTexture);
    missing->SetResID(XID(kTextureKind, 99));
    missing->MirrorX();
    EXPECT_EQ(missing->GetResID(), XID(kTextureKind, 99));
}

namespace
{
// A texture's collision rectangle covering its whole node: {0, 0, width, -height} in the node's
// bounds.
void CoverWhole(WSRM_Texture* texture, float width, float height)
{
    // Eight bytes of header followed by the four floats of one rectangle, 8 + 16 = 24 in all.
    uint8_t bytes[24] = {'T', 'C', 'O', '1', 1, 0, 0, 0};
    // The rectangle starts at the top left corner of the node, and the height is negative because
    // it runs downwards while y points up.
    const float rect[4] = {0.0f, 0.0f, width, -height};
    std::memcpy(bytes + 8, rect, sizeof(rect));
    // A failed ASSERT leaves only this helper; the calling test would go on.
    ASSERT_TRUE(texture->ReadCollisionRects(bytes, sizeof(bytes)));
}
} // namespace

TEST_F(TextureNodes, OverlapsGoThroughTheCollisionRectanglesOfTheTextures)
{
    // 50 x 10 images: nodes of 100 x 20, each covered by one collision rectangle.
    CoverWhole(AddTexture(1, 50, 10), 100.0f, 20.0f);
    CoverWhole(AddTexture(2, 50, 10), 100.0f, 20.0f);
    AddTexture(3, 50, 10); // no collision rectangles
    // Covers -50 to 50 across and -10 to 10 up and down; the other nodes are placed against this
    // one.
    WS_SGNodeTexture* a = Node(1);
    // Covers 40 to 140 across, so the two share a strip 10 wide.
    WS_SGNodeTexture* near = Node(2, 90.0f, 0.0f);
    // Covers 20 to 40 up and down, which leaves a gap of 10 above the first node.
    WS_SGNodeTexture* above = Node(2, 0.0f, 30.0f);
    // In the same place as the one before but upright: 100 tall, it covers -20 to 80 and crosses
    // the first node.
    WS_SGNodeTexture* turned = Node(2, 0.0f, 30.0f, 90.0f);
    // Lies well within the first node's bounds, so only its missing rectangles can keep the two
    // apart.
    WS_SGNodeTexture* bare = Node(3, 10.0f, 0.0f);

    EXPECT_TRUE(a->Overlaps(*near));
    EXPECT_FALSE(a->Overlaps(*above)) << "30 apart, 10 + 10 tall";
    EXPECT_TRUE(a->Overlaps(*turned)) << "turned upright it reaches down into a";
    // The answer must not depend on which of the two is asked.
    EXPECT_TRUE(turned->Overlaps(*a));
    EXPECT_FALSE(bare->Overlaps(*a)) << "no collision rectangles: overlaps nothing";
    EXPECT_FALSE(a->Overlaps(*bare)) << "nor is met by anything";

    auto* exclusion = Make<WS_SGNodeExclusion>(2006);
    // Moved between the checks with an update each time, since the test goes by world positions.
    Place(exclusion, 60.0f, 0.0f, 0.0f);
    EXPECT_TRUE(a->Overlaps(*exclusion));
    Place(exclusion, 200.0f, 0.0f, 0.0f);
    EXPECT_FALSE(a->Overlaps(*exclusion));
    EXPECT_FALSE(bare->Overlaps(*exclusion));

    auto* group = Make<WS_SGNodeGroup>(2011);
    EXPECT_FALSE(a->Overlaps(*group)) << "a type the test does not cover";
    // A node of another class filed under the texture's type number is no texture.
    group->SetID(XID(kTexture, 900));
    // The type number alone is not enough for the test; the node's class has to agree before it is
    // treated as a texture.
    EXPECT_FALSE(a->Overlaps(*group));
}

TEST_F(TextureNodes, InACavernARunTimeNodeWhollyOutsideTheWorldOverlapsEveryTexture)
{
    CoverWhole(AddTexture(1, 50, 10), 100.0f, 20.0f);
    AddTexture(2, 50, 10);
    WS_SGNodeTexture* covered = Node(1);
    WS_SGNodeTexture* bare = Node(2);
    // This node and the next are plain locals outside the scene graph, so they are reset and
    // numbered by hand before use.
    WS_SGNodeBase particle;
    particle.Reset();
    particle.SetID(XID(2017, 1));
    Place(&particle, -6000.0f, 0.0f, 0.0f);
    WS_SGNodeBase inside;
    inside.Reset();
    inside.SetID(XID(2018, 2));
    Place(&inside, 30.0f, 0.0f, 0.0f);

    WS_WorldInfo& world = WS_System::GetInstance()->GetWorldInfo();
    EXPECT_FALSE(covered->Overlaps(particle)) << "not a cavern: far away";
    // A node of this sort within the texture's rectangle overlaps it with or without a cavern.
    EXPECT_TRUE(covered->Overlaps(inside));
    world.SerialiseIn(Parse(R"({"WS_WorldInfo": {"m_bIsCavern": true}})"));
    EXPECT_TRUE(covered->Overlaps(particle));
    EXPECT_TRUE(bare->Overlaps(particle)) << "every texture";
    // The cavern rule adds only nodes outside the world; for others a texture without rectangles
    // still overlaps nothing.
    EXPECT_FALSE(bare->Overlaps(inside));
    Place(&particle, -4100.0f, 0.0f, 0.0f);
    // Far from the texture but not wholly outside the world, so the collision rectangle decides
    // again.
    EXPECT_FALSE(covered->Overlaps(particle)) << "touching the world is not outside it";
    // The world info belongs to a singleton, so an empty object is read in to keep the cavern from
    // reaching later tests.
    world.SerialiseIn(Parse("{}"));
}

TEST_F(TextureNodes, ANodeCopiedOverAnotherDrawsTheTextureItNowNames)
{
    // The target held a texture of its own; the copy names the source's, and must not go on
    // answering (and drawing, and sizing by) the one it held.
    WSRM_Texture* held = AddTexture(1, 100, 60);
    WSRM_Texture* named = AddTexture(2, 10, 20);
    WS_SGNodeTexture* source = Node(2);
    WS_SGNodeTexture* target = Node(1);
    // The target has to hold its own texture before the copy, or there would be no old hold to
    // give back.
    ASSERT_EQ(held->GetAcquireCount(), 1);
    target->CopyFrom(*source);
    EXPECT_EQ(target->GetResID(), XID(kTextureKind, 2));
    EXPECT_EQ(target->GetTextureResource(), named);
    EXPECT_EQ(held->GetAcquireCount(), 0) << "the old hold is given back";
    // One hold by the source and one by the target's fetch just above.
    EXPECT_EQ(named->GetAcquireCount(), 2);
    // The bounds follow the new texture as well: 10 x 20 doubled is 10 to the sides and 20 up and
    // down.
    ExpectBounds(*target, -10.0f, 20.0f, 10.0f, -20.0f);
}

// The level generator's pools keep texture nodes across worlds, and the resource tables may be
// made again under them (a second start-up): the texture the node held went with the old tables.
// The node never touches it again: its sizes, its extra data and its release leave it alone, and
// the next fetch takes the new table's texture of the same id.
TEST_F(TextureNodes, ANodeOutlivingItsResourceTablesLeavesTheirTextureAloneAndTakesTheNewOne)
{
    AddTexture(1, 100, 60);
    WS_SGNodeTexture* node = Node(1);
    ASSERT_TRUE(node->HoldsTextureResource());
    ASSERT_EQ(Bits(node->GetContentWidth()), Bits(200.0f));

    resources->CreateKindTables(); // the texture is deleted
    EXPECT_FALSE(node->HoldsTextureResource());
    // Tells the two possible answers apart: 200 would still be the deleted texture's width, 10 is
    // the node's own.
    node->SetWidth(10.0f);
    EXPECT_EQ(Bits(node->GetContentWidth()), Bits(10.0f)) << "the bounds, not the deleted texture";
    // Nothing is compared here; the call has to get by without reading the deleted texture.
    node->EnsureExtraData();

    WSRM_Texture* again = AddTexture(1, 40, 20);
    EXPECT_EQ(node->GetTextureResource(), again);
    // 40 doubled, so the size comes from the new texture although the id is the same as before.
    EXPECT_EQ(Bits(node->GetContentWidth()), Bits(80.0f));
    // The new texture counts its own holders from zero; the hold on the old one is not carried
    // over.
    EXPECT_EQ(again->GetAcquireCount(), 1);

    resources->CreateKindTables();
    World().DeleteNode(*node->GetID()); // gives nothing back to the deleted texture
}

// One texture can go from under a node while the tables stay: removed from its table, or
// displaced by another stored under its id. The node never touches the deleted one (not its
// size, its extra data nor its release) and its next fetch takes what the slot holds then.
TEST_F(TextureNodes, ANodeWhoseTextureWasRemovedOrReplacedLeavesItAloneAndTakesTheSlotsNext)
{
    // The cases differ in when the second texture arrives: with "replaced" it is what deletes the
    // first, with "removed" the slot stays empty until the node has been checked.
    const struct
    {
        const char* name;
        bool replaced;
    } cases[] = {{"removed", false}, {"replaced", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AddTexture(1, 100, 60);
        WS_SGNodeTexture* node = Node(1);
        ASSERT_TRUE(node->HoldsTextureResource());
        ASSERT_EQ(Bits(node->GetContentWidth()), Bits(200.0f));

        WSRM_Texture* next = nullptr;
        if (c.replaced)
            next = AddTexture(1, 40, 20); // the held texture is deleted as it is displaced
        else
            resources->RemoveResource(XID(kTextureKind, 1));
        // In the replaced case the slot is filled again under the same id, so it is not enough for
        // the node to see that the id has a texture: it must be the one it held.
        EXPECT_FALSE(node->HoldsTextureResource());
        node->SetWidth(10.0f);
        EXPECT_EQ(Bits(node->GetContentWidth()), Bits(10.0f)) << "the bounds, not the deleted texture";
        node->EnsureExtraData();

        if (!c.replaced)
            next = AddTexture(1, 40, 20);
        // Both cases meet here, with a 40 x 20 texture in the slot that the node has not held
        // before.
        EXPECT_EQ(node->GetTextureResource(), next);
        EXPECT_EQ(Bits(node->GetContentWidth()), Bits(80.0f));
        EXPECT_EQ(next->GetAcquireCount(), 1);

        // Taken away once more, the node's end gives nothing back to it.
        resources->RemoveResource(XID(kTextureKind, 1));
        // The slot is empty and the node gone at this point, so the next case can use the same
        // index.
        World().DeleteNode(*node->GetID());
    }
}
