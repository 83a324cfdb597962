/*
 * Starts the object runtime, creates objects by class id, passes object graphs through archives
 * held in memory, and captures a module's log. The helpers that create objects call StartOnce
 * first, so a test needs no set-up of its own. WriteArchive and ReadArchive are counterparts
 * linked by a plain byte vector, which a test can alter in between.
 */
#include "HUX/src/XSAnim/AnimTestSupport.h"

#include <gtest/gtest.h>

#include "XBase/HuxClass.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XMemoryStream.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XSAnimClasses.h"
#include "XSAnim/XSAnimModule.h"

namespace AnimTest
{
void StartOnce()
{
    // The initialiser of a local static runs once, on the first call. Its result is kept, so after
    // a failed start each later call fails the assertion again and does not retry.
    static const bool started = []
    {
        XSAnimLinkClasses(nullptr, 0);
        return SUCCEEDED(HuxRunStartupPasses());
    }();
    ASSERT_TRUE(started);
}

HuxPtr<IXAnimClipLibrary> MakeLibrary()
{
    StartOnce();
    HuxPtr<IXAnimClipLibrary> library;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary,
                                           library.ReceiveVoid());
    return library;
}

HRESULT WriteArchive(IXSerializable* root, std::vector<uint8_t>& bytes)
{
    StartOnce();
    HuxPtr<IXObjectOutputStream> writer;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                        writer.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    writer->SetStream(stream);
    hr = writer->WriteObject(root, nullptr);
    // The bytes are copied out before the stream goes away, and also when WriteObject failed, so
    // the caller then gets whatever was written. If the writer could not be created, bytes is left
    // as it was.
    bytes.assign(stream->GetData(), stream->GetData() + stream->GetSize());
    return hr;
}

HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root)
{
    StartOnce();
    HuxPtr<IXObjectInputStream> reader;
    HRESULT hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                        reader.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    HuxPtr<XMemoryStream> stream(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    reader->SetStream(stream);
    IXSerializable* object = nullptr;
    hr = reader->ReadObject(&object, nullptr);
    // Attach takes over the reference that ReadObject handed out without adding another; a plain
    // assignment would leak one.
    root.Attach(object);
    return hr;
}

HuxPtr<IXAnimClipLibrary> ReadLibrary(const std::vector<uint8_t>& bytes)
{
    HuxPtr<IXSerializable> root;
    HuxPtr<IXAnimClipLibrary> library;
    // A successful read may still yield a null root, hence the second test. The library pointer
    // holds its own reference, so it outlives root.
    if (SUCCEEDED(ReadArchive(bytes, root)) && root)
        root.QueryInterface(IID_IXAnimClipLibrary, library);
    return library;
}

uint32_t LiveLibraries()
{
    return XAnimClipLibrary::GetStaticClass()->GetLiveCount();
}

LogCapture::LogCapture() : LogCapture(g_XSAnimUnitContext, "XSAnim") {}

LogCapture::LogCapture(XUnitContext& context, const char* name) : m_context(context)
{
    // The context is stopped before its streams are replaced, and each new stream writes to the
    // sink of the same index; Errors reads index 3.
    m_context.Stop();
    for (int which = 0; which < XLogContext::kStreamCount; ++which)
        m_streams[which] = new XEventLogStream(&m_sinks[which]);
    m_context.StartOver(name, m_streams);
}

LogCapture::~LogCapture()
{
    // Stopping comes first because the context still uses the streams that are deleted next. The
    // sinks are members and so outlive this body.
    m_context.Stop();
    for (XEventLogStream* stream : m_streams)
        delete stream;
}
} // namespace AnimTest
