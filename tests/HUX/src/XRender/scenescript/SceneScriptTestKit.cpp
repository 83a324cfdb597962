/*
 * Gives the scene script tests their common ground. A global gtest environment links the scene
 * classes and runs the start-up passes once, before the first test, so that parsing can create
 * scene objects. Scripts are made with each host function name bound to a handler that does
 * nothing, then parsed from text that the file helpers read whole. The log capture swaps the
 * renderer's streams for in-memory sinks while it lives.
 */
#include "SceneScriptTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "XBase/HuxStartup.h"
#include "XS/core/XSClasses.h"

namespace SceneScriptTest
{
namespace
{
class SceneStartup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // ASSERT leaves SetUp at once, so the start-up passes run only after at least one class
        // has been linked.
        ASSERT_GT(XSLinkClasses(nullptr, 0), 0u);
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

[[maybe_unused]] ::testing::Environment* const s_startup = ::testing::AddGlobalTestEnvironment(new SceneStartup);

HRESULT NoOp(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}
} // namespace

const char* const kHostFunctions[4] = {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"};

HuxPtr<SceneScript> MakeScript(int16_t width, int16_t height)
{
    HuxPtr<SceneScript> script(new SceneScript(width, height));
    for (const char* name : kHostFunctions)
        script->RegisterFunction(&NoOp, name);
    return script;
}

HuxPtr<SceneScript> ParseScript(const std::string& text, HRESULT* result, int16_t width, int16_t height)
{
    HuxPtr<SceneScript> script = MakeScript(width, height);
    *result = script->Parse(text.c_str());
    return script;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<missing " + path + ">";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string BundleFile(const char* relative)
{
    return std::string(HUX_BUNDLE_SOURCE_DIR) + "/" + relative;
}

std::string TestFile(const char* name)
{
    return std::string(HUX_XRENDER_TEST_DIR) + "/scenescript/" + name;
}

RenderLogCapture::RenderLogCapture()
{
    g_XRenderUnitContext.Stop();
    for (int which = 0; which < XLogContext::kStreamCount; ++which)
        m_streams[which] = new XEventLogStream(&m_sinks[which]);
    g_XRenderUnitContext.StartOver("XRender", m_streams);
}

RenderLogCapture::~RenderLogCapture()
{
    // The context is stopped before its streams are deleted. The sinks are members, so they
    // outlast the streams that write to them.
    g_XRenderUnitContext.Stop();
    for (XEventLogStream* stream : m_streams)
        delete stream;
}
} // namespace SceneScriptTest
