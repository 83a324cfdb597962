/*
 * Defines the class id and the one static meta-record that XEntityClass::GetClass returns; the
 * record is its own parent and has no factory.
 */
#include "XBase/XEntityClass.h"

const CLSID CLSID_XEntityClass = {
    0x6B1E2F04, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x05, 0x01}};

namespace
{
constexpr HuxClassDescriptor kMetaDescriptor = {
    "XEntityClass", 0, sizeof(XEntityClass), &CLSID_XEntityClass, nullptr, 0, 0, 0, nullptr};
HuxClass g_metaRecord(&kMetaDescriptor, &g_metaRecord, nullptr, nullptr, kHuxKind_Meta);
} // namespace

HuxClass* XEntityClass::GetMetaRecord()
{
    return &g_metaRecord;
}
