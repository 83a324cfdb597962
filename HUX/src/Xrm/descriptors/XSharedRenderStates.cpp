/*
 * Builds, counts and hands out three pairs of render states, with index 0 for off or normal
 * blending and 1 for on or additive. Acquire fills the slots when the user count leaves 0, and
 * Release empties them when it returns there. ApplyFlags picks one object from each pair, so it
 * belongs between the two calls.
 */
#include "Xrm/descriptors/XSharedRenderStates.h"

#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSNew.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

namespace
{
template <class T> void Make(HuxPtr<T>& slot)
{
    // A failed allocation leaves the slot null, which Acquire tests before setting anything up.
    slot.Attach(XSNew<T>());
    if (slot != nullptr)
        slot->SetFlags(slot->GetFlags() | XSharedRenderStates::kSharedMark);
}
} // namespace

// Defined here because the header only forward-declares the state classes, which the HuxPtr
// members need complete to release them.
XSharedRenderStates::XSharedRenderStates() = default;
XSharedRenderStates::~XSharedRenderStates() = default;

void XSharedRenderStates::Acquire()
{
    if (m_users++ != 0)
        return;
    for (int on = 0; on < 2; ++on)
    {
        Make(m_depthTest[on]);
        Make(m_depthWrite[on]);
        Make(m_blend[on]);
        if (m_depthTest[on] != nullptr)
        {
            // Off means a comparison that always passes, not a disabled test: OpenGL writes no
            // depth while the test is disabled.
            m_depthTest[on]->SetCompareFunction(on != 0 ? kCompareFunctionLessEqual : kCompareFunctionAlways);
            m_depthTest[on]->SetEnable(true);
        }
        if (m_depthWrite[on] != nullptr)
            m_depthWrite[on]->SetEnable(on != 0);
        if (m_blend[on] != nullptr)
        {
            m_blend[on]->SetSourceFactor(kBlendFactorSrcAlpha);
            // With source alpha 0.25, additive gives 0.25 source + destination; normal gives 0.25
            // source + 0.75 destination.
            m_blend[on]->SetDestFactor(on != 0 ? kBlendFactorOne : kBlendFactorOneMinusSrcAlpha);
        }
    }
}

void XSharedRenderStates::Release()
{
    // A call without users is ignored, so the unsigned count cannot wrap below 0.
    if (m_users == 0 || --m_users != 0)
        return;
    for (int on = 0; on < 2; ++on)
    {
        m_depthTest[on].Reset();
        m_depthWrite[on].Reset();
        m_blend[on].Reset();
    }
}

XDepthTest* XSharedRenderStates::GetDepthTest(bool on) const
{
    return m_depthTest[on ? 1 : 0];
}

XZBufferWriteEnable* XSharedRenderStates::GetDepthWrite(bool on) const
{
    return m_depthWrite[on ? 1 : 0];
}

XBlendModeGL* XSharedRenderStates::GetBlend(bool additive) const
{
    return m_blend[additive ? 1 : 0];
}

uint16_t XSharedRenderStates::ApplyFlags(XPsShaderInstance* shader, uint16_t flags) const
{
    const bool test = (flags & kDepthTest) != 0;
    const bool write = (flags & kDepthWrite) != 0;
    const bool additive = (flags & kAdditiveBlend) != 0;
    if (shader != nullptr)
    {
        shader->AddShaderAttribute(GetDepthTest(test));
        shader->AddShaderAttribute(GetDepthWrite(write));
        shader->AddShaderAttribute(GetBlend(additive));
    }
    // For flags 0x12 the shader gets test on, write off and additive, and the answer is 0x12
    // again.
    return static_cast<uint16_t>((flags & ~kAll) | (test ? kDepthTest : 0) | (write ? kDepthWrite : 0) |
                                 (additive ? kAdditiveBlend : 0));
}
