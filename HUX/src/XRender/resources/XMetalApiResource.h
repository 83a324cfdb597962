// XMetalApiResource: one registration of the Metal API resource manager: a node, the Metal
// object made for it and the kind that says what becomes of both. A node's "MetalHandle" holds
// the one reference; when it goes (the node dies, or the registration is withdrawn or replaced)
// the record frees the object, resets the node's cached handle and goes back to its pool. The
// records live in one process-wide pool that grows by blocks, so no registration is ever lost.
// At most one record names an object, so no record is left naming one another record freed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"

class HMetalRes;
class IXSerializable;
class XContainer;

class XMetalApiResource final : public HuxObject<IXUnknown, HUX::OnStack>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XMetalApiResource)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    XMetalApiResource() = default;

    uint32_t kind = 0;
    HMetalRes* object = nullptr;
    XContainer* node = nullptr;
    // A texture map's registration keeps the image its texture was made for, so the image
    // forgets the texture even when the map goes first.
    HuxPtr<IXSerializable> image;
    XMetalApiResource* next = nullptr;
    XMetalApiResource* previous = nullptr;

protected:
    // The node let go: the kind's release, then back to the pool.
    void OnFinalRelease() override;
};

// The process-wide pool: free records and the records in use, in registration order.
class XMetalApiResourcePool
{
public:
    // The records a block holds; the pool starts with one.
    static constexpr uint32_t kBlockRecords = 10010;

    static XMetalApiResourcePool& Get();

    // A free record, the pool grown by a block when none is left (reported once).
    XMetalApiResource* Take();
    // Back to the front of the free list.
    void Free(XMetalApiResource* record);
    // The record's object becomes object (null: none); the pool keeps which record names which.
    void Name(XMetalApiResource* record, HMetalRes* object);
    // The record in use that names the object, or null.
    XMetalApiResource* FindNaming(const HMetalRes* object) const;
    uint32_t GetInUseCount() const { return m_inUse; }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_blocks.size()) * kBlockRecords; }
    XMetalApiResource* GetFirstInUse() const { return m_head; }

private:
    XMetalApiResourcePool();
    void Grow();

    std::vector<std::unique_ptr<XMetalApiResource[]>> m_blocks;
    XMetalApiResource* m_free = nullptr;
    XMetalApiResource* m_head = nullptr;
    XMetalApiResource* m_tail = nullptr;
    uint32_t m_inUse = 0;
    bool m_grewReported = false;
    // Looked up only, never walked: its order reaches nothing.
    std::unordered_map<const HMetalRes*, XMetalApiResource*> m_named;
};

// What a record's release does to its node and object, kind by kind.
void XMetalApiResourceRelease(XMetalApiResource* record);
