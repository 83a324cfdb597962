// The interface of an animation instance: the clips of one shared clip library played on one
// copy of a scene graph. Bind it to the graph, set each clip's weight and time mapping (or let
// a scheduler do it), set the time and evaluate: the blended curves are written into the bound
// fields.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXAnimClipLibrary;
class IXSearchAction;
class XContainer;

extern const IID IID_IXAnimInstance;

// A clip's weight and linear time mapping: local time = time x TimeScale + TimeOffset.
struct XAnimClipState
{
    float Weight = 0.0f;
    float TimeOffset = 0.0f;
    float TimeScale = 1.0f;
    int16_t ClipIndex = 0; // the clip's position
};

class IXAnimInstance : public IXTypedObject
{
public:
    // Resizes the clip states (existing ones keep their values) and empties the active slots;
    // E_INVALIDARG (nothing changed) for a library of more than 32,768 clips.
    virtual HRESULT SetClipLibrary(IXAnimClipLibrary* library) = 0;
    // No reference added.
    virtual IXAnimClipLibrary* GetClipLibrary() = 0;
    // The scene search BindByName looks nodes up with; without one it makes its own for the call.
    virtual HRESULT SetSearchAction(IXSearchAction* search) = 0;
    // Finds every binding's node below root by its path and binds the field of the object its
    // flags choose; E_FAIL at the first binding that fails (those before it stay bound).
    virtual HRESULT BindByName(XContainer* root) = 0;
    // Binds every binding to the object itself (or its geometry, or that geometry's colour set)
    // without normalising or maximum blending; E_FAIL for a field the object lacks.
    virtual HRESULT BindToObject(XContainer* object) = 0;
    // Blends the weighted clips at the current time and writes the bound fields; E_FAIL when
    // nothing is bound.
    virtual HRESULT Evaluate() = 0;
    // Writes the last key of every curve of one clip; E_FAIL when nothing is bound.
    virtual HRESULT ApplyLastFrame(uint32_t clip) = 0;
    virtual HRESULT SetTime(float time) = 0;
    virtual float GetTime() = 0;
    // Null for a clip index not below the clip count.
    virtual XAnimClipState* GetClipState(uint32_t clip) = 0;
    // A clip with a weight takes the first free of the 16 active slots; at 0 it gives its slot
    // up. E_INVALIDARG for a clip index not below the clip count.
    virtual HRESULT SetClipWeight(uint32_t clip, float weight) = 0;
    virtual HRESULT SetClipTiming(uint32_t clip, float offset, float scale) = 0;
    // The root (or the object) of the last binding that completed, no reference added.
    virtual XContainer* GetBoundRoot() = 0;
    // The object a binding writes, no reference added; null when unbound or out of range.
    virtual XContainer* GetBoundTarget(uint32_t binding) = 0;
};
