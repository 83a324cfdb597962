// XSpriteSetInstance: one placed copy of a sprite set: its own root group and transform, its
// own copy of the descriptor's shape with a fresh, empty sprite geometry of the same kind (so
// its sprites are its own) and its own copy of the atlas shader's frame lists (so its frames
// can change alone). Game code fills the sprites through the accessors, which hand out the
// geometry's per-sprite arrays made private to this copy. The records live in the manager's
// sprite-set pool, which SetPoolCapacity builds.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "Xrm/instances/XGraphBasedInstance.h"

class XImage;
class XPsTexFont;
class XShape;
class XSpriteSet;

class XSpriteSetInstance : public XGraphBasedInstance
{
public:
    XSpriteSetInstance();
    ~XSpriteSetInstance() override;

    // Records alive, and instances initialised and not yet shut down, in the process.
    static uint32_t GetLiveCount();
    static uint32_t GetInitialisedCount();
    // Builds the sprite-set pool with n records (n = 0 empties it); E_FAIL while a record is in
    // use, nothing when n is the present capacity.
    static HRESULT SetPoolCapacity(uint16_t n);

    uint32_t GetResourceType() override { return kResourceType_SpriteSet; }
    const char* GetTypeName() override { return "XSpriteSetInstance"; }
    // Copies the descriptor's shape with a new geometry and the shader's frame lists, and puts
    // the root group in the listed layers. Always 0.
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                       uint32_t sceneFlag) override;
    HRESULT Update(float) override { return S_OK; }
    uint8_t GetSectionId() override;
    HRESULT Shutdown() override;
    // The graph-based teardown, then the record is queued at the manager.
    HRESULT Destroy() override;

    // n sprites at the origin on frame 0, enabled, the optional arrays emptied; the geometry is
    // hidden while it has none. Nothing when it already has n. E_FAIL without a geometry.
    HRESULT SetSpriteCount(uint32_t n);
    // n entries in each frame list, the kept ones unchanged, new ones 0. E_FAIL without a shader.
    HRESULT SetFrameCount(uint32_t n);
    // The per-sprite arrays for writing (the geometry marked changed); null when empty.
    uint8_t* GetSpriteEnables();
    // Sized to the sprite count first when empty.
    XColor4ub* GetSpriteColours();
    uint8_t* GetSpriteFrames();
    // The frame lists for writing: each frame's texture coordinate and size in texture space.
    XCoord2f* GetFrameCoords();
    XVector2f* GetFrameSizes();
    // The image of the shader's first texture (from its texture set when it has one), or null.
    XImage* GetAtlasImage();

    XShape* GetSpriteShape() const { return m_spriteShape; }
    // The instance's geometry and shader, or null.
    XSpriteSet* GetSpriteSet() const;
    XPsTexFont* GetAtlas() const;

private:
    HuxPtr<XShape> m_spriteShape;
};
