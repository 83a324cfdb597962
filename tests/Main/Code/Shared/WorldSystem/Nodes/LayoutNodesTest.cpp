// The layout nodes (group, layer, fort root, placement, exclusion, dressing), the spawn zone and
// the root: their class members read as a table, written and read back, their fixed resource
// answers, resets and copies, and what each draws into its layer with the editor's bit 0 set
// and clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeDressing.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeGroup.h"
#include "WorldSystem/Nodes/WS_SGNodeLayer.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodeRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"

using namespace NodeTest;

namespace
{
// Type numbers passed to CreateNode, Make and Read. The tests cast the resulting node to a
// concrete class, so a number that no longer matches its class turns up as a failed cast or a
// wrong expectation in the rows that use it.
constexpr uint16_t kRoot = 2001;
constexpr uint16_t kPlacement = 2002;
constexpr uint16_t kDressing = 2003;
constexpr uint16_t kTexture = 2005;
constexpr uint16_t kExclusion = 2006;
constexpr uint16_t kLayer = 2009;
constexpr uint16_t kGroup = 2011;
constexpr uint16_t kFortRoot = 2023;
constexpr uint16_t kSpawnZone = 2024;
// Primitive layer indices handed to the rig. A node whose tier is never set draws its ordinary
// record in layer 2; layer 3 receives the colour draws of the group and the dressing.
constexpr uint32_t kTier2Layer = 2;
constexpr uint32_t kTier3Layer = 3;

class LayoutNodes : public WorldNodes
{
protected:
    // Moves a node and runs one editor update with an identity matrix, so its own translation is
    // its global one. The translation has to be set before the update, because the drawn position
    // comes from the updated state: 100.4 is later expected as 100 in the record.
    static void Place(WS_SGNodeBase* node, float x, float y)
    {
        node->SetTranslation(x, y);
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(0, true, identity, 0.0f);
    }
};

// Counts calls of the loading hook. It has static storage because the hook is a lambda without
// captures, which can only reach variables of that kind; the test that uses it must zero it first.
int g_loadingCalls = 0;

// One case of the reading table: a node type, the JSON text given to it, the answer the read must
// return, and a check on the node afterwards. The check runs for failed reads as well, so a row
// can also fix what a refused document leaves behind.
struct ReadRow
{
    const char* what;
    uint16_t type;
    std::string document;
    bool answer;
    // Takes the base pointer so that rows for different classes fit in one vector; Check<T>
    // supplies the cast for rows that need a concrete type.
    std::function<void(WS_SGNodeBase*)> check;
};

// The base class's member with just a name. Rows that leave it out show that its absence is judged
// per class: the group still reads, while the layer fails.
const std::string kBase = R"("WS_SGNodeBase": {"m_Name": "n"})";

// Builds a document from raw JSON text, so the body may be an object, null or a bare number.
// With("WS_SGNodeGroup", "{}", false) gives {"WS_SGNodeGroup": {}}; leaving the last argument out
// puts the base member and a comma in front. The body is not escaped or validated here.
std::string With(const std::string& member, const std::string& body, bool base = true)
{
    return "{" + (base ? kBase + ", " : std::string()) + "\"" + member + "\": " + body + "}";
}

// Wraps a check on a concrete class as one on the base pointer. T has to be named by the caller,
// since it cannot be deduced from a lambda. The ASSERT leaves only the inner lambda, so a node of
// the wrong class skips its typed check and the table goes on to the next row.
template <class T> std::function<void(WS_SGNodeBase*)> Check(std::function<void(T*)> check)
{
    return [check](WS_SGNodeBase* node) {
        T* typed = dynamic_cast<T*>(node);
        ASSERT_NE(typed, nullptr);
        check(typed);
    };
}

// Builds the table on each call. Rows that differ in one detail belong together: the same class
// with its member present, absent, null or holding a value of the wrong JSON type, so that each
// outcome can be traced to that one difference.
std::vector<ReadRow> ReadRows()
{
    // For rows where the returned answer is the whole expectation.
    const auto nothing = [](WS_SGNodeBase*) {};
    // Two outcomes must stay apart. A tabled class member that is absent or null makes the read
    // answer false, but a wrongly typed value inside a present member falls back to 0 or false and
    // the read still answers true. The exclusion accepts even a bare 7 as its member. In an
    // unsigned field -1 becomes 4294967295, and a dressing count of 1001 is refused with the list
    // left at 0.
    return {
        {"root with its member", kRoot, With("WS_SGNodeRoot", R"({"nothing_here_yet": 0})"), true, nothing},
        {"root without its member", kRoot, "{" + kBase + "}", false, nothing},
        {"root with a null member", kRoot, With("WS_SGNodeRoot", "null"), false, nothing},
        {"group without a base member still reads", kGroup, With("WS_SGNodeGroup", "{}", false), true, nothing},
        {"group with a null member", kGroup, With("WS_SGNodeGroup", "null"), false, nothing},
        {"placement", kPlacement, With("WS_SGNodePlacement", "{}"), true, nothing},
        {"placement without its member", kPlacement, "{" + kBase + "}", false, nothing},
        {"exclusion", kExclusion, With("WS_SGNodeExclusion", "7"), true, nothing},
        {"fort root location 1", kFortRoot, With("WS_SGNodeFortRoot", R"({"m_nFortLocationIndex": 1})"), true,
         Check<WS_SGNodeFortRoot>([](WS_SGNodeFortRoot* n) { EXPECT_EQ(n->GetFortLocationIndex(), 1u); })},
        {"fort root location as text reads 0", kFortRoot, With("WS_SGNodeFortRoot", R"({"m_nFortLocationIndex": "1"})"),
         true, Check<WS_SGNodeFortRoot>([](WS_SGNodeFortRoot* n) { EXPECT_EQ(n->GetFortLocationIndex(), 0u); })},
        {"fort root location -1 keeps its bits (never a fort)", kFortRoot,
         With("WS_SGNodeFortRoot", R"({"m_nFortLocationIndex": -1})"), true,
         Check<WS_SGNodeFortRoot>([](WS_SGNodeFortRoot* n) { EXPECT_EQ(n->GetFortLocationIndex(), 4294967295u); })},
        {"fort root without its member", kFortRoot, "{" + kBase + "}", false, nothing},
        {"layer", kLayer, With("WS_SGNodeLayer", R"({"m_DepthLevel": 2.5, "m_bCollidable": true})"), true,
         Check<WS_SGNodeLayer>([](WS_SGNodeLayer* n) {
             // Both values differ from the 0 and false that a reset layer holds, so a read that
             // skipped either field would fail here.
             EXPECT_EQ(Bits(n->GetDepthLevel()), Bits(2.5f));
             EXPECT_TRUE(n->IsCollidable());
         })},
        {"layer collidable 1 is not collidable; depth as text is 0", kLayer,
         With("WS_SGNodeLayer", R"({"m_DepthLevel": "2", "m_bCollidable": 1})"), true,
         Check<WS_SGNodeLayer>([](WS_SGNodeLayer* n) {
             // The text "2" is not converted to a number and the number 1 is not taken as true,
             // yet neither makes the read fail.
             EXPECT_EQ(Bits(n->GetDepthLevel()), Bits(0.0f));
             EXPECT_FALSE(n->IsCollidable());
         })},
        {"layer depth beyond a float", kLayer, With("WS_SGNodeLayer", R"({"m_DepthLevel": -1e300})"), true,
         Check<WS_SGNodeLayer>([](WS_SGNodeLayer* n) { EXPECT_EQ(Bits(n->GetDepthLevel()), Bits(-INFINITY)); })},
        {"layer without its base member fails", kLayer, With("WS_SGNodeLayer", "{}", false), false, nothing},
        {"dressing count 3 with only entry 0", kDressing,
         With("WS_SGNodeDressing",
              R"({"NumberOfRandomGroups": 3, "Node_[0]": {"RandomResourceDef": {"m_Filename": "pagoda"}}})"),
         true, Check<WS_SGNodeDressing>([](WS_SGNodeDressing* n) {
             // The count decides the length of the list, not the entries found: entries 1 and 2
             // are missing from the document and keep the name "NoName". The ASSERT stops the
             // check before it indexes a list that came out shorter.
             ASSERT_EQ(n->GetResourceCount(), 3u);
             EXPECT_STREQ(n->GetResource(0).m_Filename, "pagoda");
             EXPECT_STREQ(n->GetResource(1).m_Filename, "NoName");
             EXPECT_STREQ(n->GetResource(2).m_Filename, "NoName");
         })},
        {"dressing asking for more than a list holds", kDressing,
         With("WS_SGNodeDressing", R"({"NumberOfRandomGroups": 1001})"), false,
         Check<WS_SGNodeDressing>([](WS_SGNodeDressing* n) { EXPECT_EQ(n->GetResourceCount(), 0u); })},
        {"spawn zone alliance 1", kSpawnZone, With("WS_SGNodeSkurlSpawnZone", R"({"m_nAllianceIndex": 1})"), true,
         Check<WS_SGNodeSkurlSpawnZone>([](WS_SGNodeSkurlSpawnZone* n) { EXPECT_EQ(n->GetAllianceIndex(), 1); })},
        {"spawn zone alliance -1", kSpawnZone, With("WS_SGNodeSkurlSpawnZone", R"({"m_nAllianceIndex": -1})"), true,
         Check<WS_SGNodeSkurlSpawnZone>([](WS_SGNodeSkurlSpawnZone* n) { EXPECT_EQ(n->GetAllianceIndex(), -1); })},
        {"spawn zone without an alliance", kSpawnZone, With("WS_SGNodeSkurlSpawnZone", "{}"), true,
         Check<WS_SGNodeSkurlSpawnZone>([](WS_SGNodeSkurlSpawnZone* n) { EXPECT_EQ(n->GetAllianceIndex(), 0); })},
        {"spawn zone alliance as text", kSpawnZone,
         With("WS_SGNodeSkurlSpawnZone", R"({"m_nAllianceIndex": "1"})"), true,
         Check<WS_SGNodeSkurlSpawnZone>([](WS_SGNodeSkurlSpawnZone* n) { EXPECT_EQ(n->GetAllianceIndex(), 0); })},
        {"spawn zone without its member", kSpawnZone, "{" + kBase + "}", false, nothing},
        {"texture flags only for the literal true", kTexture,
         With("WS_SGNodeTexture", R"({"m_bIndestructible": 1, "m_bWorldTextureSilhouette": true})"), true,
         Check<WS_SGNodeTexture>([](WS_SGNodeTexture* n) {
             EXPECT_FALSE(n->IsIndestructible());
             EXPECT_TRUE(n->IsWorldTextureSilhouette());
         })},
        {"texture flags missing or null", kTexture,
         With("WS_SGNodeTexture", R"({"m_bWorldTextureSilhouette": null})"), true,
         Check<WS_SGNodeTexture>([](WS_SGNodeTexture* n) {
             // One flag is missing and the other is null; both must end up false without failing
             // the read.
             EXPECT_FALSE(n->IsIndestructible());
             EXPECT_FALSE(n->IsWorldTextureSilhouette());
         })},
        {"texture without its member", kTexture, "{" + kBase + "}", false, nothing},
        {"a node object that is no object", kTexture, "[1]", false, nothing},
    };
}
} // namespace

