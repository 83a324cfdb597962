// Shader instances and programmable shapes: AddShaderAttribute's kind rule, the changed flag
// and render-state cache of the instance's setters, and the slot resets of a shape (through a
// paged font's pages too) and of every live shape or instance of a class.
#include <gtest/gtest.h>

#include <cstring>

#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformLightData.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

// Views the array's storage as object pointers and indexes it with no bounds check, so the tests
// assert the count before relying on a position. The pointer is borrowed: no reference is taken
// for the caller.
IXSerializable* At(const HuxArrayRef<HuxContainerArray>& array, uint32_t i)
{
    return array.GetElementsAs<IXSerializable*>()[i];
}

// The return value tells the two outcomes apart: false for an append, true for a replacement. Both
// must drop the render-state cache to 0 and raise the changed flag.
TEST(XSPsShaderInstance, AddShaderAttributeReplacesTheFirstOfItsKindOrAppends)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    // Any nonzero cache value would do; it makes the reset to 0 visible. The flag has to be
    // cleared by hand because a new instance starts out changed.
    shader->m_renderStateCache = 7;
    XSClearChanged(shader);
    EXPECT_FALSE(shader->AddShaderAttribute(Make<XCullFace>())); // empty: appended
    EXPECT_TRUE(XSIsChanged(shader));
    EXPECT_EQ(shader->m_renderStateCache, 0u);
    EXPECT_FALSE(shader->AddShaderAttribute(Make<XDepthTest>()));

    HuxPtr<XDepthTest> depth = Make<XDepthTest>();
    // The first add already zeroed the cache and raised the flag, so both are set up again.
    // Otherwise the checks after the replacement would pass on leftovers.
    shader->m_renderStateCache = 7;
    XSClearChanged(shader);
    // The array is [cull, depth] here. The new depth test takes index 1 and the count stays 2, so
    // the order of the other attributes is undisturbed.
    EXPECT_TRUE(shader->AddShaderAttribute(depth)); // in place of the old depth test
    ASSERT_EQ(shader->m_shaderAttributes.GetCount(), 2u);
    EXPECT_EQ(At(shader->m_shaderAttributes, 1), static_cast<IXSerializable*>(depth.Get()));
    EXPECT_TRUE(XSIsChanged(shader));
    EXPECT_EQ(shader->m_renderStateCache, 0u);

    // A blend mode matches neither the cull face nor the depth test, so it goes to the end as
    // index 2.
    EXPECT_FALSE(shader->AddShaderAttribute(Make<XBlendModeGL>()));
    ASSERT_EQ(shader->m_shaderAttributes.GetCount(), 3u);

    // With two of the class present only the first is replaced.
    HuxPtr<XCullFace> laterCull = Make<XCullFace>();
    // Written straight into the array: AddShaderAttribute would have replaced the cull face at
    // index 0 instead of adding a second one. The array is now [cull, depth, blend, cull].
    Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, laterCull);
    HuxPtr<XCullFace> replacement = Make<XCullFace>();
    EXPECT_TRUE(shader->AddShaderAttribute(replacement));
    EXPECT_EQ(At(shader->m_shaderAttributes, 0), static_cast<IXSerializable*>(replacement.Get()));
    EXPECT_EQ(At(shader->m_shaderAttributes, 3), static_cast<IXSerializable*>(laterCull.Get()));

    // A plain attribute is the kind of every attribute: it replaces the first of any class.
    HuxPtr<XAttribute> plain = Make<XAttribute>();
    ASSERT_NE(plain, nullptr);
    // Index 0 holds a cull face, yet it gives way to the plain attribute. The match therefore asks
    // whether the stored object is of the new one's class, base classes counted, not whether both
    // classes are equal.
    EXPECT_TRUE(shader->AddShaderAttribute(plain));
    EXPECT_EQ(At(shader->m_shaderAttributes, 0), static_cast<IXSerializable*>(plain.Get()));
    EXPECT_EQ(shader->m_shaderAttributes.GetCount(), 4u);
}

