/*
 * Hands out type ids and supplies the defaults that concrete type infos override. Only the default
 * constructor advances the counter; the one taking a fixed id leaves it alone. Field queries
 * report no fields, whereas the value operations answer E_NOTIMPL, so a type that lacks one
 * reports failure.
 */
#include "XBase/TypeInfo.h"

#include <atomic>

namespace XBase
{
namespace
{
// Constant-initialised, so type infos built by any file's initialiser see it ready.
constinit std::atomic<uint16_t> g_lastTypeId{kTypeId_Enum};
} // namespace

// fetch_add answers the value before the addition, hence the + 1: the first object finds 20 and
// gets 21. Relaxed order is enough, as only the number's uniqueness matters. Ids follow
// construction order, which C++ leaves open between files.
TypeInfo::TypeInfo()
    : m_typeId(static_cast<uint16_t>(g_lastTypeId.fetch_add(1, std::memory_order_relaxed) + 1))
{
}

uint16_t TypeInfo::GetLastTypeId()
{
    return g_lastTypeId.load(std::memory_order_relaxed);
}

// A null name inside an existing descriptor also gives "", so the result is never null.
const char* TypeInfo::GetName()
{
    const HuxClassDescriptor* descriptor = GetDescriptor();
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "";
}

FieldInfo** TypeInfo::GetFields(uint32_t*)
{
    return nullptr;
}
uint32_t TypeInfo::GetFieldCount()
{
    return 0;
}
HRESULT TypeInfo::Reserved1()
{
    return S_OK;
}
HRESULT TypeInfo::Reserved2()
{
    return S_OK;
}
HRESULT TypeInfo::Reserved3()
{
    return S_OK;
}
HRESULT TypeInfo::Reserved4()
{
    return S_OK;
}
HRESULT TypeInfo::Reserved5()
{
    return S_OK;
}
HRESULT TypeInfo::Reserved6()
{
    return S_OK;
}

HRESULT TypeInfo::WriteValues(IXObjectOutputStream*, const void*, const char*, uint32_t, const char* const*)
{
    return E_NOTIMPL;
}

HRESULT TypeInfo::ReadValues(IXObjectInputStream*, void*, const char*, uint32_t, const char* const*)
{
    return E_NOTIMPL;
}

HRESULT TypeInfo::ToString(XString&, const void*, const char* const*)
{
    return E_NOTIMPL;
}
HRESULT TypeInfo::FromString(void*, const char*, const char* const*)
{
    return E_NOTIMPL;
}
HRESULT TypeInfo::Reserved7()
{
    return E_NOTIMPL;
}
HRESULT TypeInfo::Reserved8()
{
    return E_NOTIMPL;
}
} // namespace XBase
