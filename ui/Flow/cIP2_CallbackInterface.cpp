#include "ui/Flow/cIP2_CallbackInterface.h"

#include "ui/Base/cIPB_Log.h"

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
    m_pTable = nullptr;
    m_ids.Reset();
}

bool cIP2_CallbackInterface::RegisterCallback(uint32_t id, cIP2_CallbackFunc function)
{
    const uint32_t index = id & 0xFFFFu;
    if (!IsInitialised() || index == 0 || index >= kCapacity)
        return false;
    m_ids.ReserveID(index);
    m_pTable[index] = function;
    return true;
}

cIP2_CallbackFunc cIP2_CallbackInterface::FindCallback(uint32_t id) const
{
    const uint32_t index = id & 0xFFFFu;
    if (!IsInitialised() || index == 0 || index >= kCapacity || !m_ids.IsIDUsed(index))
        return nullptr;
    return m_pTable[index];
}
