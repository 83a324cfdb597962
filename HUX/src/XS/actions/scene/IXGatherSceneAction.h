// IXGatherSceneAction: the action that records every scene camera, light and proxy of a graph
// in a scene registry, each with the matrix cores above it. Implemented by XGatherSceneAction.
#pragma once

#include "XCtr/IXAction.h"

class IXScene;

extern const IID IID_IXGatherSceneAction;

class IXGatherSceneAction : public IXAction
{
public:
    // Takes a reference on the scene and releases the previous one. Answers 0.
    virtual HRESULT SetScene(IXScene* scene) = 0;
    // No reference added.
    virtual IXScene* GetScene() = 0;
};
