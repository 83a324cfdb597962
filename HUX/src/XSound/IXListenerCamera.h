// What the listener needs of the engine camera it keeps posed at its own place: eye, look-at
// point, up vector and the per-frame recomputation. The scene module's camera class answers
// this interface; the listener makes that camera through the object registry by its class
// name, "XCamera", and does without one when no such class is registered.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IXListenerCamera;

class IXListenerCamera : public IXTypedObject
{
public:
    virtual HRESULT SetEyePosition(float x, float y, float z) = 0;
    virtual HRESULT SetLookAtPoint(float x, float y, float z) = 0;
    virtual HRESULT SetUpVector(float x, float y, float z) = 0;
    // Recomputes the camera's matrices.
    virtual HRESULT Update() = 0;
};
