// XSpriteSetDescriptor: the descriptor of a sprite set, a texture atlas of equally sized frames
// drawn as many small quads. It holds the group and shape instances copy (the shape's geometry
// is a sprite set, its shader an atlas font whose character lists describe the frames), the
// frame grid and three render options, which it sets on the shape's shader through the states
// all sprite-set descriptors share. Instances come from the manager's sprite-set pool.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "Xrm/descriptors/XPooledResourceDescriptor.h"

extern const CLSID CLSID_XSpriteSetDescriptor;

class XAttribute;
class XPsShaderInstance;
class XShape;

class XSpriteSetDescriptor : public XPooledResourceDescriptor
{
public:
    static constexpr uint32_t kSpriteSetDescVersion = 1;
    // Flags: bits 0, 1 and 4 the render options, bit 7 the atlas textures repeat.
    static constexpr uint16_t kFlagDepthWrite = 0x01;
    static constexpr uint16_t kFlagDepthTest = 0x02;
    static constexpr uint16_t kFlagAdditiveBlend = 0x10;
    static constexpr uint16_t kFlagRepeat = 0x80;

    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // Sprite-set descriptors alive in the process.
    static uint32_t GetLiveCount();

    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;
    // Takes the frame size, count and options of a loaded sprite set; the shape becomes the
    // group's first child and takes the render options. E_FAIL for another kind.
    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_SpriteSet; }
    const char* GetTypeName() override { return "SpriteSet"; }
    // E_FAIL when already loaded.
    HRESULT Load() override;
    HRESULT Initialise() override { return IsLoaded() != 0 ? S_OK : E_FAIL; }
    // Drops the shape and the group.
    HRESULT Unload() override;
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;
    // The renderer offers no graph preparation yet: with none, there is nothing to hand over.
    void PrepareGraph() override {}

    // Each puts the shared state of the option on the shape's shader and records it in Flags.
    HRESULT SetDepthWrite(bool on);
    HRESULT SetDepthTest(bool on);
    HRESULT SetAdditiveBlend(bool on);
    uint32_t GetDepthWrite() const { return (m_flags & kFlagDepthWrite) != 0 ? 1u : 0u; }
    uint32_t GetDepthTest() const { return (m_flags & kFlagDepthTest) != 0 ? 1u : 0u; }
    uint32_t GetAdditiveBlend() const { return (m_flags & kFlagAdditiveBlend) != 0 ? 1u : 0u; }

    // The shape instances copy, or null (no reference added).
    XShape* GetSpriteSetShape() const;
    IXSerializable* GetSpriteSetGroup() const { return m_spriteSetGroup; }
    uint16_t GetFramesAcross() const { return m_framesAcross; }
    uint16_t GetFramesUp() const { return m_framesUp; }
    uint16_t GetFrameWidth() const { return m_frameWidth; }
    uint16_t GetFrameHeight() const { return m_frameHeight; }
    uint16_t GetNumFrames() const { return m_numFrames; }
    uint16_t GetFlags() const { return m_flags; }
    uint32_t GetSpriteSetDescVersion() const { return m_spriteSetDescVersion; }

    // What the bundler sets before it writes a sprite set.
    void SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height, uint16_t count);
    void SetFlags(uint16_t flags) { m_flags = flags; }
    void SetSpriteSetShape(IXSerializable* shape) { m_spriteSetShape = shape; }
    void SetSpriteSetGroup(IXSerializable* group) { m_spriteSetGroup = group; }

protected:
    friend class XBaseResourceDescriptor;
    XSpriteSetDescriptor();
    ~XSpriteSetDescriptor() override;

private:
    // The shape's shader, when it is a programmable one.
    XPsShaderInstance* GetShader() const;
    // Puts the attribute on the shader and sets or clears the flag bit.
    HRESULT SetOption(uint16_t bit, bool on, XPsShaderInstance* shader, XAttribute* attribute);

    uint16_t m_framesAcross = 0;
    uint16_t m_framesUp = 0;
    uint16_t m_frameWidth = 0;
    uint16_t m_frameHeight = 0;
    uint16_t m_numFrames = 0;
    HuxPtr<IXSerializable> m_spriteSetShape;
    HuxPtr<IXSerializable> m_spriteSetGroup;
    uint16_t m_flags = 0;
    uint32_t m_spriteSetDescVersion = kSpriteSetDescVersion;
};
