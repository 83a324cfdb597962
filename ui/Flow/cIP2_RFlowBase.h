// cIP2_RFlowBase: the base of the menu flow's items. A flow scene is one: the scenes it shows
// point back at it, and its context id is the data context that bindings fall back to.
#pragma once

#include <cstdint>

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
};
