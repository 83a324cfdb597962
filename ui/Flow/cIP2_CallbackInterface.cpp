/*
 * Keeps callback functions in a flat table whose slot is the low half of a global id, beside a
 * pool of the indices in use. Initialise allocates the table and then hands this object to each
 * registration function. Those come back through the three-argument RegisterCallback, which checks
 * the ids, stores the function through the two-argument overload and then probes it. Indices can
 * be reserved before the table exists, but functions cannot be stored until it does. A used index
 * may therefore still have no function.
 */
#include "ui/Flow/cIP2_CallbackInterface.h"

#include "WorldSystem/Ids/XID_TypeEntry.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// An id is a type in the high half and an index in the low half: 0x00120005 is type 0x12, index 5.
uint32_t TypeOf(uint32_t id)
{
    return id >> 16;
}

uint32_t IndexOf(uint32_t id)
{
    return id & 0xFFFFu;
}

const char* TypeDescription(uint32_t type)
{
    const XID_TypeIDSystem* types = XID_TypeIDSystem::GetInstance();
    const XID_TypeEntry* entry = types != nullptr ? types->GetEntry(type) : nullptr;
    return entry != nullptr ? entry->description : "";
}

const char* TextOf(const cIPB_String& text)
{
    return text.GetString() != nullptr ? text.GetString() : "";
}
} // namespace

cIP2_CallbackInterface::cIP2_CallbackInterface()
{
    if (m_ids.Initialise(kCapacity, false) == 0)
        cIPB_LogError("Cannot initialise the Callback Manager Registry UID System");
}

cIP2_CallbackInterface::~cIP2_CallbackInterface()
{
    delete[] m_pTable;
}

bool cIP2_CallbackInterface::Initialise(const std::vector<cIP2_RegisterFunc>& registrations)
{
    if (IsInitialised())
        return true;
    // Allocated before the loop because RegisterCallback refuses to store without a table. The
    // parentheses zero it, so an index that is reserved but never registered reads back as null.
    m_pTable = new cIP2_CallbackFunc[kCapacity]();
    for (cIP2_RegisterFunc registration : registrations)
    {
        if (registration != nullptr && !registration(this))
            cIPB_LogError("Problem Registrying Interface");
    }
    return true;
}

void cIP2_CallbackInterface::Reset()
{
    delete[] m_pTable;
    // IsInitialised tests this pointer, so clearing it is what lets a later Initialise run again.
    m_pTable = nullptr;
    m_ids.Reset();
}

// A database that was set wins; otherwise the 2D system is asked on each call, and the answer is
// null while there is no such system.
const cIP2_CallbackRegistry* cIP2_CallbackInterface::Database() const
{
    if (m_pDatabase != nullptr)
        return m_pDatabase;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    return ui != nullptr ? &ui->GetCallbackRegistry() : nullptr;
}

uint32_t cIP2_CallbackInterface::ReserveIndex(uint32_t index)
{
    if (index == 0)
    {
        // The pool holds one id past the table's last slot (10001): that one is no index.
        const uint32_t fresh = m_ids.AllocateID();
        if (fresh < kCapacity)
            return fresh;
        // Given back at once, or the pool would go on counting an index that has no slot.
        m_ids.FreeID(fresh);
        return 0;
    }
    if (index >= kCapacity)
        return 0;
    // An index already in use is answered just like a free one, so a caller that cares about
    // duplicates has to ask IsIndexUsed first, as CreateRecord does.
    m_ids.ReserveID(index);
    return index;
}

bool cIP2_CallbackInterface::RegisterCallback(cIP2_CallbackFunc function, uint32_t globalId, uint32_t localId)
{
    // Called for its effect: the first use builds the type registry that g_XIDTypeNumbers gets its
    // numbers from.
    XID_TypeIDSystem::GetInstance();
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint32_t globalType = TypeOf(globalId);
    const uint32_t globalIndex = IndexOf(globalId);
    if (globalType != 0 && globalType == types.NDS_FIELD)
    {
        if (globalIndex == 0 || globalIndex >= kCapacity)
        {
            cIPB_LogWarning("Problem Registering NDS Primer Interface Callback [%u][%u]", globalType, globalIndex);
            return false;
        }
        // Only data fields treat a used index as a duplicate. A UI callback's index is normally in
        // use already, because its database record reserved it when it was loaded.
        if (IsIndexUsed(globalIndex))
        {
            cIPB_LogWarning("Problem Registering NDS Interface Callback [%s][%u] Already Exists",
                            TypeDescription(globalType), globalIndex);
            return false;
        }
    }
    else
    {
        const cIP2_CallbackRegistry* database = Database();
        if (database == nullptr || database->Find(localId) == nullptr)
        {
            cIPB_LogWarning("Problem Registering UI Interface Callback [%s][%u] --> Cannot Find Dbase Callback",
                            TypeDescription(TypeOf(localId)), IndexOf(localId));
            return false;
        }
        // The table has no slot past its end: an index there is refused rather than written.
        if (globalType == 0 || globalIndex == 0 || globalIndex >= kCapacity)
        {
            cIPB_LogWarning("Problem Registering UI Interface Callback [%u][%u]", globalType, globalIndex);
            return false;
        }
    }
    // From here on the function stays stored whatever the probe finds; the probe only decides
    // whether a warning is logged.
    if (!RegisterCallback(globalIndex, function))
        return false;
    if (Probe(function, localId))
        return true;
    LogNotImplemented(globalId, localId);
    return true;
}

