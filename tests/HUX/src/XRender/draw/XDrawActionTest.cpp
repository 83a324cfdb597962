// The draw-action template through the generic draw action: the action's own render-state
// attributes and the requested attributes they make, the cached matrix products, the shadow
// projection, the frame's light records, the render context it holds, and the handlers every
// draw action shares.
#include <gtest/gtest.h>

#include <bit>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XBase/Huxmo.h"
#include "XRender/draw/XDrawAction.h"
#include "XS/actions/cullsort/XLightRecordList.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/actions/states/XStateManagerSingleton.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/images/XImage.h"
#include "XS/lights/XPsLight.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureStage.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/uniforms/XUniformShadowMatrix.h"
#include "XS/uniforms/XUniformTextureSize.h"

using namespace DrawTest;

namespace
{
// Uses the row-vector layout: the offset sits in the last row, so multiplying two of these adds
// their offsets, and Translation(0, 0, 0) is the identity matrix the tests compare against.
XMatrix4f Translation(float x, float y, float z)
{
    XMatrix4f m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
    return m;
}

// Compares the bit patterns, so 0.0 and -0.0 count as different, which a plain float comparison
// would let pass. It suits expected matrices whose entries are exact in binary, such as 0.5 and
// 3.5.
bool SameBits(const XMatrix4f& a, const XMatrix4f& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::bit_cast<uint32_t>(a.m[r][c]) != std::bit_cast<uint32_t>(b.m[r][c]))
                return false;
    return true;
}

// Equal values; an inverse may carry negative zeros.
bool SameValues(const XMatrix4f& a, const XMatrix4f& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (a.m[r][c] != b.m[r][c])
                return false;
    return true;
}

// GoogleTest builds a new fixture for each test, so the state attributes, matrices and render
// context set on one action do not carry over to the next test's action.
class XDrawActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The action is made through the class factory by class id. A failed ASSERT leaves SetUp
        // at once and GoogleTest then skips the test body, so the tests can use both members
        // without checking them.
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XDrawAction, &IID_IXDrawAction,
                                                         action.ReceiveVoid()),
                  S_OK);
        manager = action->GetStateManager();
        ASSERT_NE(manager, nullptr);
    }

    // The downcast holds because SetUp made the object from CLSID_XDrawAction; it gives access to
    // members that the interface does not offer.
    XDrawAction* Generic() const { return static_cast<XDrawAction*>(action.Get()); }
    // The handler the action's table holds for the node's class, run as a walk would.
    HRESULT Visit(XContainer* node)
    {
        const XActionHandler* handlers = action->GetDispatchTable()->GetHandlers();
        return handlers[node->GetClassIndex() & kXActionHandlerIndexMask](
            static_cast<XActionBase*>(Generic()), node);
    }
    // Goes from the class record to its state slot and from there to the default that the
    // singleton keeps for the slot: the value a slot is expected to request when nothing overrides
    // it.
    XAttribute* DefaultOf(HuxClass* record) const
    {
        return XStateManagerSingleton::GetInstance()->GetDefaultAttribute(XAttribute::GetStateSlotOf(record));
    }

    HuxPtr<IXDrawAction> action;
    XStateManager* manager = nullptr;
};
} // namespace

// The generic action supplies shared state and handlers but no walk of its own, hence E_NOTIMPL
// from the walking methods. It serves as its own companion and has no bins.
TEST_F(XDrawActionTest, IsMadeByClassIdAndDrawsNothingItself)
{
    HuxPtr<IXDrawAction> queried;
    EXPECT_EQ(action->QueryInterface(&IID_IXDrawAction, queried.ReceiveVoid()), S_OK);
    EXPECT_EQ(action->GetClass(), XDrawAction::GetStaticClass());
    HuxPtr<XMatrixEntry> entry = Make<XMatrixEntry>();
    EXPECT_EQ(action->Apply(entry), E_NOTIMPL);
    EXPECT_EQ(action->PreApply(entry), E_NOTIMPL);
    EXPECT_EQ(action->PostApply(entry), E_NOTIMPL);
    EXPECT_EQ(action->SetScratchSize(4), E_NOTIMPL);
    EXPECT_EQ(action->GetCompanionAction(), action.Get());
    EXPECT_EQ(action->GetBins(), nullptr);
}

