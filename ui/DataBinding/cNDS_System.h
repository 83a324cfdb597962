// cNDS_System: the data-binding database, the catalogue of what a menu can show: named data
// contexts and named data fields, each field in a context. Menu items bind to fields by id, and
// the per-screen data-field callbacks are registered in its callback interface under the same
// field ids. The 2D UI system owns it, initialises it once at start-up (which reads
// "/system/nds.jsn" under the UI base path) and clears its hinge flags after every scene update.
// It also carries the 100 hinges and the selected value the menu items share. The newest live
// one is the process's instance. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "XBase/HuxPublished.h"
#include "XBase/XUID.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Base/cIPB_String.h"

class cNDS_CallbackData;

// What a data-field callback is: it fills or edits an item through the record it is handed.
typedef uint32_t (*cNDS_FieldCallback)(cNDS_CallbackData* data);

// A named group of fields (a screen's data, say).
class cNDS_Context
{
public:
    // Reads the record from a "CONTEXT_%d" object; members missing or of another kind take
    // their defaults. The slot's index stays when the object names none. True.
    bool Load(const rapidjson::Value& value);

    uint32_t m_ID = 0;
    cIPB_String m_Name;
    cIPB_String m_Description;
};

// One datum a menu item can bind to.
class cNDS_Field
{
public:
    // Reads the record from a "FIELD_%d" object, as a context does; a flag is on only for the
    // JSON literal true. True.
    bool Load(const rapidjson::Value& value);
    // The field's context in the database, or null.
    cNDS_Context* GetContext() const;
    // The data-field callback registered at the field's index, or null.
    cNDS_FieldCallback GetCallback() const;

    bool m_bSettable = false;
    bool m_bCustom = false;
    bool m_bTable = false;
    bool m_bString = false;
    bool m_bValue = false;
    bool m_bTexture = false;
    bool m_bID = false;
    bool m_bMoney = false;
    uint32_t m_ID = 0;
    cIPB_String m_Name;
    cIPB_String m_Description;
    uint32_t m_ContextID = 0;
};

// A shared value the menu items publish and read by number.
struct cNDS_Hinge
{
    int32_t m_Value = 0;
    bool m_bChanged = false;
};

class cNDS_System : public HuxPublished<cNDS_System>
{
public:
    static constexpr uint16_t kType_Context = 12001;
    static constexpr uint16_t kType_Field = 12002;
    static constexpr uint32_t kContextSlots = 1002;
    static constexpr uint32_t kFieldSlots = 10002;
    static constexpr uint32_t kHingeCount = 100;

    cNDS_System() = default;
    ~cNDS_System();
    cNDS_System(const cNDS_System&) = delete;
    cNDS_System& operator=(const cNDS_System&) = delete;

    // The newest live database, or null.
    static cNDS_System* GetInstance() { return GetPublished(); }

    // Once: the id tables, the callback interface with the registration functions, then the
    // database file. False only when the tables or the interface cannot be set up; a file that
    // does not load is a warning.
    bool Initialise(const std::vector<cIP2_RegisterFunc>& registrations);
    bool IsInitialised() const { return m_bInitialised; }
    // Reads the database (null or empty: the UI base path's "/system/nds.jsn"); false when it
    // cannot be read or parsed, or a field could not be added.
    bool Load(const char* path);
    // Deletes every record; the ids stay reserved.
    void Clear();

    // A new empty record at the index (0: the lowest free one), replacing any there; null when
    // not initialised, out of range or full.
    cNDS_Context* AddContext(uint32_t index);
    cNDS_Field* AddField(uint32_t index);
    // The record of a context or field id, or null (the id's type half must be the table's).
    cNDS_Context* GetContext(uint32_t id) const;
    cNDS_Field* GetField(uint32_t id) const;

    void ClearHingeFlags();
    cIP2_CallbackInterface& GetCallbacks() { return m_callbacks; }

    // Read and written directly by the bindings and the menu items.
    cNDS_Hinge m_Hinges[kHingeCount];
    int32_t m_SelectedValue = 0;

private:
    void ReadContexts(const rapidjson::Value& root);
    // False when a field could not be added.
    bool ReadFields(const rapidjson::Value& root);

    bool m_bInitialised = false;
    XUID m_contextIds;
    cNDS_Context** m_ppContexts = nullptr;
    XUID m_fieldIds;
    cNDS_Field** m_ppFields = nullptr;
    cIP2_CallbackInterface m_callbacks;
};
