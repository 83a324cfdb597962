/*
 * Opens a module's log streams over base streams and deletes them again. Start looks up the bases
 * in the module's log set and hands them to StartOver, which does its work once until Stop clears
 * the started flag.
 */
#include "XBase/XUnitContext.h"

#include <new>

#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxModule.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XString.h"

HRESULT XUnitContext::Start(HuxModule* module)
{
    if (module == nullptr)
        return E_POINTER;
    XEventLogStream* base[kStreamCount];
    for (int which = 0; which < kStreamCount; ++which)
        base[which] = HuxGetBaseLogStream(module->logSet, which);
    return StartOver(module->name, base);
}

HRESULT XUnitContext::StartOver(const char* moduleName, XEventLogStream* const base[kStreamCount])
{
    if (m_bStarted)
        return S_OK;
    m_bStarted = true;
    XString prefix;
    prefix.Format("%-10s | ", moduleName != nullptr ? moduleName : "");
    for (int which = 0; which < kStreamCount; ++which)
    {
        XEventLogStream* stream = new (std::nothrow) XEventLogStream(base[which]);
        if (stream != nullptr)
            stream->SetPrefix(prefix);
        // A failed allocation stores null here and the start still answers S_OK, so a slot may be
        // empty in a started context.
        m_pStreams[which] = stream;
    }
    return S_OK;
}

HRESULT XUnitContext::Stop()
{
    // No-destroy streams: a release would never free them.
    for (XEventLogStream*& stream : m_pStreams)
    {
        delete stream;
        stream = nullptr;
    }
    m_bStarted = false;
    return S_OK;
}
