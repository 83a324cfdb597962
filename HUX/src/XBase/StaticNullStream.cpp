/*
 * Implements a stream whose operations succeed without doing anything, and registers its class
 * record during static initialisation. Within a file such objects are initialised in order of
 * definition, so g_record stands before the registrar that takes its address.
 */
#include "XBase/StaticNullStream.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseModule.h"
#include "XBase/XNullStream.h"

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "StaticNullStream", 0, sizeof(StaticNullStream), nullptr, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, XNullStream::GetStaticClass(), nullptr);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

HuxClass* StaticNullStream::GetStaticClass()
{
    return &g_record;
}

HRESULT StaticNullStream::Read(void*, uint32_t, uint32_t*)
{
    return S_OK;
}

// The byte count stays unset: StreamWriter, which starts its count at 0, therefore answers E_FAIL
// for any non-empty write here.
HRESULT StaticNullStream::Write(const void*, uint32_t, uint32_t*)
{
    return S_OK;
}

HRESULT StaticNullStream::Seek(int32_t, int32_t, uint32_t*)
{
    return S_OK;
}

HRESULT StaticNullStream::SetSize(uint32_t)
{
    return S_OK;
}

HRESULT StaticNullStream::Stat(XStreamStat*)
{
    return S_OK;
}

HuxClass* StaticNullStream::GetClass()
{
    return &g_record;
}
