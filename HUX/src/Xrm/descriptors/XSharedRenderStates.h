// XSharedRenderStates: the six render-state objects one descriptor kind hands to all its
// shaders (depth test on and off, depth write on and off, normal and additive blending). Each
// kind that draws flat sprites (bitmaps, sprite sets, text) keeps one set: its first live
// descriptor builds the objects, its last one releases them. Each object carries bits 24 and
// 25 of its flag word, the mark of a shared attribute.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class XAttribute;
class XBlendModeGL;
class XDepthTest;
class XPsShaderInstance;
class XZBufferWriteEnable;

class XSharedRenderStates
{
public:
    // The flag bits of the render options the states stand for, as the descriptors keep them.
    static constexpr uint16_t kDepthWrite = 0x01;
    static constexpr uint16_t kDepthTest = 0x02;
    static constexpr uint16_t kAdditiveBlend = 0x10;
    static constexpr uint16_t kAll = kDepthWrite | kDepthTest | kAdditiveBlend;
    // Bits 24 and 25 of a shared state's flag word.
    static constexpr uint32_t kSharedMark = 0x03000000u;

    XSharedRenderStates();
    ~XSharedRenderStates();
    XSharedRenderStates(const XSharedRenderStates&) = delete;
    XSharedRenderStates& operator=(const XSharedRenderStates&) = delete;

    // One more user; the first builds the six objects.
    void Acquire();
    // One user fewer; the last releases the six objects.
    void Release();
    uint32_t GetUserCount() const { return m_users; }

    // Less-or-equal when on, Always when off; enabled either way. Null while nobody holds the set.
    XDepthTest* GetDepthTest(bool on) const;
    XZBufferWriteEnable* GetDepthWrite(bool on) const;
    // Source alpha onto One when additive, else onto one minus source alpha.
    XBlendModeGL* GetBlend(bool additive) const;

    // Puts the states the flag bits ask for on the shader (each replacing one of its kind);
    // answers the flags with those three bits matching what was put. A null shader gets none.
    uint16_t ApplyFlags(XPsShaderInstance* shader, uint16_t flags) const;

private:
    uint32_t m_users = 0;
    HuxPtr<XDepthTest> m_depthTest[2];
    HuxPtr<XZBufferWriteEnable> m_depthWrite[2];
    HuxPtr<XBlendModeGL> m_blend[2];
};
