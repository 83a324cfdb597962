// XDxFieldManager: the one dynamic-field manager. It keeps the field list and, for every object
// that has been given a value, a private byte block holding all of its dynamic fields at their
// offsets; the object finds its block through the id in the low 16 bits of its policy flag
// word, so objects without fields pay nothing. Made on first request as the object manager's
// singleton; it frees an object's block (releasing the references in it) when the object dies.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxSingletonClass.h"
#include "XBase/IXDxFieldManager.h"
#include "XBase/XPtrArray.h"

class XDxDescriptorCore;

extern const CLSID CLSID_XDxFieldManager;

class XDxFieldManager final : public HuxObject<IXDxFieldManager, HUX::OnHeap>
{
public:
    // Ids live in 16 bits; 0 means "no block".
    static constexpr uint32_t kMaxObjects = 0xFFFF;
    static constexpr uint32_t kInitialTableSize = 2048;

    // The singleton, made on first call.
    static XDxFieldManager* GetInstance();
    // The singleton if one exists.
    static XDxFieldManager* PeekInstance();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XDxFieldManager)
    HUX_INTERFACE_ENTRY(IXDxFieldManager)
    HUX_END_INTERFACE_TABLE()

    IXDxFieldDescriptor* FindField(const char* name) override;
    HRESULT Reserved() override;
    uint32_t GetFieldCount() override;
    IXDxFieldDescriptor* GetField(uint32_t index) override;
    IXDxBoolDescriptor* AddBoolField(const char* name) override;
    IXDxInt32Descriptor* AddInt32Field(const char* name) override;
    IXDxUint32Descriptor* AddUint32Field(const char* name) override;
    IXDxRefDescriptor* AddRefField(const char* name) override;
    HuxClass* GetClass() override;

    // ---- the object blocks (the descriptors' side) ----
    // The object's block, at least n bytes long (new bytes zero), giving the object an id first
    // when it has none; null when no id is left or memory runs out.
    uint8_t* GetObjectData(Hux_IdObjectRootBase* object, uint32_t n);
    // The object's block and its size, or null (size 0) when it has none; creates nothing.
    const uint8_t* FindObjectData(const Hux_IdObjectRootBase* object, uint32_t* size) const;
    // The dying object's references released, its block freed and its id put back.
    void ReleaseObject(Hux_IdObjectRootBase* object);
    // Objects that hold a block now.
    uint32_t GetObjectCount() const { return m_liveObjects; }
    // The next offset a new field would be placed at (before its alignment).
    uint32_t GetNextOffset() const { return m_nextOffset; }
    // The block offset of the field at index (0 past the end); the common descriptor interface
    // does not carry it.
    uint16_t GetFieldOffset(uint32_t index) const;

private:
    friend class HuxSingletonFactory<XDxFieldManager>;
    XDxFieldManager();
    ~XDxFieldManager() override;

    struct ObjectRecord
    {
        uint8_t* block;
        uint32_t size;
        // The object the id was given to: an id left over from an earlier manager, or on an
        // object that was never given one here, must not reach another object's block.
        const Hux_IdObjectRootBase* owner;
    };
    // A used entry holds its record; a free one the next free id.
    struct Slot
    {
        ObjectRecord* record;
        uint32_t nextFree;
    };

    template <class Descriptor, class Interface> Interface* AddField(const char* name, XBase::TypeInfo* type);
    ObjectRecord* FindRecord(const Hux_IdObjectRootBase* object) const;
    // A free id for the record (from the free list, else a new table entry), or 0.
    uint32_t TakeId(ObjectRecord* record);

    XPtrArray<IXDxFieldDescriptor> m_fields;
    // The same descriptors, as the state the manager detaches when it goes.
    std::vector<XDxDescriptorCore*> m_cores;
    uint32_t m_nextOffset = 0;
    std::vector<Slot> m_table;
    uint32_t m_freeHead = 0;
    uint32_t m_liveObjects = 0;
    // Entry 0 of the table.
    ObjectRecord m_empty = {nullptr, 0, nullptr};
};
