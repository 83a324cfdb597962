// cIP2_RFlowBase: the base of the menu flow's items. A flow scene is one: the scenes it shows
// point back at it, and its context id is the data context that bindings fall back to.
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIP2_2DScene;

// A scene's callback: told the scene's root item and a message (4: the scene is entered again
// on a way back).
typedef uint32_t (*cIP2_SceneCallbackFunc)(cIP2_2DP* root, uint32_t message);

class cIP2_RFlowBase
{
public:
    virtual ~cIP2_RFlowBase() = default;
    // The item's 32-bit data context id; 0 when it has none.
    virtual uint32_t GetContextID() const { return 0; }
    // The flow data the scene's items hand on; the base keeps none.
    virtual void SetContextID(uint32_t id) { (void)id; }
    // A system menu stays usable while an exception screen is up.
    virtual bool IsSystemMenu() const { return false; }
    // A scene that takes no focus skips the focus system in its frame.
    virtual bool IsFocusDisabled() const { return false; }
    // While it is current, the scene it was shown from may still update its data.
    virtual bool AllowsPreviousSceneUpdate() const { return false; }
    virtual const cIP2_RFlowBase* GetPreviousScene() const { return nullptr; }

    // ---- what an item's flow exit asks of the flow item that shows its scene ----
    // The link of that exit plug: true with the ID it is connected to.
    virtual bool FindLinkByXID(uint32_t exitId, uint32_t* connectedTo) const
    {
        return (void)exitId, (void)connectedTo, false;
    }
    virtual bool IsDialog() const { return false; }
    virtual bool IsQuestion() const { return false; }
    virtual bool IsReturnable() const { return false; }
    virtual bool IsPurge() const { return false; }
    // The copy of a flow scene the match shows over its view.
    virtual bool IsInGameOverlay() const { return false; }
    virtual bool CanRemoveLowerDialogs() const { return false; }
    virtual void SetActive(bool active) { (void)active; }
    virtual void SetDeletable(bool deletable) { (void)deletable; }
    virtual bool IsActive() const { return true; }
    virtual void SetReturnable(bool returnable) { (void)returnable; }
    // The 2D scene the flow item shows (null: none).
    virtual cIP2_2DScene* GetScene() const { return nullptr; }
    // The scene callback its callback ID names (null: none).
    virtual cIP2_SceneCallbackFunc GetSceneCallback() const { return nullptr; }
};
