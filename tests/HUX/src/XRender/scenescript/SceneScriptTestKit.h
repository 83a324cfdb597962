// Test helpers for the scene script: the start-up that registers the scene classes (layers
// make their scene graph by class id), a capture of the renderer's error log, scripts made
// with the host functions registered as the game's service does, and files read whole.
#pragma once

#include <string>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "XBase/HuxPtr.h"
#include "XBase/XEventLogStream.h"
#include "XRender/XRenderModule.h"
#include "XRender/scenescript/SceneScript.h"

namespace SceneScriptTest
{
// The host functions the engine's script calls.
extern const char* const kHostFunctions[4];

// A script of that display size holding one reference, the host functions registered.
HuxPtr<SceneScript> MakeScript(int16_t width = 1136, int16_t height = 640);
// The same, parsed; result receives Parse's answer.
HuxPtr<SceneScript> ParseScript(const std::string& text, HRESULT* result, int16_t width = 1136,
                                int16_t height = 640);

// The file's bytes, or "<missing path>".
std::string ReadFile(const std::string& path);
std::string BundleFile(const char* relative);
std::string TestFile(const char* name);

// Opens the renderer's log streams over capture sinks for the life of the object.
class RenderLogCapture
{
public:
    RenderLogCapture();
    ~RenderLogCapture();
    RenderLogCapture(const RenderLogCapture&) = delete;
    RenderLogCapture& operator=(const RenderLogCapture&) = delete;

    std::string Errors() { return m_sinks[XLogContext::kStream_Error].Text(); }

private:
    LogCaptureStream m_sinks[XLogContext::kStreamCount];
    XEventLogStream* m_streams[XLogContext::kStreamCount];
};
} // namespace SceneScriptTest
