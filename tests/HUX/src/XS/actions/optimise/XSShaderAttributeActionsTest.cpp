// The actions that edit shaders' attribute lists: setting one attribute in every shader,
// optimising lists (removed classes, known attributes, shared equal instances, long lists),
// and the texture optimisation that only walks.
#include <gtest/gtest.h>

#include <vector>

#include "XBase/Huxmo.h"
#include "XS/actions/optimise/XOptimizeAttributesAction.h"
#include "XS/actions/optimise/XOptimizeTexturesAction.h"
#include "XS/actions/optimise/XSetShaderAttributeAction.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/environment/XFog.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSimpleShader.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"
#include "HUX/src/XS/actions/states/XSTestPool.h"

namespace
{
using namespace XSTest;

// Reads each slot back as an IXSerializable and turns it into its container, so two lists match by
// object address, order and length, not by attribute values. The vector holds plain pointers and
// takes no references; the list or the test must keep the items alive.
std::vector<XContainer*> Attributes(const HuxArrayRef<HuxContainerArray>& array)
{
    std::vector<XContainer*> items;
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        items.push_back(XContainer::FromSerializable(array.GetElementsAs<IXSerializable*>()[i]));
    return items;
}

// Attributes are appended in argument order, so a position in the braces is the index in the list
// that the expectations below rely on.
HuxPtr<XSimpleShader> ShaderWith(std::initializer_list<XContainer*> attributes)
{
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    for (XContainer* attribute : attributes)
        Append(shader.Get(), &XSimpleShader::m_attributes, attribute);
    return shader;
}

// A group holding a shape for each shader.
HuxPtr<XGroup> SceneOf(std::initializer_list<XContainer*> shaders)
{
    HuxPtr<XGroup> root = Group(nullptr, {});
    // Each shader gets a shape of its own, added in argument order. The sharing test depends on
    // that order: it expects the first shader's attribute to be the one that survives.
    for (XContainer* shader : shaders)
    {
        HuxPtr<XShape> shape = Make<XShape>();
        shape->m_shader = Ref(shader);
        AddChildren(root, {shape});
    }
    return root;
}

TEST(XSSetShaderAttribute, TheAttributeReplacesOneOfItsClassInPlaceOrIsAppended)
{
    HuxPtr<XCullFace> cull = Make<XCullFace>();
    HuxPtr<XAlphaTest> oldTest = Make<XAlphaTest>();
    HuxPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    // The alpha test sits in the middle on purpose. Replacing in place gives cull, test, blend;
    // removing it and appending the new one would give cull, blend, test and fail.
    HuxPtr<XSimpleShader> withTest = ShaderWith({cull, oldTest, blend});
    HuxPtr<XSimpleShader> withoutTest = ShaderWith({cull});
    // This instance keeps its list in m_shaderAttributes instead of m_attributes and gets no
    // attributes here, so it covers appending to an empty list.
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    HuxPtr<XGroup> root = SceneOf({withTest, withoutTest, instance});

    auto action = ByClassId<IXSetShaderAttributeAction>(CLSID_XSetShaderAttributeAction,
                                                        IID_IXSetShaderAttributeAction);
    // Without an attribute the walk changes nothing.
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(Attributes(withTest->m_attributes), (std::vector<XContainer*>{cull, oldTest, blend}));

    HuxPtr<XAlphaTest> test = Make<XAlphaTest>();
    action->SetShaderAttribute(test);
    // Read after the walk without an attribute and before the one with it, so a difference can
    // come just from the second walk. The check asks for a changed count, not for a certain step.
    const uint16_t changes = withTest->m_attributes->GetModificationCount();
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(Attributes(withTest->m_attributes), (std::vector<XContainer*>{cull, test, blend}));
    EXPECT_NE(withTest->m_attributes->GetModificationCount(), changes);
    // The same test object is expected in all three lists: the action hands out the attribute it
    // was given, not a copy for each shader.
    EXPECT_EQ(Attributes(withoutTest->m_attributes), (std::vector<XContainer*>{cull, test}));
    EXPECT_EQ(Attributes(instance->m_shaderAttributes), (std::vector<XContainer*>{test}));
}

TEST(XSOptimizeAttributes, RemovedClassesAndKnownStatesLeaveTheRestInOrder)
{
    HuxPtr<XCullFace> cull = Make<XCullFace>();
    HuxPtr<XFog> fog = Make<XFog>();
    HuxPtr<XDepthTest> depth = Make<XDepthTest>();
    HuxPtr<XAlphaTest> test = Make<XAlphaTest>();
    HuxPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    // A second object in the same state as blend. As blend itself is never registered, its removal
    // shows that known attributes are matched by state and not by address.
    HuxPtr<XBlendModeGL> knownBlend = Make<XBlendModeGL>();
    // Indices 1, 3 and 4 go: a fog and a depth test by class, the blend as a known state.
    HuxPtr<XSimpleShader> shader = ShaderWith({cull, fog, test, depth, blend});
    auto action = ByClassId<IXOptimizeAttributesAction>(CLSID_XOptimizeAttributesAction,
                                                        IID_IXOptimizeAttributesAction);
    // The removals shift later items: once index 1 is gone, the depth test moves from 3 to 2 and
    // the blend from 4 to 3. Using the old indices front to back would drop the wrong entries;
    // cull and test must be what remains, in that order.
    action->AddRemovedClass(XFog::GetStaticClass());
    action->AddRemovedClass(XDepthTest::GetStaticClass());
    // A null attribute is refused without spoiling the action: the next call and the walk still
    // succeed.
    EXPECT_EQ(action->AddKnownAttribute(nullptr), E_INVALIDARG);
    ASSERT_EQ(action->AddKnownAttribute(knownBlend), S_OK);
    ASSERT_EQ(action->Apply(SceneOf({shader})), S_OK);
    EXPECT_EQ(Attributes(shader->m_attributes), (std::vector<XContainer*>{cull, test}));
}

TEST(XSOptimizeAttributes, ShareableEqualAttributesBecomeOneSharedInstance)
{
    ScopedTestPool pool({XAlphaTest::GetStaticClass()});
    HuxPtr<XAlphaTest> first = Make<XAlphaTest>();
    HuxPtr<XAlphaTest> second = Make<XAlphaTest>();
    HuxPtr<XAlphaTest> other = Make<XAlphaTest>();
    // Differs from the other two in its reference value alone, so it must keep its own instance
    // when they are merged.
    other->SetRefValue(0.5f);
    // Enabled: two disabled shared tests would be equal whatever their values.
    for (XAlphaTest* test : {first.Get(), second.Get(), other.Get()})
        test->SetEnable(true);
    HuxPtr<XSimpleShader> a = ShaderWith({first});
    HuxPtr<XSimpleShader> b = ShaderWith({second});
    HuxPtr<XSimpleShader> c = ShaderWith({other});
    auto action = ByClassId<IXOptimizeAttributesAction>(CLSID_XOptimizeAttributesAction,
                                                        IID_IXOptimizeAttributesAction);

    // Unmarked attributes are not shared.
    ASSERT_EQ(action->Apply(SceneOf({a, b, c})), S_OK);
    // Zero calls show that the pool is not even asked about unmarked attributes. This run is also
    // the baseline for the next one, which uses the same action on the same shaders.
    EXPECT_EQ(pool->shareCalls, 0u);
    EXPECT_EQ(Attributes(b->m_attributes), (std::vector<XContainer*>{second}));

    action->SetMarkShareable(1);
    ASSERT_EQ(action->Apply(SceneOf({a, b, c})), S_OK);
    // The mark reached second although its shader ends up listing first in its place.
    EXPECT_TRUE(second->HasDefaultMark());
    EXPECT_EQ(Attributes(a->m_attributes), (std::vector<XContainer*>{first}));
    EXPECT_EQ(Attributes(b->m_attributes), (std::vector<XContainer*>{first}));
    EXPECT_EQ(Attributes(c->m_attributes), (std::vector<XContainer*>{other}));
}

TEST(XSOptimizeAttributes, ListsLongerThanAnyFixedTableAreCleanedWhole)
{
    // 300 attributes: every other one is a fog to remove, reaching indices past 255.
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    // Plain pointers for the comparison; the references that keep them valid are in made.
    std::vector<XContainer*> kept;
    // Holds every attribute, removed ones included, so no address is freed and reused during the
    // walk and the pointers in kept stay valid even if the action drops a wrong entry.
    std::vector<HuxPtr<XContainer>> made;
    for (uint32_t i = 0; i < 300; ++i)
    {
        // Both arms are converted to the same pointer type, which the conditional needs; the
        // temporary from Make lives until the end of the full expression.
        HuxPtr<XContainer> attribute = (i % 2 == 0) ? HuxPtr<XContainer>(Make<XFog>().Get())
                                                    : HuxPtr<XContainer>(Make<XCullFace>().Get());
        Append(shader.Get(), &XSimpleShader::m_attributes, attribute);
        if (i % 2 != 0)
            kept.push_back(attribute);
        made.push_back(attribute);
    }
    auto action = ByClassId<IXOptimizeAttributesAction>(CLSID_XOptimizeAttributesAction,
                                                        IID_IXOptimizeAttributesAction);
    action->AddRemovedClass(XFog::GetStaticClass());
    // The fogs sit at 0, 2, up to 298 and the cull faces at 1, 3, up to 299, so 150 go and 150
    // stay. An index cut to eight bits would turn 256 into 0 and miss the upper part of the list.
    ASSERT_EQ(action->Apply(SceneOf({shader})), S_OK);
    EXPECT_EQ(Attributes(shader->m_attributes), kept);
}

TEST(XSOptimizeTextures, ItWalksWithTheDefaultTraversalAndHasNothingOfItsOwn)
{
    auto action =
        ByClassId<IXOptimizeTexturesAction>(CLSID_XOptimizeTexturesAction, IID_IXOptimizeTexturesAction);
    HuxPtr<XGroup> root = Group(nullptr, {Probe("a"), Group(nullptr, {Probe("b")})});
    // The probes are met in child order and through the nested group, which shows that this action
    // does not cut the walk short.
    EXPECT_EQ(Walk(action, root), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(action->OptimizeTextures(), E_NOTIMPL);
    HuxPtr<IXGraphFilterAction> filter;
    EXPECT_EQ(action.QueryInterface(IID_IXGraphFilterAction, filter), S_OK);
}
} // namespace