TEST(XSPsShaderInstance, NewInstancesAndPrototypesHoldTheirInitialValues)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    EXPECT_EQ(shader->m_version, 0.99f);
    EXPECT_TRUE(XSIsChanged(shader));
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    EXPECT_EQ(prototype->m_constantBufferCount, 255);
    EXPECT_TRUE(prototype->m_allowConstantBuffers);

    // The prototype setter is held to the same rule as the attribute setter, so the cache and the
    // flag are first put into the state that the setter must undo.
    shader->m_renderStateCache = 3;
    XSClearChanged(shader);
    shader->SetPrototype(prototype.Get());
    EXPECT_EQ(shader->GetPrototypeObject(), prototype.Get());
    EXPECT_TRUE(XSIsChanged(shader));
    EXPECT_EQ(shader->m_renderStateCache, 0u);

    // Zero is what a new instance already has noted, so reporting it again is no change.
    EXPECT_FALSE(shader->NoteVertexLayout(0));
    shader->m_renderStateCache = 3;
    // A layout differing from the noted one returns true and drops the cache. Repeating 0x40
    // returns false and must leave the cache at 3, or the cached state would be rebuilt for
    // nothing.
    EXPECT_TRUE(shader->NoteVertexLayout(0x40));
    EXPECT_EQ(shader->m_renderStateCache, 0u);
    shader->m_renderStateCache = 3;
    EXPECT_FALSE(shader->NoteVertexLayout(0x40));
    EXPECT_EQ(shader->m_renderStateCache, 3u);
}

// Builds a uniform instance that looks as if its parameter had been found: the handle is 5, so a
// reset to 0 can be seen. The contents may be null.
HuxPtr<XUniformInstance> LookedUp(XUniform* contents)
{
    HuxPtr<XUniformInstance> instance = Make<XUniformInstance>();
    instance->SetContents(contents);
    instance->m_parameterHandle = 5;
    return instance;
}

// The shape's shader is a font here, not an instance, so the reset has to go from shape to font,
// from font to each page and from there to the page's uniforms.
TEST(XSPsShape, ResetParameterHandlesReachesEveryPageOfAPagedFont)
{
    HuxPtr<XPsMultiTexFont> font = Make<XPsMultiTexFont>();
    HuxPtr<XUniformLightData> light = Make<XUniformLightData>();
    // Two handles are put in so that an emptied array differs from one that was never filled.
    FillArray<uint32_t>(light, "uLightDataHandles", {1, 2});
    std::vector<HuxPtr<XUniformInstance>> pageUniforms;
    for (int i = 0; i < 2; ++i)
    {
        HuxPtr<XPsMultiTexFontPage> page = Make<XPsMultiTexFontPage>();
        // The cast gives both arms of the conditional one type, since pointers to two sibling
        // classes do not convert to each other. The temporary float uniform lives until the full
        // expression ends, so LookedUp receives a live object.
        pageUniforms.push_back(
            LookedUp(i == 0 ? static_cast<XUniform*>(light.Get()) : Make<XUniformFloat>().Get()));
        Append(page.Get(), &XPsMultiTexFontPage::m_uniforms, pageUniforms.back());
        Append(font.Get(), &XPsMultiTexFont::m_fontPages, page);
    }
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_shader = static_cast<IXSerializable*>(font.Get());
    // Covers the null case: a reset that went on to the contents without a check would crash here.
    HuxPtr<XUniformInstance> own = LookedUp(nullptr); // without contents: only its handle
    Append(shape.Get(), &XPsShape::m_uniforms, own);
    // Both flags are raised by hand, which gives the reset something to clear.
    shape->m_geometryParameterHandlesValid = true;
    shape->m_textureParameterHandlesValid = true;

    shape->ResetParameterHandles();
    EXPECT_FALSE(shape->m_geometryParameterHandlesValid);
    EXPECT_FALSE(shape->m_textureParameterHandlesValid);
    for (const HuxPtr<XUniformInstance>& uniform : pageUniforms)
        EXPECT_EQ(uniform->m_parameterHandle, 0u);
    EXPECT_EQ(light->m_lightDataHandles.GetCount(), 0u);
    EXPECT_EQ(own->m_parameterHandle, 0u);
}

