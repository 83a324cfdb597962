/*
 * Turns the field mismatches an object reader meets into error log entries, each prefixed with the
 * object's class name. Names on two small ignore lists are dropped first. Every callback answers
 * S_OK, so a mismatch is logged but never handed back to the reader as a failure.
 */
#include "Xrm/data/ErrorHookFieldResolver.h"

#include <cstring>

#include "XBase/XString.h"
#include "Xrm/data/XDataContainerOps.h"
#include "Xrm/data/XDataResourceManager.h"

namespace
{
bool IsOneOf(const char* name, const char* const* names)
{
    // The walk ends only at the null entry, so each list must keep its closing nullptr. The match
    // is exact and case-sensitive: "id" is ignored as unread, "ID" would be reported.
    for (; *names != nullptr; ++names)
        if (std::strcmp(name, *names) == 0)
            return true;
    return false;
}

const char* const kIgnoredMissing[] = {"InternalFlags", "UserFlags", "DxFieldCount", nullptr};
const char* const kIgnoredUnread[] = {"id", nullptr};
} // namespace

HRESULT ErrorHookFieldResolver::OnObjectRead(uint32_t, IXSerializable*)
{
    return S_OK;
}

HRESULT ErrorHookFieldResolver::OnUnreadField(IXSerializable* object, const char* name, const char* text)
{
    if (name == nullptr || IsOneOf(name, kIgnoredUnread))
        return S_OK;
    XString report;
    report.Format("%s: the field \"%s\" was not read (\"%s\")", XDataClassName(object), name,
                  text != nullptr ? text : "");
    m_pManager->AppendError(kUnreadLevel, report);
    return S_OK;
}

HRESULT ErrorHookFieldResolver::OnMissingField(IXSerializable* object, const char* name)
{
    if (name == nullptr || IsOneOf(name, kIgnoredMissing))
        return S_OK;
    XString report;
    report.Format("%s: the field \"%s\" is missing", XDataClassName(object), name);
    m_pManager->AppendError(kMissingLevel, report);
    return S_OK;
}
