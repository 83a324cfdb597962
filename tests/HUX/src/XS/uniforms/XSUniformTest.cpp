// Uniforms: initial values and value setters, the lookup order of shader instances, the
// parameter-handle states of uniform instances and what each kind writes into a uniform buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XS/images/XImage.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/textures/XTextureMap.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/uniforms/XUniformDRMarker.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformGameTime.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformLightData.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/uniforms/XUniformShadowMatrix.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "XS/uniforms/XUniformTime.h"
#include "XS/uniforms/XUniformValues.h"
#include "XS/uniforms/XUniformVector2f.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/uniforms/XUniformViewMatrix.h"
#include "XS/uniforms/XUniformWorldSpaceDims.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

// Builds uniforms, wraps them in instances or places them in constant buffers, and follows them
// from naming and look-up to the bytes written into a buffer. Setters raise the changed flag,
// which decides whether a texture size looks its map up again, so the tests clear that flag just
// before the step they observe. An instance caches the result of its slot look-up in a handle
// until ResetHandles. Look-ups go through plain callbacks with a context pointer, and g_lookups,
// the only mutable state outside the tests, counts the calls of one of them.
HuxPtr<XUniformInstance> InstanceOf(XUniform* uniform)
{
    HuxPtr<XUniformInstance> instance = Make<XUniformInstance>();
    instance->SetContents(uniform);
    return instance;
}

// Sets the name that FindUniform and ResolveSlot match on; a uniform straight from Make is not
// given one here.
template <class T> HuxPtr<T> Named(const char* name)
{
    HuxPtr<T> uniform = Make<T>();
    uniform->m_name = name;
    return uniform;
}