// Puts the same kind of light data under two owners. The instance's uniform loses its handle and
// its light handles; the shape's own uniform loses the handle but keeps the one light handle it
// had.
TEST(XSPsShape, ShapeUniformsResetOnlyTheirHandle)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    HuxPtr<XUniformLightData> instanceLight = Make<XUniformLightData>();
    FillArray<uint32_t>(instanceLight, "uLightDataHandles", {1});
    HuxPtr<XUniformInstance> instanceUniform = LookedUp(instanceLight);
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, instanceUniform);

    HuxPtr<XUniformLightData> shapeLight = Make<XUniformLightData>();
    FillArray<uint32_t>(shapeLight, "uLightDataHandles", {1});
    HuxPtr<XUniformInstance> shapeUniform = LookedUp(shapeLight);
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_shader = static_cast<IXSerializable*>(shader.Get());
    Append(shape.Get(), &XPsShape::m_uniforms, shapeUniform);

    shape->ResetParameterHandles();
    EXPECT_EQ(instanceUniform->m_parameterHandle, 0u);
    EXPECT_EQ(instanceLight->m_lightDataHandles.GetCount(), 0u);
    EXPECT_EQ(shapeUniform->m_parameterHandle, 0u);
    EXPECT_EQ(shapeLight->m_lightDataHandles.GetCount(), 1u);
}

// The class passed in selects the objects: a walk for XPsShape leaves the flag of the skin shape
// standing until a walk names XPsSkinShape.
TEST(XSPsShape, LiveResetsWalkOnlyTheNamedClass)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    HuxPtr<XPsSkinShape> skin = Make<XPsSkinShape>();
    shape->m_geometryParameterHandlesValid = true;
    skin->m_geometryParameterHandlesValid = true;
    // At least one rather than exactly one, because the walk covers live objects and the count may
    // include shapes that this test did not make.
    EXPECT_GE(XPsShape::ResetLiveParameterHandles(XPsShape::GetStaticClass()), 1u);
    EXPECT_FALSE(shape->m_geometryParameterHandlesValid);
    EXPECT_TRUE(skin->m_geometryParameterHandlesValid);
    EXPECT_GE(XPsShape::ResetLiveParameterHandles(XPsSkinShape::GetStaticClass()), 1u);
    EXPECT_FALSE(skin->m_geometryParameterHandlesValid);
    // A class that is no shape matches nothing, so the count is exactly 0.
    EXPECT_EQ(XPsShape::ResetLiveParameterHandles(XPsShaderInstance::GetStaticClass()), 0u);

    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    HuxPtr<XUniformInstance> uniform = LookedUp(Make<XUniformFloat>());
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, uniform);
    EXPECT_GE(XPsShaderInstance::ResetLiveUniformHandles(XPsShaderInstance::GetStaticClass()), 1u);
    EXPECT_EQ(uniform->m_parameterHandle, 0u);
}
} // namespace

namespace
{
// Slot lookup handed to ResolveTextureSlots. The context is an int that counts the calls; a
// negative result means the name has no slot.
int32_t SlotOfDiffuse(void* calls, const char* name)
{
    ++*static_cast<int*>(calls);
    return std::strcmp(name, "diffuseMap") == 0 ? 0 : -1;
}

// The unknown name comes first on purpose. Handles stored by texture position give [kNoSlot, 0],
// whereas a list that skipped misses would hold a single entry.
TEST(XSPsShape, TextureSlotsFollowTheInstanceTexturesInOrder)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    for (const char* name : {"normalMap", "diffuseMap"})
    {
        HuxPtr<XPsTextureReference> texture = Make<XPsTextureReference>();
        texture->m_psParameterName = name;
        Append(shader.Get(), &XPsShaderInstance::m_textures, texture);
    }
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_shader = static_cast<IXSerializable*>(shader.Get());
    int calls = 0;
    // A texture without a slot is no failure: the call still returns S_OK and the -1 is stored as
    // kNoSlot.
    ASSERT_EQ(shape->ResolveTextureSlots(&SlotOfDiffuse, &calls), S_OK);
    ASSERT_EQ(shape->m_textureParameterHandles.GetCount(), 2u);
    EXPECT_EQ(shape->m_textureParameterHandles.GetElementsAs<uint32_t>()[0], XPsShape::kNoSlot);
    EXPECT_EQ(shape->m_textureParameterHandles.GetElementsAs<uint32_t>()[1], 0u);
    EXPECT_TRUE(shape->m_textureParameterHandlesValid);
    // The first call made one lookup for each of the two textures and raised the valid flag. This
    // one finds the flag up and asks nothing, so the counter stays at 2.
    ASSERT_EQ(shape->ResolveTextureSlots(&SlotOfDiffuse, &calls), S_OK);
    EXPECT_EQ(calls, 2);
}
} // namespace