// Runs every row through Read. A failed EXPECT lets the remaining rows run, but a null node ends
// the whole test, because nothing can be checked on it.
TEST_F(LayoutNodes, EachClassMemberReadsAsTabled)
{
    for (const ReadRow& row : ReadRows())
    {
        SCOPED_TRACE(row.what);
        // Starts as the opposite of the expected answer, so a Read that never wrote its result
        // would fail the row instead of passing by luck.
        bool answer = !row.answer;
        WS_SGNodeBase* node = Read<WS_SGNodeBase>(row.type, row.document, &answer);
        // A node is expected even from rows whose read answers false: the answer reports the
        // failure, not a null pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(answer, row.answer);
        // Runs whatever the answer was. The dressing row with 1001 groups relies on this to see
        // that a refused count leaves an empty list.
        row.check(node);
    }
}

// Reads one group and one layer with the hook installed and expects a single call, so the group
// calls it and the layer does not. Both documents are empty objects, which shows that the call
// does not wait for any member to be found.
TEST_F(LayoutNodes, AGroupGivesTheLoadingHookItsTurnBeforeItReads)
{
    // The counter outlives a single test run, so it is zeroed before the hook can fire.
    g_loadingCalls = 0;
    WS_System::GetInstance()->SetLoadingHook([] { ++g_loadingCalls; });
    Read<WS_SGNodeGroup>(kGroup, "{}");
    Read<WS_SGNodeLayer>(kLayer, "{}");
    // The hook sits on the shared system instance; clearing it keeps later node reads from
    // counting here.
    WS_System::GetInstance()->SetLoadingHook(nullptr);
    EXPECT_EQ(g_loadingCalls, 1);
}

