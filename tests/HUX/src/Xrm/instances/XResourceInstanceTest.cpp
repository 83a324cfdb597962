// The instance base: the reference word and its limit, the scene layers an instance lists,
// what a transform change applies, and the matrices handed down a hierarchy under each set of
// inherit flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XResourceInstance.h"

namespace
{
// A kind that records what it is asked to apply.
class RecordingInstance : public XResourceInstance
{
public:
    uint32_t GetResourceType() override { return 5; }
    const char* GetTypeName() override { return "RecordingInstance"; }
    HRESULT Update(float) override { return S_OK; }
    uint8_t GetSectionId() override { return 0; }
    HRESULT Shutdown() override { return S_OK; }
    // Counts the call and then passes it on. The tests keep their instances on the stack and read
    // the counter after the last release, so they rely on the base leaving the object's memory in
    // place.
    HRESULT Destroy() override
    {
        ++destroyed;
        return XResourceInstance::Destroy();
    }
    HRESULT ApplyPosition(const XVector3f&) override { return Record("position"); }
    HRESULT ApplyRotation(const XVector3f&) override { return Record("rotation"); }
    HRESULT ApplyScale(const XVector3f&) override { return Record("scale"); }
    HRESULT ApplyWorldMatrix(const XMatrix43f&) override { return Record("world"); }
    HRESULT SetVisible(bool visible) override { return Record(visible ? "shown" : "hidden"); }

    // Keeps the calls in the order they came and reports success, so the base carries on as if the
    // value had been applied.
    HRESULT Record(const char* what)
    {
        applied.emplace_back(what);
        return S_OK;
    }

    std::vector<std::string> applied;
    int destroyed = 0;
};

// Needed because the sine and cosine of a quarter turn in floats are not exactly 1 and 0.
constexpr float kTolerance = 1e-4f;
constexpr float kQuarterTurn = 1.5707964f;

// Compares the four rows of three: rows 0 to 2 are the axes and row 3 is the translation.
void ExpectMatrixNear(const XMatrix43f& actual, const XMatrix43f& expected)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], kTolerance) << "row " << r << " column " << c;
}