TEST(XSUniform, NewValuesAndSettersMarkTheUniformChanged)
{
    HuxPtr<XUniformMatrix4f> matrix = Make<XUniformMatrix4f>();
    EXPECT_EQ(std::memcmp(&matrix->m_value, &kXSIdentityMatrix4f, sizeof(XMatrix4f)), 0);
    HuxPtr<XUniformVector4f> vector = Make<XUniformVector4f>();
    EXPECT_EQ(vector->m_value.x, 0.0f);
    EXPECT_EQ(vector->m_value.w, 0.0f);
    // Index and offset both start unbound, a state in which XUniformWriteValue writes nothing and
    // returns S_FALSE.
    EXPECT_EQ(matrix->m_bufferIndex, XUniform::kUnbound);
    EXPECT_EQ(matrix->m_byteOffset, XUniform::kUnbound);
    // The temporary lives until the end of the whole expression, so its flags can still be read
    // here. The marker differs from an ordinary uniform in that this entry starts at 1.
    EXPECT_EQ(Make<XUniformDRMarker>()->m_rendererFlags[1], 1);
    EXPECT_EQ(Make<XUniformFloat>()->m_rendererFlags[1], 0);

    // Without clearing, a flag raised earlier would satisfy the check below even if SetValue did
    // nothing to it.
    XSClearChanged(vector);
    vector->SetValue({1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_TRUE(XSIsChanged(vector));
    EXPECT_EQ(vector->m_value.z, 3.0f);

    // Through the field descriptor too: the record carries the setter.
    HuxPtr<XUniformFloat> scalar = Make<XUniformFloat>();
    XSClearChanged(scalar);
    // The text is parsed into the field of the given container; 2.5 is exact in float, so the
    // value can be compared with plain equality.
    ASSERT_EQ(static_cast<XSFDescriptor*>(FindField(scalar->GetClass(), "Value"))->FromString("2.5", scalar),
              S_OK);
    EXPECT_EQ(scalar->m_value, 2.5f);
    EXPECT_TRUE(XSIsChanged(scalar));

    // These two kinds are changed through a name instead of a value, and a new name has to raise
    // the flag just the same.
    HuxPtr<XUniformProxy> proxy = Make<XUniformProxy>();
    XSClearChanged(proxy);
    proxy->SetProxyName("Shadow");
    EXPECT_TRUE(XSIsChanged(proxy));
    HuxPtr<XUniformTextureSize> size = Make<XUniformTextureSize>();
    XSClearChanged(size);
    size->SetRenderCanvasBufferName("Colour");
    EXPECT_TRUE(XSIsChanged(size));
}

// The render context of the texture-size tests: one canvas buffer, "Colour".
XTextureMap* FindCanvas(void* context, const char* name)
{
    // The context is the canvas map itself, so the callback needs no global. The comparison
    // respects case, and the name must not be null.
    return std::strcmp(name, "Colour") == 0 ? static_cast<XTextureMap*>(context) : nullptr;
}

// The local image pointer ends on return, so the map's reference is what keeps the image for the
// caller.
HuxPtr<XTextureMap> MapOfSize(uint16_t width, uint16_t height)
{
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    HuxPtr<XImage> image = Make<XImage>();
    image->m_width = width;
    image->m_height = height;
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    return map;
}

TEST(XSUniform, ATextureSizeTakesItsMapsImageSizeAndKeepsItsMapWhenTheNameIsUnknown)
{
    HuxPtr<XTextureMap> canvas = MapOfSize(512, 256);
    HuxPtr<XTextureMap> previous = MapOfSize(64, 32);
    struct Case
    {
        const char* what;
        const char* bufferName;
        // The map that the uniform already holds before Resolve runs.
        XTextureMap* held;
        HRESULT result;
        // The map that it must hold afterwards, even when Resolve fails.
        XTextureMap* kept;
        float width, height;
    };
    // The rows hold raw pointers, which stay valid because canvas and previous outlive the loop.
    // In the second row the uniform holds the 64 x 32 map, but its name leads to the canvas, so
    // the value becomes 512 x 256. In the third the look-up fails: the old map is kept, yet its
    // size is not taken and the value stays 0 x 0. An empty name skips the look-up and uses the
    // held map.
    const Case cases[] = {
        {"found by name", "Colour", nullptr, S_OK, canvas.Get(), 512, 256},
        {"changed, found again", "Colour", previous.Get(), S_OK, canvas.Get(), 512, 256},
        {"name no longer known", "Gone", previous.Get(), E_FAIL, previous.Get(), 0, 0},
        {"unknown, nothing held", "Gone", nullptr, E_FAIL, nullptr, 0, 0},
        {"no name, a map held", "", previous.Get(), S_OK, previous.Get(), 64, 32},
        {"no name, nothing held", "", nullptr, E_FAIL, nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A new uniform for each row, so that neither a map nor a value carries over from the row
        // before.
        HuxPtr<XUniformTextureSize> size = Make<XUniformTextureSize>();
        size->SetRenderCanvasBufferName(c.bufferName); // changed: the next draw looks the name up
        size->m_textureMap = static_cast<IXSerializable*>(c.held);
        EXPECT_EQ(size->Resolve(&FindCanvas, canvas.Get()), c.result) << c.what;
        EXPECT_EQ(size->m_textureMap.Get(), static_cast<IXSerializable*>(c.kept)) << c.what;
        // Image sizes are 16-bit integers, which a float holds exactly.
        EXPECT_EQ(size->m_value.x, c.width) << c.what;
        EXPECT_EQ(size->m_value.y, c.height) << c.what;
        // Failed: the next draw retries; resolved: the new Value marks it changed.
        EXPECT_TRUE(XSIsChanged(size)) << c.what;
    }

    // Held and unchanged: no look-up, so a name the context lacks does not matter.
    HuxPtr<XUniformTextureSize> settled = Make<XUniformTextureSize>();
    settled->SetRenderCanvasBufferName("Gone");
    settled->m_textureMap = static_cast<IXSerializable*>(previous.Get());
    // This must come after SetRenderCanvasBufferName, which raises the flag. Left raised, the
    // unknown name would be looked up and Resolve would return E_FAIL, as in the table's third
    // row.
    XSClearChanged(settled);
    EXPECT_EQ(settled->Resolve(&FindCanvas, canvas.Get()), S_OK);
    // The size still comes from the held map, although no look-up took place.
    EXPECT_EQ(settled->m_value.x, 64.0f);
}

TEST(XSUniform, FindUniformSearchesConstantBuffersFirstWithCase)
{
    HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
    // Two different uniforms are called Tint, this one in an instance and one in the second
    // buffer, so the result shows which place was searched first.
    HuxPtr<XUniformFloat> inInstance = Named<XUniformFloat>("Tint");
    HuxPtr<XUniformFloat> onlyInInstance = Named<XUniformFloat>("Fade");
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, InstanceOf(nullptr)); // no contents: passed over
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, InstanceOf(inInstance));
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, InstanceOf(onlyInInstance));

    // The first buffer has only Glow, the second has Tint and Glow. A search for Tint must
    // therefore go on past the first buffer, while a search for Glow must stop there.
    HuxPtr<XConstantBuffer> first = Make<XConstantBuffer>();
    HuxPtr<XConstantBuffer> second = Make<XConstantBuffer>();
    HuxPtr<XUniformFloat> inFirst = Named<XUniformFloat>("Glow");
    HuxPtr<XUniformFloat> inSecond = Named<XUniformFloat>("Tint");
    HuxPtr<XUniformFloat> alsoInSecond = Named<XUniformFloat>("Glow");
    Append(first.Get(), &XConstantBuffer::m_uniforms, inFirst);
    Append(second.Get(), &XConstantBuffer::m_uniforms, inSecond);
    Append(second.Get(), &XConstantBuffer::m_uniforms, alsoInSecond);
    // The buffers are appended after the instances, so the preference for them comes from
    // FindUniform and not from the order of these calls.
    Append(shader.Get(), &XPsShaderInstance::m_constantBuffers, first);
    Append(shader.Get(), &XPsShaderInstance::m_constantBuffers, second);

    struct Case
    {
        const char* name;
        XUniform* expected;
    };
    const Case cases[] = {
        {"Tint", inSecond},       // a constant buffer's uniform wins over an instance's
        {"Glow", inFirst},        // buffers in order
        {"Fade", onlyInInstance}, // the Contents, not the instance
        {"tint", nullptr},        // with case
        {"Absent", nullptr},
    };
    // Pointers are compared because uniforms of the same name can only be told apart by identity.
    for (const Case& c : cases)
        EXPECT_EQ(shader->FindUniform(c.name), c.expected) << c.name;
}

