// cNDS_ID: the data binding every 2D item embeds. It names the data field whose callback fills
// or edits the item, the data id that callback is asked about, where the item's row comes from
// (its own index, a data parent's store, a hinge), the items it sends to, the monitor that
// watches it and the hinge it publishes. Read from the "m_NDSID" object of a scene file, copied
// when an item is cloned. The items call it on the main thread during the UI update.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

class cIP2_2DP;
class cIP2_2DScene;
class cNDS_CallbackData;
class cNDS_Field;
class cNDS_Store;

class cNDS_ID
{
public:
    // Flag bits.
    static constexpr uint16_t kNavBack = 1u << 0;
    static constexpr uint16_t kSendReentryOnBack = 1u << 1;
    static constexpr uint16_t kStoreContext = 1u << 2;
    static constexpr uint16_t kGotInitialVals = 1u << 3;
    static constexpr uint16_t kUseParentCursorIndex = 1u << 4;
    static constexpr uint16_t kFocusGlobalRef = 1u << 5;
    static constexpr uint16_t kAllowSendToOnPrime = 1u << 6;
    static constexpr uint16_t kResetMark = 1u << 7;
    static constexpr uint16_t kForcePrime = 1u << 8;
    static constexpr uint16_t kAllowColourCoding = 1u << 9;
    static constexpr uint16_t kUsesStoreRemember = 1u << 10;
    static constexpr uint16_t kAllowPrimerTransformation = 1u << 11;
    static constexpr uint16_t kAllowPrimerFont = 1u << 12;
    // Bits that neither Reset nor a read from JSON touches.
    static constexpr uint16_t kKeptBits = 0xE000u;
    static constexpr uint8_t kNoHinge = 255;
    static constexpr uint16_t kType_GameData = 13001;
    static constexpr uint16_t kType_GameUser = 13002;
    static constexpr uint16_t kType_Menu = 7002;

    cNDS_ID();
    cNDS_ID(const cNDS_ID& other);
    virtual ~cNDS_ID() = default;

    // Copies the binding into the target (see CopyFlags for the flags); the target's caches,
    // focus target, parent selection and auto-dirty count keep their Reset values.
    virtual void CopyTo(cNDS_ID* target) const;
    virtual cNDS_ID* Clone() const;
    virtual cNDS_ID& operator=(const cNDS_ID& other);
    virtual bool IsSameField(const cNDS_ID& other) const { return m_FieldID == other.m_FieldID; }
    virtual bool IsOtherField(const cNDS_ID& other) const { return !IsSameField(other); }
    virtual void Reset();
    virtual uint32_t GetExitID() const { return m_ExitID; }
    virtual void SetExitID(uint32_t id) { m_ExitID = id; }
    virtual bool GetNavBack() const { return (m_Flags & kNavBack) != 0; }
    virtual void SetNavBack(bool on);
    // Every flag of the source but "m_bSendReentryOnBack", which stays the target's own.
    virtual void CopyFlags(cNDS_ID* target) const;
    // Writes the 28 members into the JSON object. True.
    virtual bool SerialiseOut(rapidjson::Value& object, rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator) const;
    // Reads them back; a key missing or not a number reads 0. True.
    virtual bool SerialiseIn(const rapidjson::Value& value);

    // The bound field in the database, looked up once; null when it names none.
    cNDS_Field* GetField();
    // The data id the field's callback is asked about for the record's item.
    uint32_t ResolveDataID(const cNDS_CallbackData* record);
    // Calls the field's callback for the record (priming: with a fresh record, whose row comes
    // back); the callback's answer, 0 without one.
    uint32_t CallFieldCallback(cNDS_CallbackData* record, bool prime);
    // Lets the field's callback fill the item's store; its answer, 0 without one.
    uint32_t FillStore(cIP2_2DP* item, cNDS_Store* store);
    // The field's callback with the record; 0 without a record or a callback.
    uint32_t CallCallback(cNDS_CallbackData* record);
    // The data parent item in the scene, cached; null when it names none or is not there.
    cIP2_2DP* GetDataParent(const cIP2_2DScene* scene);
    // The id of the given type the item or its data parents carry, else the scene's context.
    uint32_t GetContextID(uint16_t type, cIP2_2DP* item);
    // Runs the monitor with the item's value; whether it fired (recorded in its registry entry).
    bool CallMonitor(cIP2_2DP* item);
    // True once every m_AutoDirty calls; never when it is 0.
    bool TickAutoDirty();
    // Focuses the focus target in the item's scene; false when there is none.
    bool FocusTarget(cIP2_2DP* item);
    // Renumbers the item links through the scene's id table (a pasted or cloned scene).
    void RemapIDs(const cIP2_2DScene* scene);
    // Each item link equal to the old id becomes the new one.
    void ReplaceID(uint32_t oldId, uint32_t newId);

    static bool IsSet(uint32_t id) { return (id >> 16) != 0 && (id & 0xFFFFu) != 0; }

    uint16_t m_Flags;
    uint32_t m_FieldID;
    cNDS_Field* m_pField;
    uint32_t m_Index;
    int32_t m_OffsetIndex;
    uint32_t m_ID;
    uint64_t m_Reserved;
    uint32_t m_SendToID;
    uint32_t m_SendToOnAcceptID;
    uint32_t m_SentToID;
    uint32_t m_MonitorID;
    uint32_t m_DataParentID;
    uint32_t m_FocusTargetID;
    cIP2_2DP* m_pDataParent;
    int32_t m_ParentSelection;
    int32_t m_DirtyActionGroup;
    int32_t m_AutoDirty;
    int32_t m_AutoDirtyCount;
    uint8_t m_HingeGet;
    uint8_t m_HingeSet;
    uint32_t m_ExitID;

private:
    // The data id a data parent supplies (the id's steps for a parent that was found).
    uint32_t ResolveFromParent(cIP2_2DP* parent, const cIP2_2DScene* scene) const;
};
