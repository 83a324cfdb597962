// What the particle service needs of the renderer and the graphical resource manager, kept
// behind one seam so that the service runs (and is tested) without either: the drawn instance of
// a new emitter, made from the "ParticleInstance" resource in a render layer, and a place for
// the service's render root among what the renderer draws. The application installs its
// implementation on the service; without one the service makes detached instances itself.
#pragma once

#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XBase/IXUnknown.h"

class XGroup;

// A drawn instance: the scene node the emitter is carried by (a group whose core is the
// XTransform that places it), the group below it whose one shape draws the particles (the node
// itself when null), and whatever keeps the node in its layer (released with the emitter).
struct XParticleInstance
{
    HuxPtr<IXUnknown> owner; // may be null
    HuxPtr<XGroup> node;
    HuxPtr<XGroup> content;

    XGroup* GetContent() const { return content ? content.Get() : node.Get(); }
};

class IXParticleScene
{
public:
    virtual ~IXParticleScene() = default;
    // An instance of "ParticleInstance" in the named layer, whose making runs the service's
    // instance hook; a failure leaves the new emitter without a state.
    virtual HRESULT CreateInstance(const char* layer, XParticleInstance* instance) = 0;
    // Adds the render root to what the renderer draws; a failure is tried again next frame.
    virtual HRESULT AddRenderRoot(XGroup* root) = 0;
};
