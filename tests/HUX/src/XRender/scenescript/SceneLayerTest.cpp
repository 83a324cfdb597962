// Scene layers: the scene graph each one is made with, its name and hash, its definition
// text, lights and function calls.
#include <gtest/gtest.h>

#include "XBase/Huxmo.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneNameHash.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XPsLight.h"

namespace
{
// Builds scene layers directly, without a script, and examines the small graph each one is made
// with: a root over one group, whose core is a light scope that points back at the group. The
// tests reach the light scope through the layer's group and count references to show that this
// cycle is broken when the layer goes. The others set names, lights and function calls and read
// back what the layer made of them. Reference counts here are totals, so they include any HuxPtr
// the test holds.
uint32_t References(IXUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// Returns an empty pointer when the class cannot be created, so a caller has to check it before
// use. The pointer returned holds the light's only reference, which the light test relies on for
// its counts.
HuxPtr<IXSerializable> MakeLight()
{
    HuxPtr<IXSerializable> light;
    IXUnknown* made = HuxCreateInstance(&CLSID_XPsLight);
    if (made != nullptr)
        light = static_cast<IXSerializable*>(made);
    return light;
}

TEST(SceneLayer, IsMadeWithARootGroupAndLightScopeByClassId)
{
    SceneLayer layer;
    XInteriorNode* root = layer.GetRoot();
    XGroup* group = layer.GetGroup();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(root->GetClass(), XInteriorNode::GetStaticClass());
    ASSERT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(root->GetChild(0), static_cast<IXSerializable*>(group));
    ASSERT_TRUE(group->m_core);
    XContainer* core = XContainer::FromSerializable(group->m_core.Get());
    ASSERT_EQ(core->GetClass(), XLightScope::GetStaticClass());
    EXPECT_EQ(static_cast<XLightScope*>(core)->m_groupNode.Get(), static_cast<IXSerializable*>(group));
    EXPECT_EQ(References(group), 3u) << "the layer, the root's children and the light scope";

    EXPECT_STREQ(layer.GetName(), "UNDEFINED");
    EXPECT_EQ(layer.GetNameHash(), SceneNameHash("UNDEFINED"));
    EXPECT_EQ(layer.GetIndex(), 0xFFFFFFFFu);
    // Starting at 9, which is neither default, shows that both values are really written. The call
    // with two nulls further down shows that a caller may leave the outputs out.
    uint32_t first = 9, second = 9;
    layer.GetSortOrders(&first, &second);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    layer.GetSortOrders(nullptr, nullptr);
    EXPECT_TRUE(layer.IsEnabled());
    EXPECT_EQ(layer.GetDRMarker(), 0);
    EXPECT_EQ(layer.GetPass(), nullptr);
}

TEST(SceneLayer, TheGroupIsFreedWithTheLayer)
{
    HuxPtr<XGroup> kept;
    {
        SceneLayer layer;
        kept = layer.GetGroup();
    }
    // Only this test's reference is left: the group and its light scope no longer hold each
    // other (a leak would also fail the run under the leak checker).
    EXPECT_EQ(References(kept), 1u);
    ASSERT_TRUE(kept->m_core);
    XLightScope* scope = static_cast<XLightScope*>(XContainer::FromSerializable(kept->m_core.Get()));
    // The light scope is still the group's core; only its pointer back is cleared. Were that left,
    // the count above would be 2, and the group and the scope would keep each other alive.
    EXPECT_FALSE(scope->m_groupNode);
}

TEST(SceneLayer, NamingSetsTheHashAndTheGroupName)
{
    SceneLayer layer;
    layer.SetName("UIPass:PPL_NEWGUI_1");
    EXPECT_STREQ(layer.GetName(), "UIPass:PPL_NEWGUI_1");
    EXPECT_EQ(layer.GetNameHash(), SceneNameHash("UIPass:PPL_NEWGUI_1"));
    EXPECT_STREQ(layer.GetGroup()->GetName(), "UIPass:PPL_NEWGUI_1");
}

TEST(SceneLayer, DefinitionTextQuotesWhatFollowsTheFirstColon)
{
    // The part up to the first colon is dropped and later colons stay, so "A:B:C" gives 'B:C'. A
    // name without a colon gets the Shared form, which ends in a space. A colon at the very end
    // still counts: "P:" gives empty quotes, not the Shared form.
    const struct
    {
        const char* name;
        const char* text;
    } kCases[] = {
        {"Main:Sky", "'Sky'"},
        {"A:B:C", "'B:C'"},
        {"Sky", "Shared 'Sky' "},
        {"P:", "''"},
        {"", "Shared '' "},
    };
    for (const auto& c : kCases)
    {
        SceneLayer layer;
        layer.SetName(c.name);
        EXPECT_STREQ(layer.GetDefinitionText(), c.text) << c.name;
    }
    // A long shared name comes back whole.
    SceneLayer layer;
    // The text comes to 3010 characters: 8 before the name, 3000 of name and 2 after it. A shorter
    // fixed buffer would cut it.
    const std::string longName(3000, 'x');
    layer.SetName(longName.c_str());
    EXPECT_EQ(std::string(layer.GetDefinitionText()), "Shared '" + longName + "' ");
}

TEST(SceneLayer, LightsGoIntoTheLightScope)
{
    SceneLayer layer;
    HuxPtr<IXSerializable> light = MakeLight();
    ASSERT_TRUE(light);
    // The result is not the number of lights: it is 2 when the scope lists one. It agrees with the
    // light's reference count, the test's own plus one for each listing, which is why clearing the
    // list brings the count back to 1.
    EXPECT_EQ(layer.AddLight(light), 2u);
    EXPECT_EQ(layer.AddLight(light), 3u) << "the same light twice is listed twice";
    XLightScope* scope = static_cast<XLightScope*>(XContainer::FromSerializable(layer.GetGroup()->m_core.Get()));
    ASSERT_EQ(scope->m_lights.GetCount(), 2u);
    layer.ClearLights();
    EXPECT_EQ(scope->m_lights.GetCount(), 0u);
    EXPECT_EQ(References(light), 1u);
    layer.ClearLights();
    EXPECT_EQ(layer.AddLight(nullptr), 0u);
}

TEST(SceneLayer, FunctionCallsKeepNameArgumentAndAnActiveBinding)
{
    SceneLayer layer;
    const SceneFunction function = [](SceneFunctionBinding*, const XString&, uint32_t* state) -> HRESULT {
        *state |= 2;
        return S_OK;
    };
    // The argument comes before the name here, the reverse of the order in which a script writes
    // them.
    layer.AddFunctionCall(function, "", "ClearZ");
    layer.AddFunctionCall(function, "x", "EnableAlphaWrite");
    ASSERT_EQ(layer.GetFunctionCallCount(), 2u);
    EXPECT_STREQ(layer.GetFunctionCallName(1), "EnableAlphaWrite");
    EXPECT_STREQ(layer.GetFunctionCallArgument(1), "x");
    SceneFunctionBinding* binding = layer.GetFunctionCallBinding(1);
    EXPECT_EQ(binding->Function, function);
    EXPECT_STREQ(binding->Argument, "x");
    EXPECT_EQ(binding->Active, 1);
    EXPECT_FALSE(binding->Object);
    uint32_t state = 0;
    binding->Function(binding, binding->Argument, &state);
    EXPECT_EQ(state, 2u);
    EXPECT_STREQ(layer.GetFunctionCallArgument(0), "");
}
} // namespace
