// Shared pieces of the XML archive tests (the bundler's too): memory streams in and out of
// text, one-call document writing and reading, and a hook that records what the reader
// reports. The XXml test program also captures the module's log (XmlTestSupport.cpp).
#pragma once

#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputHook.h"
#include "XBase/XMemoryStream.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"

// Everything the XXml module logged since the last call, then forgotten (XXml tests only).
std::string TakeXmlLog();

inline HuxPtr<XMemoryStream> StreamOf(const std::string& text)
{
    return HuxPtr<XMemoryStream>(XMemoryStream::CreateCopy(text.data(), static_cast<uint32_t>(text.size())));
}

inline std::string TextOf(XMemoryStream* stream)
{
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

// Writes root as a document with a new writer; answers the text (and the status in *status).
inline std::string WriteXml(IXSerializable* root, HRESULT* status = nullptr, bool skipDefaults = true)
{
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
    writer->SetStream(stream);
    writer->SetSkipDefaults(skipDefaults ? 1 : 0);
    const HRESULT hr = writer->WriteObject(root, nullptr);
    if (status != nullptr)
        *status = hr;
    return TextOf(stream);
}

// Reads a document with a new reader; answers the status, the root in root.
inline HRESULT ReadXml(const std::string& text, HuxPtr<IXSerializable>& root,
                       IXObjectInputHook* hook = nullptr)
{
    HuxPtr<XMemoryStream> stream = StreamOf(text);
    HuxPtr<XXmlObjectIn> reader(XXmlObjectIn::Create());
    reader->SetStream(stream);
    reader->SetInputHook(hook);
    return reader->ReadObject(root.Receive(), nullptr);
}

class RecordingHook final : public IXObjectInputHook
{
public:
    HRESULT OnObjectRead(uint32_t, IXSerializable*) override { return S_OK; }
    HRESULT OnUnreadField(IXSerializable*, const char* name, const char* text) override
    {
        unread.push_back(std::string(name) + "=" + text);
        return S_OK;
    }
    HRESULT OnMissingField(IXSerializable*, const char* name) override
    {
        missing.push_back(name);
        return S_OK;
    }

    std::vector<std::string> unread;
    std::vector<std::string> missing;
};