TEST(XResourceInstance, AnswersNoInterfaceAndCountsItsReferences)
{
    RecordingInstance instance;
    // Starts non-null, so the check below shows that a refused query clears the result.
    void* out = &instance;
    EXPECT_EQ(instance.QueryInterface(&IID_IXUnknown, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // A new instance holds no reference, so the first AddRef gives 1 and the matching Release
    // destroys it.
    EXPECT_EQ(instance.AddRef(), 1u);
    EXPECT_EQ(instance.AddRef(), 2u);
    EXPECT_EQ(instance.Release(), 1u);
    EXPECT_EQ(instance.destroyed, 0);
    EXPECT_EQ(instance.Release(), 0u);
    EXPECT_EQ(instance.destroyed, 1);
    // A release with nothing held changes nothing.
    EXPECT_EQ(instance.Release(), 0u);
    EXPECT_EQ(instance.destroyed, 1);
}

TEST(XResourceInstance, RefusesAReferencePast16383)
{
    RecordingInstance instance;
    // The flag and the visibility are set before the count is driven up. 16383 is 2^14 - 1, the
    // most that 14 bits hold, and a count that carried past it would disturb neighbouring bits in
    // the shared word. The checks after the refused AddRef would show that.
    instance.Initialise(nullptr, nullptr, 1);
    instance.SetVisibility(true);
    for (uint32_t i = 0; i < 16383; ++i)
        instance.AddRef();
    EXPECT_EQ(instance.GetReferenceCount(), 16383u);
    EXPECT_EQ(instance.AddRef(), 16383u);
    EXPECT_EQ(instance.GetReferenceCount(), 16383u);
    EXPECT_EQ(instance.GetSceneFlag(), 1u);
    EXPECT_EQ(instance.GetVisibility(), 1u);
    // Leaves exactly one reference. The refused AddRef was not counted, so the 16383rd release is
    // the one that destroys the instance.
    for (uint32_t i = 0; i < 16382; ++i)
        instance.Release();
    EXPECT_EQ(instance.destroyed, 0);
    EXPECT_EQ(instance.Release(), 0u);
    EXPECT_EQ(instance.destroyed, 1);
}

TEST(XResourceInstance, ASameValueAppliesOnlyWhenForced)
{
    RecordingInstance instance;
    const XVector3f where = {1.0f, 2.0f, 3.0f};
    instance.SetPosition(where, 0);
    instance.SetPosition(where, 0);
    EXPECT_EQ(instance.applied, std::vector<std::string>{"position"});
    instance.SetPosition(where, 1);
    // Sets the scale it already has, which applies nothing. The rotation after it is a new value,
    // so it is applied without force.
    instance.SetScale(*instance.GetScale(), 0);
    instance.SetRotation({0.0f, 0.0f, 0.5f}, 0);
    EXPECT_EQ(instance.applied, (std::vector<std::string>{"position", "position", "rotation"}));

    // With a child the world matrix is applied and the child re-applies its own, forced.
    RecordingInstance child;
    ASSERT_EQ(instance.AddChild(&child, nullptr), S_OK);
    // Both lists are emptied after the link is made, so whatever attaching applied does not mix
    // with the effect of the move.
    child.applied.clear();
    instance.applied.clear();
    instance.SetPosition(where, 1);
    EXPECT_EQ(instance.applied, std::vector<std::string>{"world"});
    EXPECT_EQ(child.applied, std::vector<std::string>{"world"});
    EXPECT_EQ(instance.RemoveChild(&child), S_OK);
    // The link is already gone, so a second removal reports failure instead of passing quietly.
    EXPECT_EQ(instance.RemoveChild(&child), E_FAIL);
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST(XResourceInstance, WorldMatricesRunDownThreeLevels)
{
    RecordingInstance grandparent;
    RecordingInstance parent;
    RecordingInstance child;
    grandparent.SetPosition({10.0f, 0.0f, 0.0f}, 0);
    grandparent.SetRotation({0.0f, 0.0f, kQuarterTurn}, 0);
    parent.SetPosition({1.0f, 0.0f, 0.0f}, 0);
    parent.SetScale({2.0f, 2.0f, 2.0f}, 0);
    child.SetPosition({0.0f, 1.0f, 0.0f}, 0);
    // The lower link first: attaching the parent then carries the grandparent's matrix down.
    ASSERT_EQ(parent.AddChild(&child, nullptr), S_OK);
    ASSERT_EQ(grandparent.AddChild(&parent, nullptr), S_OK);

    // p' = p x Lchild x Lparent x Lgrandparent: the child's origin (0, 1, 0) scaled to (0, 2, 0),
    // moved to (1, 2, 0), turned a quarter about z to (-2, 1, 0) and moved to (8, 1, 0).
    const XMatrix43f expected = {
        {{0.0f, 2.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {8.0f, 1.0f, 0.0f}}};
    XMatrix43f world;
    ASSERT_EQ(child.GetWorldMatrix(&world), S_OK);
    // Row 0 is the child's x axis: the parent's scale makes it (2, 0, 0) and the grandparent's
    // quarter turn swings it onto y as (0, 2, 0). Row 1 goes from (0, 2, 0) to (-2, 0, 0) in the
    // same way.
    ExpectMatrixNear(world, expected);

    // Moving the grandparent moves the child with it.
    grandparent.SetPosition({10.0f, 5.0f, 0.0f}, 0);
    ASSERT_EQ(child.GetWorldMatrix(&world), S_OK);
    // The child stood at y = 1, and the grandparent rose by 5. No update call comes between, so
    // setting the position must itself refresh the matrices two levels down.
    EXPECT_NEAR(world.m[3][1], 6.0f, kTolerance);
}

struct InheritCase
{
    // Bit 1 lets the translation through, bit 2 the rotation and bit 4 the scale; 5, for example,
    // passes scale and translation without the turn.
    uint8_t flags;
    XMatrix43f expected;
};

class XResourceInstanceInherit : public ::testing::TestWithParam<InheritCase>
{
};

TEST_P(XResourceInstanceInherit, HandsTheChildrenWhatTheFlagsLetThrough)
{
    RecordingInstance parent;
    // The child is given no transform of its own, so its world matrix must equal the matrix handed
    // down by the parent.
    RecordingInstance child;
    parent.SetPosition({1.0f, 2.0f, 3.0f}, 0);
    parent.SetRotation({0.0f, 0.0f, kQuarterTurn}, 0);
    parent.SetScale({2.0f, 3.0f, 4.0f}, 0);
    ASSERT_EQ(parent.AddChild(&child, nullptr), S_OK);
    // The flags change after the child is attached, so the call has to hand the child a new matrix
    // and not merely store the flags for later.
    ASSERT_EQ(parent.SetInheritFlags(GetParam().flags, 0), S_OK);
    ExpectMatrixNear(child.GetParentMatrix(), GetParam().expected);
    XMatrix43f world;
    ASSERT_EQ(child.GetWorldMatrix(&world), S_OK);
    ExpectMatrixNear(world, GetParam().expected);
}

// The parent's rotation R turns x to y; its scale multiplies the rows by 2, 3 and 4.
constexpr XMatrix43f Make(bool rotation, bool scale, bool translation)
{
    const float sx = scale ? 2.0f : 1.0f;
    const float sy = scale ? 3.0f : 1.0f;
    const float sz = scale ? 4.0f : 1.0f;
    XMatrix43f m = {};
    if (rotation)
    {
        // The turn sends the x row (sx, 0, 0) to (0, sx, 0) and the y row (0, sy, 0) to (-sy, 0,
        // 0). With the scale on, these are 2 and -3.
        m.m[0][1] = sx;
        m.m[1][0] = -sy;
    }
    else
    {
        m.m[0][0] = sx;
        m.m[1][1] = sy;
    }
    m.m[2][2] = sz;
    if (translation)
    {
        m.m[3][0] = 1.0f;
        m.m[3][1] = 2.0f;
        m.m[3][2] = 3.0f;
    }
    return m;
}

// The values 0 to 7 cover all combinations of the three bits. For 0 the expected matrix is the
// identity, since the parent in that test has no parent of its own.
INSTANTIATE_TEST_SUITE_P(
    Flags, XResourceInstanceInherit,
    ::testing::Values(InheritCase{0, Make(false, false, false)}, InheritCase{1, Make(false, false, true)},
                      InheritCase{2, Make(true, false, false)}, InheritCase{3, Make(true, false, true)},
                      InheritCase{4, Make(false, true, false)}, InheritCase{5, Make(false, true, true)},
                      InheritCase{6, Make(true, true, false)}, InheritCase{7, Make(true, true, true)}));

TEST(XResourceInstance, NoInheritanceHandsOnTheParentsOwnParentMatrix)
{
    RecordingInstance grandparent;
    RecordingInstance parent;
    RecordingInstance child;
    grandparent.SetPosition({0.0f, 7.0f, 0.0f}, 0);
    ASSERT_EQ(grandparent.AddChild(&parent, nullptr), S_OK);
    parent.SetPosition({5.0f, 0.0f, 0.0f}, 0);
    parent.SetScale({3.0f, 3.0f, 3.0f}, 0);
    // With no flag set, the parent's offset of 5 and scale of 3 must not reach the child. It still
    // gets the grandparent's move of 7 along y, so cutting inheritance is not the same as handing
    // down the identity.
    ASSERT_EQ(parent.SetInheritFlags(0, 0), S_OK);
    ASSERT_EQ(parent.AddChild(&child, nullptr), S_OK);
    ExpectMatrixNear(child.GetParentMatrix(), parent.GetParentMatrix());
}

// Gives the graphics manager a scene script with known layers, against which Initialise looks up
// the names in its list.
class XResourceInstanceLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = XGraphicalResourceManager::GetInstance();
        std::vector<const char*> names;
        // These pointers refer to the strings in the fixture's own list, which stays unchanged
        // while the script is built.
        for (const std::string& name : layerNames)
            names.push_back(name.c_str());
        manager->SetSceneScript(XrmTest::MakeSceneScript(names));
    }
    void TearDown() override
    {
        // The script is taken out before the singleton is offered for release, so the layers of
        // one test do not stay behind for the next.
        manager->SetSceneScript(nullptr);
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }

    // Position and number agree, so "L3" is expected as index 3. There are eleven names, one more
    // than an instance can list.
    std::vector<std::string> layerNames = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"};
    XGraphicalResourceManager* manager = nullptr;
};

struct LayerListCase
{
    const char* list;
    HRESULT expected;
    // The indices in the order of the list, not of the script; unknown names leave no gap.
    std::vector<int32_t> ids; // up to the first -1
    // An unknown name makes Initialise fail but still lets it store the flag. Only the overfull
    // list leaves the flag at 0.
    uint32_t sceneFlag;       // after Initialise with flag 1
};

class XResourceInstanceLayerList : public XResourceInstanceLayers,
                                   public ::testing::WithParamInterface<LayerListCase>
{
};

TEST_P(XResourceInstanceLayerList, ListsTheKnownLayers)
{
    RecordingInstance instance;
    EXPECT_EQ(instance.Initialise(nullptr, GetParam().list, 1), GetParam().expected);
    std::vector<int32_t> ids;
    // A full list has no -1 to end it, so the limit is tested first to keep the index within the
    // array.
    for (uint32_t i = 0; i < XResourceInstance::kMaxSceneLayers && instance.GetSceneLayerIds()[i] >= 0; ++i)
        ids.push_back(instance.GetSceneLayerIds()[i]);
    EXPECT_EQ(ids, GetParam().ids);
    EXPECT_EQ(instance.GetSceneFlag(), GetParam().sceneFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, XResourceInstanceLayerList,
    ::testing::Values(LayerListCase{nullptr, S_OK, {}, 1}, LayerListCase{"L1", S_OK, {1}, 1},
                      LayerListCase{"L2,L0", S_OK, {2, 0}, 1},
                      // The empty piece between two commas names no layer.
                      LayerListCase{"L1,,L3", E_FAIL, {1, 3}, 1}, LayerListCase{"Missing,L4", E_FAIL, {4}, 1},
                      // Ten indices fill the list: the eleventh name is never read.
                      LayerListCase{
                          "L0,L1,L2,L3,L4,L5,L6,L7,L8,L9,L10", E_FAIL, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0}));

TEST_F(XResourceInstanceLayers, NamesItsLayersInListOrder)
{
    RecordingInstance instance;
    ASSERT_EQ(instance.Initialise(nullptr, "L3,L1", 0), S_OK);
    EXPECT_STREQ(instance.GetSceneNames(), "L3,L1");
    // Initialising again with no list drops the earlier layers, and the names come back as an
    // empty string, not as null.
    ASSERT_EQ(instance.Initialise(nullptr, nullptr, 0), S_OK);
    EXPECT_STREQ(instance.GetSceneNames(), "");
}
} // namespace
