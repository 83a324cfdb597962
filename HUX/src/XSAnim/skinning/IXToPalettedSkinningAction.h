// IXToPalettedSkinningAction: the paletted-skinning conversion's interface: the common action
// operations, a target object and the conversion's options. Implemented by
// XToPalettedSkinningAction.
#pragma once

#include <cstdint>

#include "XCtr/IXAction.h"

extern const IID IID_IXToPalettedSkinningAction;

class IXToPalettedSkinningAction : public IXAction
{
public:
    // Takes a reference on the object (or none) before releasing the one held; no conversion
    // step reads it. Answers 0.
    virtual HRESULT SetTargetObject(IXUnknown* object) = 0;
    // No reference added.
    virtual IXUnknown* GetTargetObject() = 0;
    // The most influences kept per vertex (4 at creation).
    virtual HRESULT SetMaxInfluences(uint32_t count) = 0;
    virtual uint32_t GetMaxInfluences() = 0;
    // Keep exactly the most influences even for fewer bones (padded with weight 0 on bone 0).
    virtual HRESULT SetForceMaxInfluences(bool on) = 0;
    // Replace skinned triangle and strip sets by their packed form, two bone registers and two
    // fixed-point weights per vertex.
    virtual HRESULT SetPS2Mode(bool on) = 0;
};