// Attributes are keyed by the slot of their class, so adding another of the same class replaces
// the one held instead of lengthening the list.
TEST_F(XDrawActionTest, OneAttributeASlotOverridesTheDefault)
{
    HuxPtr<XDepthTest> first = Make<XDepthTest>();
    HuxPtr<XDepthTest> second = Make<XDepthTest>();
    HuxPtr<XCullFace> cull = Make<XCullFace>();
    // The cull attribute goes in between the two depth tests on purpose: replacing in place gives
    // second, cull, while removing and appending would give cull, second.
    ASSERT_EQ(action->AddStateAttribute(first), S_OK);
    ASSERT_EQ(action->AddStateAttribute(cull), S_OK);
    ASSERT_EQ(action->AddStateAttribute(second), S_OK);
    uint32_t count = 0;
    XAttribute* const* held = action->GetStateAttributes(&count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(held[0], second.Get()) << "the second takes the first's place";
    EXPECT_EQ(held[1], cull.Get());

    XAttribute* const* requested = action->GetCurrentStates(&count);
    ASSERT_EQ(count, manager->m_requested.size());
    const uint16_t depthSlot = XAttribute::GetStateSlotOf(XDepthTest::GetStaticClass());
    const uint16_t cullSlot = XAttribute::GetStateSlotOf(XCullFace::GetStaticClass());
    // Slot 0 is left out of the comparison. Each later slot is checked, not just the two
    // overridden ones, so an override that landed in a wrong slot would show as well.
    for (uint32_t slot = 1; slot < count; ++slot)
    {
        XAttribute* expected = slot == depthSlot ? second.Get()
                               : slot == cullSlot
                                   ? cull.Get()
                                   : XStateManagerSingleton::GetInstance()->GetDefaultAttribute(slot);
        EXPECT_EQ(requested[slot], expected) << "slot " << slot;
    }

    // Removing the only attribute of a slot brings the default back.
    EXPECT_EQ(action->RemoveStateAttribute(XDepthTest::GetStaticClass()), S_OK);
    // Dropping the depth override must leave the cull override alone. Removing the same class
    // again finds nothing and answers E_FAIL.
    EXPECT_EQ(manager->m_requested[depthSlot], DefaultOf(XDepthTest::GetStaticClass()));
    EXPECT_EQ(manager->m_requested[cullSlot], cull.Get());
    EXPECT_EQ(action->RemoveStateAttribute(XDepthTest::GetStaticClass()), E_FAIL);
    EXPECT_EQ(action->RemoveStateAttribute(XCullFace::GetStaticClass()), S_OK);
    EXPECT_EQ(action->RemoveStateAttribute(XCullFace::GetStaticClass()), E_FAIL);
    // The variable still holds the number of requested slots from above, so reading 0 shows that
    // the count is written even when the list is empty.
    action->GetStateAttributes(&count);
    EXPECT_EQ(count, 0u);
}

// The product is cached, so each setter has to make it stale. The test changes the view alone,
// then the world alone, and reads the product after each change.
TEST_F(XDrawActionTest, TheWorldViewProductFollowsBothMatrices)
{
    const XMatrix4f identity = Translation(0, 0, 0);
    const XMatrix4f v = Translation(1, 2, 3);
    const XMatrix4f w = Translation(-4, 5, 0.5f);
    action->SetWorldMatrix(identity);
    action->SetViewMatrix(v);
    EXPECT_TRUE(SameBits(*action->GetWorldViewMatrix(), v));
    action->SetViewMatrix(w);
    EXPECT_TRUE(SameBits(*action->GetWorldViewMatrix(), w));
    action->SetWorldMatrix(v);
    // World (1, 2, 3) with view (-4, 5, 0.5) adds up to (-3, 7, 3.5). The inverse comes from the
    // view alone, so it is the negated view offset.
    EXPECT_TRUE(SameBits(*action->GetWorldViewMatrix(), Translation(-3, 7, 3.5f)));
    EXPECT_TRUE(SameValues(*Generic()->GetViewInverse(), Translation(4, -5, -0.5f)));
}

// Whether a call's matrices are taken depends on both the old and the new flag: they are ignored
// just when the projection was off and stays off.
TEST_F(XDrawActionTest, TheShadowProjectionIsKeptWhileItIsOnOrBeingSwitchedOff)
{
    const XMatrix4f view = Translation(1, 0, 0);
    const XMatrix4f projection = Translation(0, 2, 0);
    // Off and staying off: nothing is taken.
    action->SetShadowProjection(view, projection, 0);
    EXPECT_TRUE(SameBits(Generic()->GetShadowView(), Translation(0, 0, 0)));

    action->SetShadowProjection(view, projection, 1);
    EXPECT_EQ(action->IsShadowProjectionEnabled(), 1);
    // The view is kept as given; the bias goes into the projection alone. Its y offset becomes 2 x
    // 0.5 + 0.5 = 1.5, while the zero offsets of x and z become 0.5.
    EXPECT_TRUE(SameBits(Generic()->GetShadowView(), view));
    // The projection is biased into [0, 1]: translation (0, 2, 0) then x 0.5 + 0.5.
    XMatrix4f biased = {{{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {0.5f, 1.5f, 0.5f, 1}}};
    EXPECT_TRUE(SameBits(Generic()->GetShadowProjection(), biased));

    // Switching off takes the matrices of that call, then stays off.
    const XMatrix4f later = Translation(0, 0, 7);
    action->SetShadowProjection(later, projection, 0);
    EXPECT_EQ(action->IsShadowProjectionEnabled(), 0);
    EXPECT_TRUE(SameBits(Generic()->GetShadowView(), later));
    // This call goes from off to off with a different view, so the matrix of the previous call has
    // to survive.
    action->SetShadowProjection(view, projection, 0);
    EXPECT_TRUE(SameBits(Generic()->GetShadowView(), later));
}

// The first record shares its name and hash with the second but is out of scope, so a lookup that
// ignored scope would return records[0] and fail.
TEST_F(XDrawActionTest, LightRecordsAreFoundAmongThoseInScope)
{
    HuxPtr<XPsLight> outside = Make<XPsLight>();
    outside->m_name = "Sun";
    outside->m_lightNameHash = 11;
    HuxPtr<XPsLight> sun = Make<XPsLight>();
    sun->m_name = "Sun";
    sun->m_inScope = true;
    sun->m_lightNameHash = 11;
    HuxPtr<XPsLight> lamp = Make<XPsLight>();
    lamp->m_name = "Lamp";
    lamp->m_inScope = true;
    XLightRecordList records;
    for (XPsLight* light : {outside.Get(), sun.Get(), lamp.Get()})
        ASSERT_TRUE(records.Append(light, Translation(0, 0, 0)));

    EXPECT_EQ(action->GetLightRecord(0), nullptr) << "no list yet";
    action->SetLightRecords(&records);
    // The index counts records in scope, not positions in the list: 0 skips records[0] and gives
    // records[1], 1 gives records[2], and 2 runs past the end.
    EXPECT_EQ(action->GetLightRecord(0), &records[1]);
    EXPECT_EQ(action->GetLightRecord(1), &records[2]);
    EXPECT_EQ(action->GetLightRecord(2), nullptr);
    // Names match without regard to case.
    EXPECT_EQ(action->FindLightRecordByName("sUN"), &records[1]);
    EXPECT_EQ(action->FindLightRecordByName("Moon"), nullptr);
    EXPECT_EQ(Generic()->FindLightRecordByHash(11), &records[1]);

    // A new view drops what the records cached for the old one.
    records[2].viewCacheValid = 1;
    records[2].viewCache[0] = 42;
    action->SetViewMatrix(Translation(0, 0, 1));
    EXPECT_EQ(records[2].viewCacheValid, 0);
    EXPECT_EQ(records[2].viewCache[0], 0u);
    // The list is a local of this test while the action belongs to the fixture and outlives it, so
    // the pointer is withdrawn first.
    action->SetLightRecords(nullptr);
}

TEST_F(XDrawActionTest, TheRenderContextIsHeldUntilReplaced)
{
    HuxPtr<IXMetalRenderContext> context = NewRenderContext();
    ASSERT_EQ(action->SetRenderContext(context.Get()), S_OK);
    EXPECT_EQ(action->GetRenderContext(), static_cast<IXRenderContext*>(context.Get()));
    // The held one again: kept.
    EXPECT_EQ(action->SetRenderContext(context.Get()), S_OK);
    EXPECT_EQ(action->GetRenderContext(), static_cast<IXRenderContext*>(context.Get()));
    // AddRef returns the new count, which makes it a way to read the count; the Release after it
    // restores the balance. With n references, before is n + 1.
    const uint32_t before = context->AddRef();
    context->Release();
    // Null is answered with an error, yet the held context is still let go. The count read below
    // is therefore one lower than before.
    EXPECT_EQ(action->SetRenderContext(nullptr), E_INVALIDARG);
    EXPECT_EQ(action->GetRenderContext(), nullptr);
    EXPECT_EQ(context->AddRef(), before - 1) << "the action's reference went";
    context->Release();
}

TEST_F(XDrawActionTest, SharedHandlersFindWhatTheRenderContextNames)
{
    HuxPtr<IXMetalRenderContext> context = NewRenderContext();
    ASSERT_EQ(action->SetRenderContext(context.Get()), S_OK);
    // Width and height differ so that swapping them would show in the texture size checked below.
    ASSERT_EQ(context->CreateRenderTexture("Canvas", 32, 16, 1), S_OK);

    // A proxy texture takes the canvas's map and its sampling settings.
    HuxPtr<XPsProxyTexture> proxy = Make<XPsProxyTexture>();
    proxy->SetRenderCanvasBufferName("Canvas");
    HuxPtr<XTextureStage> sampling = Make<XTextureStage>();
    sampling->m_magFilter = kFilterModeNone;
    proxy->m_samplingSettings = Ref(sampling);
    // The handler finds the render texture by name and hands the proxy that very map, not a copy.
    // The sampling settings are written into the map itself, so they show on the shared canvas.
    EXPECT_EQ(Visit(proxy), S_OK);
    ASSERT_EQ(proxy->GetTextureMap(), context->FindRenderTexture("Canvas"));
    EXPECT_EQ(proxy->GetTextureMap()->m_magFilter, uint32_t(kFilterModeNone));
    proxy->SetRenderCanvasBufferName("Elsewhere");
    EXPECT_EQ(Visit(proxy), E_FAIL);

    // A texture size becomes the canvas's size.
    HuxPtr<XUniformTextureSize> size = Make<XUniformTextureSize>();
    size->SetRenderCanvasBufferName("Canvas");
    EXPECT_EQ(Visit(size), S_OK);
    EXPECT_EQ(size->m_value.x, 32.0f);
    EXPECT_EQ(size->m_value.y, 16.0f);

    // A proxy uniform is found by its proxy name.
    HuxPtr<XUniformFloat> value = Make<XUniformFloat>();
    HuxPtr<XUniformProxy> source = Make<XUniformProxy>();
    source->SetProxyName("Wind");
    source->m_uniform = Ref(value);
    ASSERT_EQ(context->AddUniformProxy(source), S_OK);
    HuxPtr<XUniformProxy> user = Make<XUniformProxy>();
    user->SetProxyName("Wind");
    EXPECT_EQ(Visit(user), S_OK);
    // Both proxies end up pointing at the same uniform object, so the user shares the registered
    // value instead of holding a copy.
    EXPECT_EQ(user->m_uniform.Get(), Ref(value));
    HuxPtr<XUniformProxy> unknown = Make<XUniformProxy>();
    unknown->SetProxyName("Rain");
    EXPECT_EQ(Visit(unknown), E_FAIL);
}

// Offsets add up through the chain: world (1, 0, 0), shadow view (0, 1, 0) and projection (0, 0,
// 1) give (1, 1, 1), and the bias maps each 1 to 1 x 0.5 + 0.5 = 1.
TEST_F(XDrawActionTest, AShadowMatrixIsTheWorldThroughTheShadowProjection)
{
    action->SetWorldMatrix(Translation(1, 0, 0));
    action->SetShadowProjection(Translation(0, 1, 0), Translation(0, 0, 1), 1);
    HuxPtr<XUniformShadowMatrix> shadow = Make<XUniformShadowMatrix>();
    // The changed mark is cleared beforehand, so finding it set afterwards shows that the handler
    // raised it.
    XSClearChanged(shadow.Get());
    EXPECT_EQ(Visit(shadow), S_OK);
    XMatrix4f expected = {{{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {1.0f, 1.0f, 1.0f, 1}}};
    EXPECT_TRUE(SameBits(shadow->m_value, expected));
    EXPECT_TRUE(XSIsChanged(shadow.Get()));
}

// The two entry classes feed the same matrices as SetWorldMatrix and SetViewMatrix, so the cached
// product must follow a visit too: (2, 0, 0) with (0, 3, 0) gives (2, 3, 0).
TEST_F(XDrawActionTest, MatrixEntriesSetTheWorldAndTheView)
{
    HuxPtr<XMatrixEntry> world = Make<XMatrixEntry>();
    world->m_matrix = Translation(2, 0, 0);
    HuxPtr<XViewMatrixEntry> view = Make<XViewMatrixEntry>();
    view->m_matrix = Translation(0, 3, 0);
    EXPECT_EQ(Visit(world), S_OK);
    EXPECT_EQ(Visit(view), S_OK);
    EXPECT_TRUE(SameBits(*action->GetWorldViewMatrix(), Translation(2, 3, 0)));
}