// Runs the function once during registration to see whether it answers kIP2_NotImplemented, so a
// callback of a probed kind must cope with null arguments. The type half of the local id picks the
// signature to cast back to, since the stored form no longer tells. A null function counts as
// written, and false sends the caller on to LogNotImplemented.
bool cIP2_CallbackInterface::Probe(cIP2_CallbackFunc function, uint32_t localId) const
{
    if (function == nullptr)
        return true;
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint32_t localType = TypeOf(localId);
    uint32_t answer = 0;
    // A data-field registration passes local id 0: its function is not called here (it wants a
    // record); it goes on to the not-written check by its field.
    if (localType == types.NDS_FIELD)
        answer = reinterpret_cast<cNDS_FieldCallback>(function)(nullptr);
    else if (localType == types.IP2CB_FLOW_QUESTION)
        answer = reinterpret_cast<cIP2_QuestionFunc>(function)(nullptr, nullptr);
    else if (localType == types.IP2CB_FLOW_EXCEPTION)
        answer = reinterpret_cast<cIP2_ExceptionFunc>(function)(nullptr, nullptr);
    else if (localType == types.IP2CB_SCENE)
        answer = reinterpret_cast<cIP2_SceneCallbackFunc>(function)(nullptr, 0);
    else if (localType == types.IP2CB_ACTIVATOR)
    {
        // Activators get a real context word to write to, where the other kinds called here get
        // null or 0.
        uint32_t context = 0;
        answer = reinterpret_cast<cIP2_ActivatorFunc>(function)(&context, nullptr);
    }
    else if (localType == types.IP2CB_MONITOR || localType == types.IP2CB_DIALOGCALLBACK)
        return true;
    else
        return false;
    // Any other answer, 0 included, counts as written.
    return answer != kIP2_NotImplemented;
}

// Names a data field by its context and field, and anything else by its database record. A data
// field whose context is not found falls through with local id 0, which Find refuses, so nothing
// is logged for it.
void cIP2_CallbackInterface::LogNotImplemented(uint32_t globalId, uint32_t localId) const
{
    if (TypeOf(globalId) == g_XIDTypeNumbers.NDS_FIELD && IndexOf(globalId) != 0)
    {
        const cNDS_System* data = cNDS_System::GetInstance();
        const cNDS_Field* field = data != nullptr ? data->GetField(globalId) : nullptr;
        const cNDS_Context* context = field != nullptr ? field->GetContext() : nullptr;
        if (context != nullptr)
        {
            cIPB_LogWarning("DATA PRIMER WARNING --> Not Implemented [%s][%s]", TextOf(context->m_Name),
                            TextOf(field->m_Name));
            return;
        }
    }
    const cIP2_CallbackRegistry* database = Database();
    const cIP2_CallbackRecord* record = database != nullptr ? database->Find(localId) : nullptr;
    if (record != nullptr)
        cIPB_LogWarning("CALLBACK WARNING --> Not Implemented [%s][%s][%s]",
                        cIP2_CallbackRegistry::PlatformName(record->m_Platform),
                        cIP2_CallbackRegistry::KindName(record->m_Type), TextOf(record->m_Name));
}

bool cIP2_CallbackInterface::RegisterCallback(uint32_t id, cIP2_CallbackFunc function)
{
    const uint32_t index = IndexOf(id);
    if (!IsInitialised() || index == 0 || index >= kCapacity)
        return false;
    // A slot that is already filled is overwritten without notice; the duplicate test for data
    // fields is in the three-argument overload.
    m_ids.ReserveID(index);
    m_pTable[index] = function;
    return true;
}

cIP2_CallbackFunc cIP2_CallbackInterface::GetCallback(uint32_t globalIndex) const
{
    // The used test matters after ResetIndices, which frees the indices but leaves the old
    // functions in the table.
    if (!IsInitialised() || globalIndex == 0 || globalIndex >= kCapacity || !m_ids.IsIDUsed(globalIndex))
        return nullptr;
    return m_pTable[globalIndex];
}
