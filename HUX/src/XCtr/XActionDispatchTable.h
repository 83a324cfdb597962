// XActionDispatchTable: owns one handler per container class index for an action (its own
// table) or an action class (the class table, which also reads the class's "_Methods"
// records). A table starts from its parent's array and then assigns its entries; a handler
// reaches the subclasses of its class that have none of their own. Arrays are built lazily and
// rebuilt in place, so a pointer to one stays valid for the table's life. Builds run under one
// process-wide lock and a table reads as built only once its array is complete, so actions first
// applied on several workers at once all get their handlers. Made through its class record's
// factory; held by its action or action class.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "XBase/HuxObject.h"
#include "XCtr/IXActionDispatchTable.h"

class IXAction;
class XActionClass;

extern const CLSID CLSID_XActionDispatchTable;

class XActionDispatchTable final : public HuxObject<IXActionDispatchTable, HUX::OnHeap>
{
public:
    // State bits.
    static constexpr uint8_t kBuilt = 0x01;
    static constexpr uint8_t kClassBased = 0x02;
    static constexpr uint8_t kNoOwnEntries = 0x04;
    // Entry flags.
    static constexpr uint16_t kThisClassOnly = 0x01;
    static constexpr uint16_t kProtected = 0x02;
    // Modes: not assigned in this table; inherited from the parent (plus the parent's flags);
    // 0 to 3 assigned here with those flags.
    static constexpr uint8_t kModeUnassigned = 0x80;
    static constexpr uint8_t kModeInherited = 0x40;

    HUX_BEGIN_INTERFACE_TABLE(XActionDispatchTable)
    HUX_INTERFACE_ENTRY(IXActionDispatchTable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXActionDispatchTable)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override;
    HRESULT AddHandler(HuxClass* containerClass, XActionHandler handler, uint16_t flags) override;
    HRESULT RemoveHandler(HuxClass* containerClass, XActionHandler handler) override;
    HRESULT SetParent(IXActionDispatchTable* table) override;
    IXActionDispatchTable* GetParent() override;
    const XActionHandler* GetHandlers() override;

    // A new table (count 0) from the class record's factory, or null.
    static XActionDispatchTable* Create();
    static HuxClass* GetStaticClass();
    // The class record's factory.
    static IXUnknown* Factory();
    // Clears the built bit of every live table.
    static void MarkAllUnbuilt();
    // Held by every build and by every change to a table's entries, parent or class table;
    // recursive, since a build builds its parent first.
    static std::recursive_mutex& GetBuildLock();

    // The table serves this action: its parent defaults to the action's class table.
    void SetOwnerAction(IXAction* action) { m_pOwnerAction = action; }
    // The table is this class's own: class-based, it reads the class's "_Methods" records.
    void SetOwnerClass(XActionClass* record);
    void MarkUnbuilt() { m_state.fetch_and(static_cast<uint8_t>(~kBuilt), std::memory_order_acq_rel); }

    uint8_t GetState() const { return m_state.load(std::memory_order_acquire); }
    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    // After GetHandlers: the mode of the class index in the array it answers.
    uint8_t GetMode(uint32_t classIndex);
    // After GetHandlers: the container-class table size the array was built for.
    uint32_t GetHandlerCount() const { return m_count; }

private:
    XActionDispatchTable() = default;
    ~XActionDispatchTable() override;

    struct Entry
    {
        HuxClass* containerClass;
        XActionHandler handler;
        uint16_t flags;
    };
    class SubclassLinks;

    // Fills the result for the current entries; the caller holds the build lock and sets the
    // built bit afterwards.
    void Build();
    // The own arrays, allocated once at full size; false when memory runs out.
    bool MakeOwnArrays();
    void ApplyMethodsRecords(const SubclassLinks& links);
    void Assign(const SubclassLinks& links, uint32_t index, XActionHandler handler, uint8_t flags);
    // The modes that go with the array GetHandlers answers.
    const uint8_t* GetResultModes();

    XActionHandler* m_pHandlers = nullptr;
    uint8_t* m_pModes = nullptr;
    // What a built table answers: its own arrays, its parent's, or the defaults. Written under
    // the build lock before the built bit is set, read after it is seen.
    std::atomic<const XActionHandler*> m_pResult{nullptr};
    const uint8_t* m_pResultModes = nullptr;
    uint32_t m_count = 0;
    std::atomic<uint8_t> m_state{kNoOwnEntries};
    XActionDispatchTable* m_pParent = nullptr;
    std::vector<Entry> m_entries;
    IXAction* m_pOwnerAction = nullptr;
    XActionClass* m_pOwnerClass = nullptr;
};