// Lives outside the callback because the context pointer is already taken by the known name. A
// test that uses it must set it to 0 first.
int32_t g_lookups = 0;
// Stands in for a shader's parameter table: slot 6 for the one known name, -1 for everything else.
int32_t SlotByName(void* context, const char* name)
{
    ++g_lookups;
    const char* known = static_cast<const char*>(context);
    return std::strcmp(name, known) == 0 ? 6 : -1;
}

TEST(XSUniformInstance, HandlesAreZeroAbsentOrSlotPlusOne)
{
    // The handle is the slot plus one because 0 already means not looked up; slot 0 has to give 1
    // to be told apart from it.
    EXPECT_EQ(XUniformInstance::HandleForSlot(0), 1u);
    EXPECT_EQ(XUniformInstance::HandleForSlot(6), 7u);
    // Plain addition would turn -1 into 0 and cause a new look-up each time, so an absent
    // parameter has a value of its own.
    EXPECT_EQ(XUniformInstance::HandleForSlot(-1), XUniformInstance::kHandle_Absent);

    // A writable array, because the context is a void pointer and a pointer to const characters
    // would not convert to it.
    char known[] = "Tint";
    HuxPtr<XUniformInstance> found = InstanceOf(Named<XUniformFloat>("Tint"));
    HuxPtr<XUniformInstance> missing = InstanceOf(Named<XUniformFloat>("Other"));
    EXPECT_EQ(found->m_parameterHandle, XUniformInstance::kHandle_NotLookedUp);
    // GetSlot gives -1 before any look-up too, so only the handle tells an unknown slot from an
    // absent one.
    EXPECT_EQ(found->GetSlot(), -1);

    g_lookups = 0;
    EXPECT_EQ(found->ResolveSlot(&SlotByName, known), 6);
    EXPECT_EQ(found->m_parameterHandle, 7u);
    EXPECT_EQ(missing->ResolveSlot(&SlotByName, known), -1);
    EXPECT_EQ(missing->m_parameterHandle, XUniformInstance::kHandle_Absent);
    // Looked up once, then kept, found or not.
    EXPECT_EQ(found->ResolveSlot(&SlotByName, known), 6);
    EXPECT_EQ(missing->ResolveSlot(&SlotByName, known), -1);
    // Four calls, two look-ups: the second call on each instance was answered from its handle.
    EXPECT_EQ(g_lookups, 2);

    // Forgets the slot, so the next ResolveSlot has to ask the callback again and brings the count
    // to 3.
    found->ResetHandles();
    EXPECT_EQ(found->m_parameterHandle, XUniformInstance::kHandle_NotLookedUp);
    EXPECT_EQ(found->ResolveSlot(&SlotByName, known), 6);
    EXPECT_EQ(g_lookups, 3);
}

TEST(XSUniformInstance, ResetEmptiesTheLightDataSlots)
{
    HuxPtr<XUniformLightData> light = Make<XUniformLightData>();
    FillArray<uint32_t>(light, "uLightDataHandles", {4, 5, 6});
    HuxPtr<XUniformInstance> instance = InstanceOf(light);
    instance->m_parameterHandle = 3;
    // The reset reaches through the instance to its contents: the uniform's own slot array is
    // emptied along with the handle.
    instance->ResetHandles();
    EXPECT_EQ(instance->m_parameterHandle, 0u);
    EXPECT_EQ(light->m_lightDataHandles.GetCount(), 0u);

    // A shared cache is left to its other holder.
    FillArray<uint32_t>(light, "uLightDataHandles", {4, 5});
    // A second reference makes the array shared. Emptying it in place would also empty it for this
    // holder; instead the uniform ends with no slots while the two entries here remain.
    HuxArrayRef<HuxArray> other = light->m_lightDataHandles;
    instance->ResetHandles();
    EXPECT_EQ(light->m_lightDataHandles.GetCount(), 0u);
    EXPECT_EQ(other.GetCount(), 2u);
}

