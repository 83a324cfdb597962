// Test helpers of the animation module: the start-up passes, libraries made by class id, keys
// and channels in a line each, binary archives in memory, and bodies written by hand (a
// library's older full form, or damaged ones) under the library's own class, so the archive
// reader makes a real XAnimClipLibrary and hands it the body.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <string>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectOutputStream.h"
#include "XSAnim/IXAnimClipLibrary.h"

class XEventLogStream;

namespace AnimTest
{
// Runs the start-up passes once, with every animation class linked.
void StartOnce();

HuxPtr<IXAnimClipLibrary> MakeLibrary();

inline XAnimKey Key(float time, float value, float inX = 1.0f, float inY = 0.0f, float outX = 1.0f,
                    float outY = 0.0f)
{
    return {time, value, inX, inY, outX, outY};
}
inline XAnimChannelRecord Channel(uint16_t bits, std::vector<XAnimKey> keys, uint16_t binding = 0)
{
    XAnimChannelRecord channel;
    channel.Bits = bits;
    channel.BindingIndex = binding;
    channel.Keys = std::move(keys);
    return channel;
}

// A body written by a function, stored under the XAnimClipLibrary class.
class RawBody final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    typedef std::function<void(IXObjectOutputStream*)> Writer;
    static HuxPtr<RawBody> Make(Writer writer);

    HuxClass* GetClass() override;
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream*) override { return E_NOTIMPL; }

    HUX_BEGIN_INTERFACE_TABLE(RawBody)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSerializable)
    HUX_END_INTERFACE_TABLE()

private:
    explicit RawBody(Writer writer) : m_writer(std::move(writer)) {}
    Writer m_writer;
};

// The older full body: every clip has one channel per binding, in binding order.
struct LegacyChannel
{
    bool mustContribute = true;
    bool isLinear = false;
    bool isStatic = false;
    bool isWeighted = false;
    uint32_t postInfinity = kInfinityConstant;
    uint32_t preInfinity = kInfinityConstant;
    std::vector<XAnimKey> keys;
};
struct LegacyClip
{
    const char* name;
    float duration;
    std::vector<LegacyChannel> channels;
};
struct LegacyLibrary
{
    const char* name;
    std::vector<XAnimBindingRecord> bindings;
    std::vector<LegacyClip> clips;
};
void WriteLegacyBody(IXObjectOutputStream* out, const LegacyLibrary& library);
// One binding's values in stored order.
void WriteBinding(IXObjectOutputStream* out, const XAnimBindingRecord& binding);
// A key's six floats in stored order (tangents, then time and value).
void WriteKey(IXObjectOutputStream* out, const XAnimKey& key);

// Writes a binary archive rooted at root; the writer's answer.
HRESULT WriteArchive(IXSerializable* root, std::vector<uint8_t>& bytes);
// Reads one; the reader's answer, the root (or null) in root.
HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root);
// The library an archive holds as its root, or null.
HuxPtr<IXAnimClipLibrary> ReadLibrary(const std::vector<uint8_t>& bytes);

// Live XAnimClipLibrary objects.
uint32_t LiveLibraries();

// Opens the animation module's log streams over capture sinks for the life of the object.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Errors() { return m_sinks[3].Text(); }

private:
    LogCaptureStream m_sinks[4];
    XEventLogStream* m_streams[4];
};
} // namespace AnimTest
