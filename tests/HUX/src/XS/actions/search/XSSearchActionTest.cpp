// The search action: names and "|" paths over one scene with nodes, shapes, a skin and both
// kinds of shader, as a table of searches with what each finds and the path it reports; the
// trailing colour channel of constant-buffer uniforms; and class searches that collect.
#include <gtest/gtest.h>

#include <string>

#include "XBase/Huxmo.h"
#include "XS/actions/search/XSearchAction.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XShape.h"
#include "XS/nodes/XSkeletonRoot.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/skinning/XSkin.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

HuxPtr<IXSearchAction> NewSearch()
{
    HuxPtr<IXSearchAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XSearchAction, &IID_IXSearchAction,
                                                     action.ReceiveVoid()),
              S_OK);
    return action;
}

template <class T> HuxPtr<T> Named(const char* name)
{
    HuxPtr<T> object = Make<T>();
    object->m_name = name;
    return object;
}

HuxPtr<XGroup> NamedGroup(const char* name, std::initializer_list<XContainer*> children)
{
    HuxPtr<XGroup> group = Group(nullptr, children);
    group->m_name = name;
    return group;
}

HuxPtr<XShape> ShapeWith(const char* name, XContainer* shader)
{
    HuxPtr<XShape> shape = Named<XShape>(name);
    shape->m_shader = Ref(shader);
    return shape;
}

HuxPtr<XSlShaderInstance> SlShader(const char* name, const char* attributeName, XContainer* data)
{
    HuxPtr<XSlShaderInstance> shader = Named<XSlShaderInstance>(name);
    HuxPtr<XNamedAttribute> attribute = Named<XNamedAttribute>(attributeName);
    attribute->m_data = Ref(data);
    Append(shader.Get(), &XSlShaderInstance::m_attributes, attribute);
    return shader;
}

// root
//   decoy { shape "third" }
//   first { x {}, second { shape "third" } }
//   shape "lit": shader "material" { uniform "Gloss"; constant buffer { "Colour" } }
//   shape "sl1": shader "slshader" { attribute "Other" }
//   shape "sl2": shader "slshader" { attribute "Param" }
//   skin "skin": skeleton "bones" { "hip" }, children { "skinchild" }
struct Scene
{
    HuxPtr<XShape> decoyThird = Named<XShape>("third");
    HuxPtr<XShape> target = Named<XShape>("third");
    HuxPtr<XGroup> second = NamedGroup("second", {target});
    HuxPtr<XGroup> first = NamedGroup("first", {NamedGroup("x", {}), second});
    HuxPtr<XUniformFloat> gloss = Named<XUniformFloat>("Gloss");
    HuxPtr<XUniformVector4f> colour = Named<XUniformVector4f>("Colour");
    HuxPtr<XPsShaderInstance> material = Named<XPsShaderInstance>("material");
    HuxPtr<XGroup> otherData = NamedGroup("otherdata", {});
    HuxPtr<XGroup> paramData = NamedGroup("paramdata", {});
    HuxPtr<XGroup> hip = NamedGroup("hip", {});
    HuxPtr<XSkin> skin = Named<XSkin>("skin");
    HuxPtr<XGroup> root;

    Scene()
    {
        HuxPtr<XUniformInstance> instance = Make<XUniformInstance>();
        instance->m_contents = Ref(gloss);
        Append(material.Get(), &XPsShaderInstance::m_uniforms, instance);
        HuxPtr<XConstantBuffer> buffer = Make<XConstantBuffer>();
        Append(buffer.Get(), &XConstantBuffer::m_uniforms, colour);
        Append(material.Get(), &XPsShaderInstance::m_constantBuffers, buffer);
        skin->m_skeleton = Ref(NamedGroup("bones", {hip}));
        AddChildren(skin, {NamedGroup("skinchild", {})});
        root = NamedGroup("root", {NamedGroup("decoy", {decoyThird}), first, ShapeWith("lit", material),
                                   ShapeWith("sl1", SlShader("slshader", "Other", otherData)),
                                   ShapeWith("sl2", SlShader("slshader", "Param", paramData)), skin});
    }
};

struct SearchCase
{
    const char* search;
    std::function<XContainer*(const Scene&)> expected; // null: not found
    const char* path;
};