TEST(XSUniformInstance, RuntimeHandlesAreNotArchived)
{
    HuxPtr<XUniformInstance> instance = InstanceOf(Named<XUniformFloat>("Tint"));
    // Non-zero, so that the 0 read back shows the handle was not stored. The change control set
    // next is stored and must survive.
    instance->m_parameterHandle = 9;
    instance->m_changeControl = kUniformChangeControl_Frame;
    HuxPtr<XUniformInstance> read = RoundTrip<XUniformInstance>(instance);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_parameterHandle, 0u);
    EXPECT_EQ(read->m_changeControl, uint32_t(kUniformChangeControl_Frame));
    ASSERT_NE(read->GetContents(), nullptr);
    EXPECT_STREQ(read->GetContents()->m_name, "Tint");
}

TEST(XSUniformValues, EachKindWritesItsSize)
{
    XUniformDrawValues draw;
    // The matrix array has no size of its own and takes the byte count given for the draw, hence
    // 96 in the table.
    const uint8_t bones[96] = {1, 2, 3};
    draw.boneTransforms = bones;
    draw.boneTransformBytes = sizeof(bones);
    struct Case
    {
        // An owning pointer is needed: the rows are filled from temporaries that are gone once the
        // table is built.
        HuxPtr<XUniform> uniform;
        uint32_t size;
    };
    const Case cases[] = {
        {Make<XUniformFloat>().Get(), 4},           {Make<XUniformTime>().Get(), 4},
        {Make<XUniformGameTime>().Get(), 4},        {Make<XUniformVector2f>().Get(), 8},
        {Make<XUniformTextureSize>().Get(), 8},     {Make<XUniformVector4f>().Get(), 16},
        {Make<XUniformWorldSpaceDims>().Get(), 16}, {Make<XUniformMatrix4f>().Get(), 64},
        {Make<XUniformShadowMatrix>().Get(), 64},   {Make<XUniformWorldViewMatrix>().Get(), 64},
        {Make<XUniformViewMatrix>().Get(), 64},     {Make<XUniformMatrixArray>().Get(), 96},
        {Make<XUniformDRMarker>().Get(), 0},        {Make<XUniformLightData>().Get(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XUniformValueSize(c.uniform, draw), c.size) << c.uniform->GetClass()->GetDescriptor()->name;
}

TEST(XSUniformValues, WritesAtTheOffsetOnlyWhenBoundAndInside)
{
    HuxPtr<XUniformVector2f> uniform = Make<XUniformVector2f>();
    uniform->SetValue({1.5f, -2.0f});
    // The fill byte marks untouched memory, so a write outside the value's own 8 bytes would show
    // next to it.
    std::vector<uint8_t> buffer(32, 0xAA);
    XUniformDrawValues draw;

    EXPECT_EQ(XUniformWriteValue(uniform, draw, buffer.data(), 32), S_FALSE); // not bound
    uniform->m_bufferIndex = 1;
    // The value needs 8 bytes, and 28 + 8 = 36 runs past the 32 available.
    uniform->m_byteOffset = 28;
    EXPECT_EQ(XUniformWriteValue(uniform, draw, buffer.data(), 32), E_INVALIDARG); // past the end
    // The range is checked before anything is copied; even the part that would fit is not written.
    EXPECT_EQ(buffer[28], 0xAA);
    // 24 + 8 = 32 ends exactly at the buffer's end, which is still allowed.
    uniform->m_byteOffset = 24;
    ASSERT_EQ(XUniformWriteValue(uniform, draw, buffer.data(), 32), S_OK);
    float written[2];
    // Copying the bytes out avoids reading the byte buffer through a float pointer.
    std::memcpy(written, buffer.data() + 24, sizeof(written));
    EXPECT_EQ(written[0], 1.5f);
    EXPECT_EQ(written[1], -2.0f);
    EXPECT_EQ(buffer[23], 0xAA);

    HuxPtr<XUniformTime> time = Make<XUniformTime>();
    // Index 0 and offset 0 form a valid binding; only kUnbound means that there is none.
    time->m_bufferIndex = 0;
    time->m_byteOffset = 0;
    // The time uniform is written from the draw's values, not from a value set on the uniform.
    draw.time = 7.25f;
    ASSERT_EQ(XUniformWriteValue(time, draw, buffer.data(), 32), S_OK);
    float t;
    std::memcpy(&t, buffer.data(), sizeof(t));
    EXPECT_EQ(t, 7.25f);
}
} // namespace
