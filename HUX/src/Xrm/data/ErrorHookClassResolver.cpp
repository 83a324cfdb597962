/*
 * Looks up classes through the resolver obtained from the object manager and turns each failed
 * lookup into an error log entry, while the caller still gets the plain null. Both lookups share
 * that one inner resolver; if the constructor could not obtain it, every lookup counts as failed
 * and is reported. The manager is held by plain pointer and must outlive any lookup made here.
 */
#include "Xrm/data/ErrorHookClassResolver.h"

#include "XBase/HuxGuidText.h"
#include "XBase/Huxmo.h"
#include "XBase/XString.h"
#include "Xrm/data/XDataResourceManager.h"

ErrorHookClassResolver::ErrorHookClassResolver(XDataResourceManager* manager) : m_pManager(manager)
{
    Huxmo::GetInstance()->QueryInterface(&IID_IXTypeResolver, m_inner.ReceiveVoid());
}

HRESULT ErrorHookClassResolver::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

uint32_t ErrorHookClassResolver::Release()
{
    // The last reference is recognised before the decrement, since no member may be touched after
    // the delete. With two holders the first call stores and returns 1, and the second deletes and
    // returns 0.
    if (m_refCount == 1)
    {
        delete this;
        return 0;
    }
    return --m_refCount;
}

HuxClass* ErrorHookClassResolver::ResolveClassByName(const char* name)
{
    HuxClass* record = m_inner ? m_inner->ResolveClassByName(name) : nullptr;
    if (record == nullptr)
    {
        XString text;
        text.Format("No class is named \"%s\"", name != nullptr ? name : "");
        m_pManager->AppendError(kReportLevel, text);
    }
    return record;
}

HuxClass* ErrorHookClassResolver::ResolveClassById(const CLSID* classId)
{
    HuxClass* record = m_inner && classId != nullptr ? m_inner->ResolveClassById(classId) : nullptr;
    if (record == nullptr)
    {
        // The placeholder text stays when classId is null, a case that never reaches the inner
        // resolver but is still reported.
        char id[kHuxGuidTextLength + 1] = "(none)";
        if (classId != nullptr)
            HuxFormatGuid(*classId, id);
        XString text;
        text.Format("No class has the id %s", id);
        m_pManager->AppendError(kReportLevel, text);
    }
    return record;
}