// Sets members, writes each node and reads the text into another node of the same type. Each
// chosen value differs from what a missing member reads as (0, false or "NoName"), so a member
// lost on the way out or in cannot pass unnoticed.
TEST_F(LayoutNodes, WrittenMembersReadBack)
{
    auto* fort = Make<WS_SGNodeFortRoot>(kFortRoot);
    fort->SetFortLocationIndex(1);
    auto* layer = Make<WS_SGNodeLayer>(kLayer);
    layer->SetDepthLevel(-3.25f);
    layer->SetCollidable(true);
    auto* zone = Make<WS_SGNodeSkurlSpawnZone>(kSpawnZone);
    zone->SetAllianceIndex(-3);
    auto* dressing = Make<WS_SGNodeDressing>(kDressing);
    // The count comes first so that index 1 lies inside the list when its filename is set.
    dressing->SetResourceCount(2);
    dressing->SetResourceFilename(1, "lantern");
    auto* texture = Make<WS_SGNodeTexture>(kTexture);
    texture->SetIndestructible(true);
    texture->SetWorldTextureSilhouette(true);

    auto* fortBack = ReadBack<WS_SGNodeFortRoot>(kFortRoot, fort);
    EXPECT_EQ(fortBack->GetFortLocationIndex(), 1u);
    auto* layerBack = ReadBack<WS_SGNodeLayer>(kLayer, layer);
    EXPECT_EQ(Bits(layerBack->GetDepthLevel()), Bits(-3.25f));
    EXPECT_TRUE(layerBack->IsCollidable());
    auto* zoneBack = ReadBack<WS_SGNodeSkurlSpawnZone>(kSpawnZone, zone);
    EXPECT_EQ(zoneBack->GetAllianceIndex(), -3);
    auto* dressingBack = ReadBack<WS_SGNodeDressing>(kDressing, dressing);
    // Guards the access to entry 1 below, the last one in a list of two.
    ASSERT_EQ(dressingBack->GetResourceCount(), 2u);
    EXPECT_STREQ(dressingBack->GetResource(1).m_Filename, "lantern");
    auto* textureBack = ReadBack<WS_SGNodeTexture>(kTexture, texture);
    EXPECT_TRUE(textureBack->IsIndestructible());
    EXPECT_TRUE(textureBack->IsWorldTextureSilhouette());

    // These four classes have no value of their own to compare, so their written form is checked
    // instead: some member of the document must be an object holding the placeholder
    // "nothing_here_yet" with 0. That is the shape the root's row in the reading table supplies.
    for (uint16_t type : {kRoot, kGroup, kPlacement, kExclusion})
    {
        WS_SGNodeBase* node = World().CreateNode(type, 0, nullptr, true, true);
        const rapidjson::Document doc = Parse(Write(*node));
        // Must hold before GetObject is called, which rapidjson allows only on an object value.
        ASSERT_TRUE(doc.IsObject());
        bool found = false;
        // Searches every top-level member instead of asking for one by name, so the same loop
        // serves all four classes whatever their member is called.
        for (const auto& member : doc.GetObject())
            if (member.value.IsObject() && member.value.HasMember("nothing_here_yet"))
            {
                found = true;
                EXPECT_EQ(member.value["nothing_here_yet"].GetInt(), 0);
            }
        EXPECT_TRUE(found) << type;
    }
}

