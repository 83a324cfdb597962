#include "HuxScript/ChunkReader.h"

#include "XBase/HuxPtr.h"
#include "XBase/XBufferedStream.h"

namespace HuxScript
{
HRESULT ChunkReader::Open(IXStream* file)
{
    m_remaining = 0;
    if (file == nullptr)
        return E_POINTER;

    // The bounds below rest on the size; a stream that cannot give one is not read.
    XStreamStat stat;
    uint32_t position = 0;
    if (FAILED(file->Stat(&stat)) || FAILED(file->Seek(0, kXSeek_Current, &position)) || position > stat.size)
        return E_FAIL;

    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(file));
    if (!buffered)
        return E_FAIL;
    // The buffered stream counts from 0; the file's reads start where the file stands.
    if (position > 0 && FAILED(buffered->Seek(static_cast<int32_t>(position), kXSeek_Start, nullptr)))
        return E_FAIL;
    m_remaining = stat.size - position;
    return Attach(buffered);
}

HRESULT ChunkReader::Read(void* buffer, uint32_t count)
{
    if (count > m_remaining)
        return E_FAIL;
    const HRESULT hr = StreamReader::Read(buffer, count);
    if (FAILED(hr))
        return hr;
    m_remaining -= count;
    return S_OK;
}
} // namespace HuxScript
