// XCustomInstance: the instance of a custom resource: a root group named
// "Instance-C-<resource id>" holding the descriptor's custom graph (or this instance's own copy
// of it), placed in the scene layers listed at creation. It has no update of its own. Built by
// the graphical resource manager's custom pool.
#pragma once

#include <cstdint>

#include "Xrm/instances/XGraphBasedInstance.h"

class XCustomInstance : public XGraphBasedInstance
{
public:
    XCustomInstance();
    ~XCustomInstance() override;

    // Records alive, and instances initialised and not yet shut down, in the process.
    static uint32_t GetLiveCount();
    static uint32_t GetInitialisedCount();

    uint32_t GetResourceType() override { return kResourceType_Custom; }
    const char* GetTypeName() override { return "XCustomInstance"; }
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                       uint32_t sceneFlag) override;
    HRESULT Update(float) override { return S_OK; }
    uint8_t GetSectionId() override;
    HRESULT Shutdown() override;
    // The graph-based teardown, then the record is queued at the manager.
    HRESULT Destroy() override;

    // The first child of the root group, or null (no reference added).
    IXSerializable* GetContent();
    // The root group holds the node alone from now on.
    HRESULT SetContent(IXSerializable* node);
    uint8_t IsCloned() const { return m_cloned; }

private:
    uint8_t m_cloned = 0;
};