// Checks the two ways a node's state is renewed. Reset must put back the colour that belongs to
// the class, and Clone must carry over the members that were set on the original.
TEST_F(LayoutNodes, ResetsGiveEachClassItsColourAndCopiesKeepTheirMembers)
{
    struct Row
    {
        uint16_t type;
        float colour[4];
    };
    // The comparison is exact, so the fractions are written as float divisions. 178.0f / 255.0f is
    // about 0.698, but the rounded decimal 0.698f would not have the same bits.
    const Row rows[] = {
        {kExclusion, {178.0f / 255.0f, 39.0f / 255.0f, 0.0f, 0.75f}},
        {kFortRoot, {0.0f, 1.0f, 1.0f, 1.0f}},
        {kGroup, {0.0f, 2.0f / 3.0f, 0.0f, 0.75f}},
        {kLayer, {1, 1, 1, 1}},
        {kPlacement, {1, 1, 1, 1}},
        {kDressing, {1, 1, 1, 1}},
        {kSpawnZone, {0.1f, 0.7f, 0.3f, 0.7f}},
        {kTexture, {1, 1, 1, 1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        WS_SGNodeBase* node = World().CreateNode(row.type, 0, nullptr, true, true);
        // No row expects 0.5 in any channel, so each of the four components has to be written by
        // Reset for the row to pass.
        node->SetColour(0.5f, 0.5f, 0.5f, 0.5f);
        node->Reset();
        const XVector4f& c = node->GetColour();
        EXPECT_EQ(Bits(c.x), Bits(row.colour[0]));
        EXPECT_EQ(Bits(c.y), Bits(row.colour[1]));
        EXPECT_EQ(Bits(c.z), Bits(row.colour[2]));
        EXPECT_EQ(Bits(c.w), Bits(row.colour[3]));
    }

    auto* zone = Make<WS_SGNodeSkurlSpawnZone>(kSpawnZone);
    zone->SetAllianceIndex(1);
    // Clone returns an object that the caller must delete, hence the unique_ptr. The nodes from
    // Make are used as plain pointers and are not deleted here.
    std::unique_ptr<WS_SGNodeSkurlSpawnZone> zoneCopy(zone->Clone());
    EXPECT_EQ(zoneCopy->GetAllianceIndex(), 1);
    auto* fort = Make<WS_SGNodeFortRoot>(kFortRoot);
    fort->SetFortLocationIndex(1);
    std::unique_ptr<WS_SGNodeFortRoot> fortCopy(fort->Clone());
    EXPECT_EQ(fortCopy->GetFortLocationIndex(), 1u);
    auto* layer = Make<WS_SGNodeLayer>(kLayer);
    layer->SetDepthLevel(4.0f);
    layer->SetCollidable(true);
    std::unique_ptr<WS_SGNodeLayer> layerCopy(layer->Clone());
    EXPECT_EQ(Bits(layerCopy->GetDepthLevel()), Bits(4.0f));
    EXPECT_TRUE(layerCopy->IsCollidable());
    // The copy has been checked by now, so the original can be reset. Depth and collidable go back
    // to 0 and false, whereas the dressing further down keeps its three entries through a reset.
    layer->Reset();
    EXPECT_EQ(Bits(layer->GetDepthLevel()), Bits(0.0f));
    EXPECT_FALSE(layer->IsCollidable());
    auto* dressing = Make<WS_SGNodeDressing>(kDressing);
    dressing->SetResourceCount(3);
    dressing->SetResourceFilename(2, "bell");
    std::unique_ptr<WS_SGNodeDressing> dressingCopy(dressing->Clone());
    ASSERT_EQ(dressingCopy->GetResourceCount(), 3u);
    EXPECT_STREQ(dressingCopy->GetResource(2).m_Filename, "bell");
    dressing->Reset();
    EXPECT_EQ(dressing->GetResourceCount(), 3u) << "reset keeps the list";
}

// Contrasts two kinds of provider behind one interface. The placement, exclusion, fort root and
// spawn zone accept the calls but stay empty, while the dressing holds a real list and can pick
// from it.
TEST_F(LayoutNodes, PlacesAndZonesOfferNoResourcesAndTheDressingDrawsFromItsList)
{
    for (uint16_t type : {kPlacement, kExclusion, kFortRoot, kSpawnZone})
    {
        SCOPED_TRACE(type);
        // The cast goes from the node base to the provider interface, so it needs the object's
        // run-time type and gives null if the class does not implement the interface.
        auto* provider = dynamic_cast<WS_IRandomInformationProvider*>(World().CreateNode(type, 0, nullptr, true, true));
        ASSERT_NE(provider, nullptr);
        // These three calls try to fill the provider and pick from it. Each must be without
        // effect: the count stays 0 after asking for 4, and nothing counts as picked.
        provider->SetResourceCount(4);
        provider->SetResourceFilename(0, "x");
        provider->PickRandomResource();
        EXPECT_FALSE(provider->HasResources());
        EXPECT_FALSE(provider->HasPickedResource());
        EXPECT_EQ(provider->GetResourceCount(), 0u);
        // Addresses are compared, not contents: index 0, the far too large index 99 and the picked
        // resource must all be the same object. Callers therefore get a valid reference from an
        // empty provider, with unspecified resource, probability 1 and no flip.
        const RandomResourceDef& own = provider->GetResource(0);
        EXPECT_EQ(&provider->GetResource(99), &own) << "one definition for every index";
        EXPECT_EQ(&provider->GetPickedResource(), &own);
        EXPECT_FALSE(own.IsSpecified());
        EXPECT_EQ(Bits(own.m_SpawnProbability), Bits(1.0f));
        EXPECT_FALSE(own.m_bFlipped);
    }
    auto* dressing = Make<WS_SGNodeDressing>(kDressing);
    // Picking from an empty list must leave the dressing without a pick, which it reports as index
    // -1.
    dressing->PickRandomResource();
    EXPECT_FALSE(dressing->HasPickedResource());
    EXPECT_EQ(dressing->GetPickedIndex(), -1);
    // Two entries are enough for a pick to succeed, although neither has been given a filename.
    dressing->SetResourceCount(2);
    dressing->PickRandomResource();
    EXPECT_TRUE(dressing->HasPickedResource());
}

namespace
{
// Adds fake textures and a recording rig to the layout fixture, so a test can read back the
// primitives that a node's Render leaves in a layer.
class LayoutDrawing : public LayoutNodes
{
protected:
    void SetUp() override
    {
        LayoutNodes::SetUp();
        // The three sizes differ on purpose: a node width of 40, 48 or 16 after drawing tells
        // which texture index the node asked for. The four floats are texture coordinates, with
        // the left edge first and the bottom edge last.
        textures.byIndex[1000] = {FakeHandle(0), 40, 20, {0.0f, 0.0f, 0.5f, 0.5f}, 0};
        textures.byIndex[1001] = {FakeHandle(1), 48, 24, {0.25f, 0.5f, 0.75f, 1.0f}, 0};
        textures.byIndex[1006] = {FakeHandle(2), 16, 8, {0.5f, 0.5f, 1.0f, 1.0f}, 0};
    }

    FakeTextures textures;
    DrawRig rig;
};

// Expected result of drawing one node type twice with all editor bits set, plus how it behaves
// with bit 0 clear.
struct DrawRow
{
    uint16_t type;
    // What the first and second editor draws answer and how many records each leaves.
    bool first, second;
    // Counted from the start of the row, not from the start of the test, since the rows share one
    // layer.
    uint64_t recordsAfterFirst, recordsAfterSecond;
    // The second draw's record.
    uint32_t kind;
    HMetalTexture* texture;
    // Compared only for kind 2 records without a texture, which are those of the exclusion, the
    // fort root and the spawn zone.
    uint32_t flags;
    int32_t key;
    // The bounds after it (the icon's size or the node's own).
    float width;
    // Drawn with bit 0 clear.
    bool alwaysDrawn;
};
} // namespace

// Draws each type twice in a new world, then draws a second node of that type twice with bit 0
// clear. Except for the dressing, the first Render only finds the texture and answers false, and
// the second leaves the record. The dressing draws on both calls.
TEST_F(LayoutDrawing, EachClassPutsItsRecordsInItsLayerAndOnlyGroupAndLayerDrawWithBitZeroClear)
{
    const DrawRow rows[] = {
        {kGroup, false, true, 0, 1, kPrimitive_Quad, FakeHandle(1), 0, 10, 48.0f, true},
        {kLayer, false, true, 0, 1, kPrimitive_Quad, FakeHandle(1), 0, 10, 48.0f, true},
        {kPlacement, false, true, 0, 1, kPrimitive_Quad, FakeHandle(0), 0, 20, 40.0f, false},
        {kExclusion, false, true, 0, 1, 2, nullptr, 4, 10, 64.0f, false},
        {kFortRoot, false, true, 0, 1, 2, nullptr, 4, 10, 64.0f, false},
        {kSpawnZone, false, true, 0, 1, 2, nullptr, 4, 10, 64.0f, false},
        {kDressing, true, true, 1, 2, 2, FakeHandle(2), 2 | 4, 20, 16.0f, false},
    };
    for (const DrawRow& row : rows)
    {
        SCOPED_TRACE(row.type);
        World().Initialise();
        // Earlier rows may have left records in the layer, so the expectations below are
        // differences from this count.
        const uint64_t start = rig.Count(kTier2Layer);
        WS_SGNodeBase* node = World().CreateNode(row.type, 0, nullptr, true, true);
        node->SetSubZ(0.5f);
        Place(node, 100.0f, 50.0f);
        EXPECT_EQ(node->Render(), row.first);
        EXPECT_EQ(rig.Count(kTier2Layer) - start, row.recordsAfterFirst);
        // The render id is taken by the first call even when that call answers false and draws
        // nothing.
        EXPECT_NE(node->GetRenderID(), 0u);
        EXPECT_EQ(node->Render(), row.second);
        ASSERT_EQ(rig.Count(kTier2Layer) - start, row.recordsAfterSecond);
        // The newest record: for the dressing, with two records, this is start + 1, and for the
        // others start + 0. The ASSERT above ensures that it exists.
        const XPrimitive& p = rig.At(kTier2Layer, start + row.recordsAfterSecond - 1);
        EXPECT_EQ(p.type, row.kind);
        EXPECT_EQ(p.texture0, row.texture);
        EXPECT_EQ(p.key, row.key);
        // Icon nodes take over the width of their texture, 48 for the group, while the zones and
        // the fort root keep their own 64.
        EXPECT_EQ(Bits(node->GetWidth()), Bits(row.width));
        if (row.kind == 2 && row.texture == nullptr)
        {
            EXPECT_EQ(p.flags, row.flags);
        }
        // Reads the colour vector as an array of floats, so index 1 is its y component, the green
        // channel.
        const float* colour = &node->GetColour().x;
        EXPECT_EQ(Bits(p.colours[0].g), Bits(colour[1]));

        // Bit 0 clear: the markers answer true at once, taking no render id and drawing nothing.
        WS_SGNodeBase* fresh = World().CreateNode(row.type, 0, nullptr, true, true);
        Place(fresh, 0.0f, 0.0f);
        // Clears bit 0 and leaves the other 31 set, so a difference in behaviour can only come
        // from that bit.
        WS_System::GetInstance()->SetEditorRenderModeBitmask(~1u);
        const uint64_t before = rig.Count(kTier2Layer);
        const bool first = fresh->Render();
        const bool second = fresh->Render();
        // Put back before the next row, whose first draws need bit 0 again.
        WS_System::GetInstance()->SetEditorRenderModeBitmask(0xFFFFFFFFu);
        // The group and the layer do not look at bit 0, so they keep the usual pattern: false
        // while finding the texture, then true with one record.
        if (row.alwaysDrawn)
        {
            EXPECT_FALSE(first);
            EXPECT_TRUE(second);
            EXPECT_EQ(rig.Count(kTier2Layer), before + 1);
        }
        else
        {
            EXPECT_TRUE(first);
            EXPECT_TRUE(second);
            EXPECT_EQ(fresh->GetRenderID(), 0u);
            EXPECT_EQ(rig.Count(kTier2Layer), before);
        }
    }
}

// Checks where the two corner icons land and which part of the texture they show. Both use the
// same texture, now marked as part of an atlas, so any difference in coordinates comes from the
// node class.
TEST_F(LayoutDrawing, CornerIconsSitAtTheNodesCornerAndTheGroupUsesAnAtlasImagesCoordinates)
{
    textures.byIndex[1001].subImage = true;
    auto* group = Make<WS_SGNodeGroup>(kGroup);
    auto* layer = Make<WS_SGNodeLayer>(kLayer);
    for (WS_SGNodeBase* node : {static_cast<WS_SGNodeBase*>(group), static_cast<WS_SGNodeBase*>(layer)})
    {
        Place(node, 100.4f, 50.0f);
        // Two calls per node: the first finds the texture, the second draws. That is why two nodes
        // leave two records, the group's at index 0 and the layer's at index 1.
        node->Render();
        node->Render();
    }
    ASSERT_EQ(rig.Count(kTier2Layer), 2u);
    const XPrimitive& g = rig.At(kTier2Layer, 0);
    // With an icon of 48 by 24, the left edge is at 100 - 24 = 76 and the upper edge at 50 + 12 =
    // 62; the 0.4 of the translation is gone.
    EXPECT_EQ(Bits(g.x), Bits(100.0f - 24.0f)) << "the snapped translation plus the icon's left edge";
    EXPECT_EQ(Bits(g.y), Bits(50.0f + 12.0f));
    EXPECT_EQ(Bits(g.width), Bits(48.0f));
    EXPECT_EQ(Bits(g.height), Bits(24.0f));
    EXPECT_EQ(Bits(g.uLeft), Bits(0.25f));
    EXPECT_EQ(Bits(g.vBottom), Bits(1.0f));
    const XPrimitive& l = rig.At(kTier2Layer, 1);
    // The left coordinate is what tells the two apart, 0.25 for the group against 0 here. The
    // bottom is 1 in both cases.
    EXPECT_EQ(Bits(l.uLeft), Bits(0.0f)) << "the layer draws the whole texture";
    EXPECT_EQ(Bits(l.vBottom), Bits(1.0f));

    // A disabled layer: nothing drawn and the answer false.
    rig.EnableLayer(kTier2Layer, false);
    EXPECT_FALSE(group->Render());
    rig.EnableLayer(kTier2Layer, true);
}

// Follows RenderWithColour through four classes. The second argument asks for the debug pass on
// layer 3, which the group and the dressing obey and the zones do not; the third passes the draw
// on to the children.
TEST_F(LayoutDrawing, TheColourDrawsTakeTheTintOnTheirLayers)
{
    const float tint[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    auto* group = Make<WS_SGNodeGroup>(kGroup);
    auto* zone = Make<WS_SGNodeSkurlSpawnZone>(kSpawnZone);
    auto* exclusion = Make<WS_SGNodeExclusion>(kExclusion);
    auto* dressing = Make<WS_SGNodeDressing>(kDressing);
    auto* child = Make<WS_SGNodeGroup>(kGroup);
    child->SetParent(group, true);
    for (WS_SGNodeBase* node : {static_cast<WS_SGNodeBase*>(group), static_cast<WS_SGNodeBase*>(zone),
                                static_cast<WS_SGNodeBase*>(exclusion), static_cast<WS_SGNodeBase*>(dressing),
                                static_cast<WS_SGNodeBase*>(child)})
    {
        // Before any Render the node has not found its texture, so the colour draw answers false.
        // The Render below does that lookup, and without it the draws later in this test would
        // fail too.
        EXPECT_FALSE(node->RenderWithColour(tint, true, false)) << "no icon yet";
        Place(node, 0.0f, 0.0f);
        node->Render();
    }
    // Taken after the loop because the dressing already left a record in this layer with its first
    // Render.
    const uint64_t start = rig.Count(kTier2Layer);

    // The group: the tier 3 layer by key 0 in a debug pass, and its child after it.
    EXPECT_TRUE(group->RenderWithColour(tint, true, true));
    // One record for the group and one for its child, the parent's first.
    ASSERT_EQ(rig.Count(kTier3Layer), 2u);
    EXPECT_EQ(rig.At(kTier3Layer, 0).key, 0);
    EXPECT_EQ(Bits(rig.At(kTier3Layer, 0).colours[2].b), Bits(0.6f));
    // Zones stay on their own layer; the spawn zone's tint is also its parameters.
    EXPECT_TRUE(zone->RenderWithColour(tint, true, false));
    EXPECT_TRUE(exclusion->RenderWithColour(tint, true, false));
    ASSERT_EQ(rig.Count(kTier2Layer) - start, 2u);
    const XPrimitive& z = rig.At(kTier2Layer, start);
    // The colour draw uses type 4 and a texture, where the same zone's ordinary record has type 2
    // and none. The texture width of 48 is that of the texture, not the zone's own 64.
    EXPECT_EQ(z.type, 4u);
    EXPECT_EQ(z.flags, 4u);
    EXPECT_EQ(z.texture0, FakeHandle(1));
    EXPECT_EQ(Bits(z.effect[3]), Bits(0.8f));
    EXPECT_EQ(z.textureWidth, 48);
    EXPECT_EQ(rig.At(kTier2Layer, start + 1).type, 4u);
    // The dressing in a debug pass on the tier 3 layer, with its sub-depth.
    dressing->SetSubZ(0.25f);
    EXPECT_TRUE(dressing->RenderWithColour(tint, true, false));
    // The group and its child hold records 0 and 1 of this layer, which puts the dressing at index
    // 2. Its flags are 6, against 4 for the zone.
    ASSERT_EQ(rig.Count(kTier3Layer), 3u);
    EXPECT_EQ(rig.At(kTier3Layer, 2).type, 4u);
    EXPECT_EQ(rig.At(kTier3Layer, 2).flags, 2u | 4u);
    EXPECT_EQ(Bits(rig.At(kTier3Layer, 2).depth), Bits(0.25f));

    // The spawn zone draws nothing, not even its children, when its layer is off.
    rig.EnableLayer(kTier2Layer, false);
    // With the layer off, the same arguments give different answers: the spawn zone says false,
    // the exclusion true.
    EXPECT_FALSE(zone->RenderWithColour(tint, false, true));
    EXPECT_TRUE(exclusion->RenderWithColour(tint, false, true));
    rig.EnableLayer(kTier2Layer, true);
    // The layer is on again, so the false below comes from the invisible flag alone.
    zone->SetInvisible(true);
    EXPECT_FALSE(zone->RenderWithColour(tint, false, true));
}
