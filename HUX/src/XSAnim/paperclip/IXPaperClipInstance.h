// The interface of a paper-clip player: one shape built from a shared XPaperClipLibrary under
// a parent node, whose vertices it rewrites whenever the frame of the playing clip changes.
// Mesh instances whose library is complete own one and update it with their animation clock.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XMath/XMatrixTypes.h"

class XInteriorNode;
class XPaperClipLibrary;

extern const IID IID_IXPaperClipInstance;

class IXPaperClipInstance : public IXTypedObject
{
public:
    // Builds the shape (one triangle set for every node) under parent and writes frame 0 of
    // clip 0; E_FAIL, nothing built, for a library CheckPlayable refuses or a null argument.
    virtual HRESULT Build(XPaperClipLibrary* library, XInteriorNode* parent) = 0;
    // Writes the frame the clip time has reached, then advances the clip time.
    virtual HRESULT Update(float time) = 0;
    virtual uint32_t FindClip(const char* name) = 0;
    // The node's pose in the frame last built, as a 3 x 4 row-vector matrix; E_INVALIDARG for
    // a node the library does not have, E_FAIL before Build.
    virtual HRESULT GetNodeTransform(uint32_t node, XMatrix43f* out) = 0;
    // E_INVALIDARG for a clip the library does not have (nothing changes).
    virtual HRESULT Play(uint32_t clip, uint32_t loop) = 0;
    virtual HRESULT SetLocalTime(float seconds) = 0;
    virtual HRESULT SetSpeed(float speed) = 0;
    virtual HRESULT SetRunning(uint32_t running) = 0;
    virtual HRESULT SetLoop(uint32_t loop) = 0;
    virtual HRESULT IsPlaying(uint8_t* playing) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Reserved() = 0;
    virtual IXSerializable* GetCoordSet() = 0;
    virtual IXSerializable* GetTexCoordSet() = 0;
    // The texture of the first texture stage of the shape's shader; E_FAIL when it has none.
    virtual HRESULT SetTexture(IXSerializable* texture) = 0;
    virtual IXSerializable* GetShader() = 0;
    virtual HRESULT SetShader(IXSerializable* shader) = 0;
    // Record (below 8) takes colour, offset and the rotation by angle radians and becomes the
    // override of node (below 64) from the next written frame; E_INVALIDARG beyond either.
    virtual HRESULT SetNodeOverride(uint32_t node, uint32_t record, uint32_t colour, float offsetX,
                                    float offsetY, float angle) = 0;
    virtual HRESULT ClearOverrides() = 0;
    virtual IXSerializable* GetColorSet() = 0;
};
