// Test helpers of the animation module: the start-up passes, libraries made by class id, keys
// and channels in a line each, binary archives in memory and the module's error log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "HUX/src/XSAnim/ClipLibraryBodies.h"
#include "XBase/HuxPtr.h"
#include "XBase/XUnitContext.h"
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

// Writes a binary archive rooted at root; the writer's answer.
HRESULT WriteArchive(IXSerializable* root, std::vector<uint8_t>& bytes);
// Reads one; the reader's answer, the root (or null) in root.
HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root);
// The library an archive holds as its root, or null.
HuxPtr<IXAnimClipLibrary> ReadLibrary(const std::vector<uint8_t>& bytes);

// Live XAnimClipLibrary objects.
uint32_t LiveLibraries();

// Opens a module's log streams (the animation module's unless another is named) over capture
// sinks for the life of the object.
class LogCapture
{
public:
    LogCapture();
    explicit LogCapture(XUnitContext& context, const char* name);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Errors() { return m_sinks[3].Text(); }

private:
    XUnitContext& m_context;
    LogCaptureStream m_sinks[4];
    XEventLogStream* m_streams[4];
};
} // namespace AnimTest
