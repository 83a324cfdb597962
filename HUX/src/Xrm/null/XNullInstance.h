// XNullInstance: the instance of a null resource, an empty root group named
// "Instance-N-<resource id>" with its transform, placed in the one scene layer named at
// creation. It has no update of its own. Built by the graphical resource manager's null pool.
#pragma once

#include <cstdint>

#include "Xrm/instances/XGraphBasedInstance.h"

class XNullInstance : public XGraphBasedInstance
{
public:
    XNullInstance();
    ~XNullInstance() override;

    // Records alive, and instances initialised and not yet shut down, in the process.
    static uint32_t GetLiveCount();
    static uint32_t GetInitialisedCount();

    uint32_t GetResourceType() override { return kResourceType_Null; }
    const char* GetTypeName() override { return "XNullInstance"; }
    // Builds the root group and places it in the layer named by the whole text.
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneLayer,
                       uint32_t sceneFlag) override;
    HRESULT Update(float) override { return E_NOTIMPL; }
    uint8_t GetSectionId() override;
    // Gives the record back to its descriptor's pool.
    HRESULT Shutdown() override;
    // Leaves the update lists when registered there, then the graph-based teardown, then the
    // record is queued at the manager.
    HRESULT Destroy() override;
    // Clears the transform-changed mark and the root transform's rebuild mark; answers the root
    // transform.
    XTransform* MarkTransformClean();

    uint8_t IsTransformChanged() const { return m_transformChanged; }
    // Set by whoever registers the instance for updates, so that Destroy unregisters it.
    void SetUpdateRegistered(bool registered) { m_updateRegistered = registered ? 1 : 0; }

private:
    uint8_t m_transformChanged = 0;
    uint8_t m_updateRegistered = 0;
};
