// The six render states a sprite-drawing descriptor kind shares: their stored numbers (the
// renderer and older bundles read them as numbers), the shared mark, one set per kind built by
// its first user and dropped by its last, and the states a set of option bits puts on a shader.
#include <gtest/gtest.h>

#include "XBase/HuxPtr.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "Xrm/descriptors/XSharedRenderStates.h"

namespace
{
// Follows an XSharedRenderStates object through its life and then through its use on a shader.
// Acquire and Release count its users, and the states exist only while that count is above zero;
// each getter picks one of a pair by a bool. ApplyFlags turns option bits into one state from each
// pair and returns the bits. The shader test compares pointers, since the shader must carry the
// shared objects themselves and not equal copies.
constexpr uint32_t kSharedMark = 0x03000000u;

// Returns the first attribute of class T, or null when the shader has none. The pointer is
// borrowed: the caller gets no reference to release.
template <class T> T* AttributeOf(XPsShaderInstance* shader)
{
    for (uint32_t i = 0; i < shader->m_shaderAttributes.GetCount(); ++i)
        if (T* found = XSCast<T>(shader->m_shaderAttributes.GetElementsAs<IXSerializable*>()[i]))
            return found;
    return nullptr;
}

TEST(XSharedRenderStates, TheSixStatesCarryTheirNumbersAndTheSharedMark)
{
    XSharedRenderStates states;
    EXPECT_EQ(states.GetDepthTest(true), nullptr) << "nothing before the first user";
    states.Acquire();
    // A second user, so that the first Release below must leave the states standing.
    states.Acquire();

    ASSERT_NE(states.GetDepthTest(true), nullptr);
    EXPECT_EQ(states.GetDepthTest(true)->GetCompareFunction(), 3u) << "less or equal";
    EXPECT_TRUE(states.GetDepthTest(true)->GetEnable());
    EXPECT_EQ(states.GetDepthTest(false)->GetCompareFunction(), 7u) << "always";
    EXPECT_TRUE(states.GetDepthTest(false)->GetEnable()) << "an enabled test that always passes";
    EXPECT_EQ(states.GetBlend(false)->GetSourceFactor(), 6u) << "source alpha";
    EXPECT_EQ(states.GetBlend(false)->GetDestFactor(), 7u) << "one minus source alpha";
    EXPECT_EQ(states.GetBlend(true)->GetSourceFactor(), 6u);
    EXPECT_EQ(states.GetBlend(true)->GetDestFactor(), 1u) << "one";
    EXPECT_FALSE(states.GetDepthWrite(false)->GetEnable());
    EXPECT_TRUE(states.GetDepthWrite(true)->GetEnable());
    for (bool on : {false, true})
    {
        // The mark is two bits, 24 and 25; comparing with the whole mask fails when only one of
        // them is set.
        EXPECT_EQ(states.GetDepthTest(on)->GetFlags() & kSharedMark, kSharedMark) << on;
        EXPECT_EQ(states.GetBlend(on)->GetFlags() & kSharedMark, kSharedMark) << on;
        EXPECT_EQ(states.GetDepthWrite(on)->GetFlags() & kSharedMark, kSharedMark) << on;
    }

    states.Release();
    EXPECT_NE(states.GetBlend(true), nullptr) << "one user is left";
    states.Release();
    EXPECT_EQ(states.GetBlend(true), nullptr);
    EXPECT_EQ(states.GetUserCount(), 0u);
    // The count stops at zero; an unsigned count that went below it would wrap and look like a
    // great many users.
    states.Release();
    EXPECT_EQ(states.GetUserCount(), 0u) << "a release too many changes nothing";
}

TEST(XSharedRenderStates, OptionBitsPutOneStateOfEachKindOnTheShader)
{
    XSharedRenderStates states;
    states.Acquire();
    HuxPtr<XPsShaderInstance> shader;
    shader.Attach(XSNew<XPsShaderInstance>());
    // Depth write and additive blending; bit 5 and bit 8 are no render option and stay.
    EXPECT_EQ(states.ApplyFlags(shader, 0x0131), 0x0131u);
    // 0x0131 sets bits 0, 4, 5 and 8. Bit 1, the depth test, is clear, and that still puts a state
    // on the shader: the one that always passes.
    EXPECT_EQ(AttributeOf<XDepthTest>(shader), states.GetDepthTest(false));
    EXPECT_EQ(AttributeOf<XZBufferWriteEnable>(shader), states.GetDepthWrite(true));
    EXPECT_EQ(AttributeOf<XBlendModeGL>(shader), states.GetBlend(true));
    // Only the depth test is asked for now, so the write and blend states must change back to
    // their false versions instead of staying from the call before.
    EXPECT_EQ(states.ApplyFlags(shader, 0x0002), 0x0002u);
    EXPECT_EQ(shader->m_shaderAttributes.GetCount(), 3u) << "each state replaces the one of its kind";
    EXPECT_EQ(AttributeOf<XDepthTest>(shader), states.GetDepthTest(true));
    EXPECT_EQ(AttributeOf<XZBufferWriteEnable>(shader), states.GetDepthWrite(false));
    EXPECT_EQ(AttributeOf<XBlendModeGL>(shader), states.GetBlend(false));
    EXPECT_EQ(states.ApplyFlags(nullptr, 0x0013), 0x0013u) << "no shader, the bits as asked";
    shader.Reset();
    states.Release();
}
} // namespace
