// The byte sink between the XML writer's text stream and its stream: it forwards every write
// and keeps the first failure (a short write counts as one), so a document that did not reach
// its stream whole is reported instead of passing for written. After a failure it writes
// nothing more. Owned by the writer, uncounted.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class XXmlWriteSink final : public HuxObject<IXSequentialStream, HUX::OnStackNoRefCnt>
{
public:
    XXmlWriteSink() = default;

    // The stream written to (its holder keeps the reference); clears the recorded failure.
    void SetTarget(IXSequentialStream* target)
    {
        m_pTarget = target;
        m_status = S_OK;
    }
    // The first failure since the target was set, else 0.
    HRESULT GetStatus() const { return m_status; }

    HRESULT Read(void*, uint32_t, uint32_t* bytesRead) override
    {
        if (bytesRead != nullptr)
            *bytesRead = 0;
        return E_NOTIMPL;
    }
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;

    HUX_BEGIN_INTERFACE_TABLE(XXmlWriteSink)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    IXSequentialStream* m_pTarget = nullptr;
    HRESULT m_status = S_OK;
};
