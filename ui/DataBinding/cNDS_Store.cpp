/*
 * Wraps one typed store behind a base pointer and forwards calls to it. Create picks the concrete
 * class from the type number, and the array getters compare that number before they forward.
 * Nothing here takes m_lock, so callers that share the store between threads hold it themselves
 * through GetLock.
 */
#include "ui/DataBinding/cNDS_Store.h"

#include "ui/DataBinding/cNDS_FLOAT_Store.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_INT_Store.h"
#include "ui/DataBinding/cNDS_PtrStore.h"

cNDS_Store::~cNDS_Store()
{
    // The header only forward-declares cNDS_Base_Store, so the delete sits here, where the full
    // type is known and the typed store's destructor frees the values it owns.
    delete m_pTyped;
}

void cNDS_Store::Release()
{
    delete m_pTyped;
    // Cleared so that a later Release or the destructor does not delete the same store twice.
    m_pTyped = nullptr;
}

void cNDS_Store::Reset()
{
    if (m_pTyped != nullptr)
        m_pTyped->Reset();
}

uint32_t* cNDS_Store::GetIDArray()
{
    return m_pTyped != nullptr && m_pTyped->GetType() == kType_ID ? m_pTyped->GetIDArray() : nullptr;
}

int32_t* cNDS_Store::GetIntArray()
{
    return m_pTyped != nullptr && m_pTyped->GetType() == kType_Int ? m_pTyped->GetIntArray() : nullptr;
}

float* cNDS_Store::GetFloatArray()
{
    return m_pTyped != nullptr && m_pTyped->GetType() == kType_Float ? m_pTyped->GetFloatArray() : nullptr;
}

void** cNDS_Store::GetPtrArray()
{
    return m_pTyped != nullptr && m_pTyped->GetType() == kType_Ptr ? m_pTyped->GetPtrArray() : nullptr;
}

bool cNDS_Store::Create(uint32_t type)
{
    // Types outside 1 to 9 are refused before Release, so the held store survives; type 2 passes
    // this test, drops the held store and then fails in the switch.
    if (type < 1 || type > 9)
        return false;
    if (m_pTyped != nullptr && m_pTyped->GetType() == type)
        return true;
    Release();
    switch (type)
    {
    case kType_ID:
        m_pTyped = new cNDS_ID_Store;
        return true;
    case kType_Int:
        m_pTyped = new cNDS_INT_Store;
        return true;
    case kType_Float:
        m_pTyped = new cNDS_FLOAT_Store;
        return true;
    case kType_Ptr:
        m_pTyped = new cNDS_PtrStore;
        return true;
    default:
        return false;
    }
}

int32_t cNDS_Store::GetRemembered(int32_t i) const
{
    // A 0 can also mean that no typed store is held.
    return m_pTyped != nullptr ? m_pTyped->GetRemembered(i) : 0;
}

void cNDS_Store::SetRemembered(int32_t i, int32_t row)
{
    if (m_pTyped != nullptr)
        m_pTyped->SetRemembered(i, row);
}

void cNDS_Store::ClearRemembered(int32_t i)
{
    if (m_pTyped != nullptr)
        m_pTyped->ClearRemembered(i);
}

int32_t cNDS_Store::GetMark(int32_t i) const
{
    return m_pTyped != nullptr ? m_pTyped->GetMark(i) : 0;
}

void cNDS_Store::SetMark(int32_t i, int32_t value)
{
    if (m_pTyped != nullptr)
        m_pTyped->SetMark(i, value);
}

void cNDS_Store::ClearMark(int32_t i)
{
    if (m_pTyped != nullptr)
        m_pTyped->ClearMark(i);
}