TEST(XSSearchAction, NamesAndPathsFindTheirObjects)
{
    Scene scene;
    const SearchCase cases[] = {
        {"third", [](const Scene& s) { return s.decoyThird.Get(); }, "root|decoy|third"},
        {"first|second|third", [](const Scene& s) { return s.target.Get(); }, "root|first|second|third"},
        {"second|third", [](const Scene& s) { return s.target.Get(); }, "root|first|second|third"},
        // Any depth below the previous match.
        {"first|third", [](const Scene& s) { return s.target.Get(); }, "root|first|second|third"},
        {"decoy|second", nullptr, ""},
        {"Gloss", [](const Scene& s) { return s.gloss.Get(); }, "root|lit|material"},
        {"material|Gloss", [](const Scene& s) { return s.gloss.Get(); }, "root|lit|material"},
        // A shape that matches a path component does not look into its shader.
        {"lit|Gloss", nullptr, ""},
        // A colour uniform found by its channel's name, or by its own.
        {"ColourR", [](const Scene& s) { return s.colour.Get(); }, "root|lit|material"},
        {"ColourB", [](const Scene& s) { return s.colour.Get(); }, "root|lit|material"},
        {"Colour", [](const Scene& s) { return s.colour.Get(); }, "root|lit|material"},
        {"ColourA", nullptr, ""},
        // The first "slshader" lacks the rest; the next one is tried.
        {"slshader|Param", [](const Scene& s) { return s.paramData.Get(); }, "root|sl2|slshader|paramdata"},
        {"Other", [](const Scene& s) { return s.otherData.Get(); }, "root|sl1|slshader|otherdata"},
        {"hip", [](const Scene& s) { return s.hip.Get(); }, "root|skin|bones|hip"},
        {"skin|hip", [](const Scene& s) { return s.hip.Get(); }, "root|skin|bones|hip"},
        {"skin|skinchild",
         [](const Scene& s)
         { return XContainer::FromSerializable(s.skin->m_children.GetElementsAs<IXSerializable*>()[0]); },
         "root|skin|skinchild"},
        {"root", [](const Scene& s) { return s.root.Get(); }, "root"},
        {"missing", nullptr, ""},
        // Empty components match nothing.
        {"|third", nullptr, ""},
        {"first||third", nullptr, ""},
    };
    HuxPtr<IXSearchAction> search = NewSearch();
    for (const SearchCase& c : cases)
    {
        ASSERT_EQ(search->SetSearchName(c.search), S_OK);
        const HRESULT hr = search->Apply(scene.root);
        XString path;
        EXPECT_EQ(search->GetFoundPathString(path), S_OK);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(hr, E_FAIL) << c.search;
            EXPECT_EQ(search->GetFoundObject(), nullptr) << c.search;
            continue;
        }
        EXPECT_EQ(hr, S_OK) << c.search;
        EXPECT_EQ(search->GetFoundObject(), c.expected(scene)) << c.search;
        EXPECT_STREQ(path, c.path) << c.search;
        uint32_t count = 0;
        XContainer* const* objects = search->GetFoundPath(&count);
        ASSERT_GT(count, 0u) << c.search;
        EXPECT_EQ(objects[0], scene.root.Get()) << c.search;
    }
    EXPECT_EQ(search->Apply(nullptr), E_FAIL);
}

TEST(XSSearchAction, AClassSearchCollectsEveryObjectOfExactlyThatClassOnce)
{
    Scene scene;
    HuxPtr<IXSearchAction> search = NewSearch();
    ASSERT_EQ(search->SetSearchClass(XShape::GetStaticClass()), S_OK);
    ASSERT_EQ(search->Apply(scene.root), S_OK);
    // decoy's "third", first's "third", lit, sl1, sl2; in walk order.
    ASSERT_EQ(search->GetResultCount(), 5u);
    EXPECT_EQ(search->GetResult(0), scene.decoyThird.Get());
    EXPECT_EQ(search->GetResult(1), scene.target.Get());
    EXPECT_EQ(search->GetResult(5), nullptr);
    // The results add up over walks; an object met again is not listed twice.
    HuxPtr<XShape> extra = Make<XShape>();
    ASSERT_EQ(search->Apply(Group(nullptr, {extra, scene.target})), S_OK);
    EXPECT_EQ(search->GetResultCount(), 6u);

    // A group collected still has its children searched; a subclass does not match.
    ASSERT_EQ(search->SetSearchClass(XGroup::GetStaticClass()), S_OK);
    HuxPtr<XSkeletonRoot> skeleton = Make<XSkeletonRoot>();
    HuxPtr<XGroup> inner = Group(nullptr, {});
    ASSERT_EQ(search->Apply(Group(nullptr, {inner, skeleton})), S_OK);
    EXPECT_EQ(search->GetResultCount(), 2u);
    EXPECT_EQ(search->GetResult(1), inner.Get());

    // Shaders are collected from inside shapes.
    ASSERT_EQ(search->SetSearchClass(XSlShaderInstance::GetStaticClass()), S_OK);
    ASSERT_EQ(search->Apply(scene.root), S_OK);
    EXPECT_EQ(search->GetResultCount(), 2u);

    // Nothing of the class: still 0.
    ASSERT_EQ(search->SetSearchClass(XSkeletonRoot::GetStaticClass()), S_OK);
    EXPECT_EQ(search->Apply(scene.root), S_OK);
    EXPECT_EQ(search->GetResultCount(), 0u);
    EXPECT_EQ(search->GetResult(0), nullptr);
}

TEST(XSSearchAction, AFindStopsTheWalkWithItsOwnCodeWhichApplyTurnsIntoSuccess)
{
    HuxPtr<IXSearchAction> search = NewSearch();
    ASSERT_EQ(search->SetSearchName("here"), S_OK);
    XActionBase* base = static_cast<XSearchAction*>(search.Get());
    HuxPtr<XGroup> here = NamedGroup("here", {});
    EXPECT_EQ(XSearchNode(base, here), static_cast<HRESULT>(0x90000005u));
    EXPECT_EQ(XSearchInteriorNode(base, NamedGroup("elsewhere", {})), S_OK);
    // The code travels up as a failure and stops the walk before the later sibling.
    HuxPtr<XGroup> later = NamedGroup("here", {});
    EXPECT_EQ(search->Apply(NamedGroup("root", {here, later})), S_OK);
    EXPECT_EQ(search->GetFoundObject(), here.Get());
}
} // namespace
