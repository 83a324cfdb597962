// XGatherSceneAction: walks a graph and records its scene cameras, lights and proxies in the
// scene set on it, each with the stack of matrix cores the walk passed on its way down (a proxy
// only below one). Shapes end the search: nothing below them is recorded. The render manager
// runs it over each of its graphs after clearing its scene. The scene stays set across walks.
#pragma once

#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/scene/IXGatherSceneAction.h"
#include "XS/actions/scene/IXScene.h"

class XMatrix;

extern const CLSID CLSID_XGatherSceneAction;

class XGatherSceneAction final : public HuxActionImpl<IXGatherSceneAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XGatherSceneAction)
    HUX_INTERFACE_ENTRY(IXGatherSceneAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XGatherSceneAction* Of(XActionBase* action) { return static_cast<XGatherSceneAction*>(action); }

    // Empties the core stack; the node becomes the root entries are recorded under. Answers 0.
    HRESULT PreApply(XContainer* node) override;
    HRESULT SetScene(IXScene* scene) override;
    IXScene* GetScene() override { return m_scene.Get(); }

    // For the handlers.
    XContainer* GetRoot() const { return m_pRoot; }
    std::vector<XMatrix*>& GetStack() { return m_stack; }

private:
    XGatherSceneAction() = default;
    ~XGatherSceneAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    XContainer* m_pRoot = nullptr; // not counted
    HuxPtr<IXScene> m_scene;
    std::vector<XMatrix*> m_stack; // not counted: the walk holds the graph
};
