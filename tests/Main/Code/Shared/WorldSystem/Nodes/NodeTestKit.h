// Test helpers for world nodes: a fixture with a fresh type registry whose nodes are made by the
// world scene graph's factory (the world graph and the render-id pool started as the world
// system starts them, and emptied after the test), JSON documents parsed as the readers get
// them and nodes written and parsed back, a render manager made by its class record drawing
// into a recording primitive system with a script of four enabled layers, and icon textures
// the resource system would hand out.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <json/value.h>
#include <rapidjson/document.h>

#include "HUX/src/XRender/primitives/PrimitiveTestKit.h"
#include "Main/Code/Shared/WorldSystem/Ids/FreshRegistry.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Utility/WS_EditorTexture.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XRender/XMetalRenderManager.h"

namespace NodeTest
{
using PrimitiveTest::Bits;

// A binary file's JSON section: the length in the machine's order, then the text.
std::string Section(const std::string& text, uint32_t length);
// A stream over a copy of the bytes.
HuxPtr<XMemoryStream> StreamOf(const std::string& bytes);

// Parsed as the world readers parse (failing the test when it does not parse).
rapidjson::Document Parse(const std::string& text);
// The index half of the document's "WSIDBase" "m_ID"; 0 when it names none.
uint16_t OwnIndex(const rapidjson::Value& doc);
// The node's SerialiseOut as text ("" when it answers false).
std::string Write(const WS_SGNodeBase& node);

// Every render id free again and the pool still started: the world system counts itself started
// and never starts its pools again, so a pool left shut would leave a later start-up (the game's
// own) with no render ids at all.
void FreshRenderIds();

class WorldNodes : public FreshRegistry
{
protected:
    void SetUp() override;
    void TearDown() override;

    WS_SceneGraph& World() { return WS_System::GetInstance()->GetWorldSceneGraph(); }
    // A node of that type made and registered by the world graph (index 0: the lowest free).
    template <class T> T* Make(uint16_t type, uint16_t index = 0)
    {
        WS_SGNodeBase* node = World().CreateNode(type, index, nullptr, true, true);
        EXPECT_NE(node, nullptr);
        return dynamic_cast<T*>(node);
    }
    // The node read from the document, made by type number as the scene-graph reader makes it:
    // under the index its "WSIDBase" names (the lowest free one when it names none).
    template <class T> T* Read(uint16_t type, const std::string& json, bool* answer = nullptr)
    {
        const rapidjson::Document doc = Parse(json);
        T* node = Make<T>(type, OwnIndex(doc));
        const bool read = node->SerialiseIn(doc);
        if (answer != nullptr)
            *answer = read;
        return node;
    }
    // The node written, deleted (its index is free again) and read back as a new node of the
    // type under the index it wrote.
    template <class T> T* ReadBack(uint16_t type, T* node)
    {
        const std::string written = Write(*node);
        EXPECT_FALSE(written.empty());
        World().DeleteNode(*node->GetID());
        return Read<T>(type, written);
    }
};

// The world system in another run mode while it lives (initialised, as the program leaves it).
class RunMode
{
public:
    explicit RunMode(int32_t mode);
    ~RunMode();
    RunMode(const RunMode&) = delete;
    RunMode& operator=(const RunMode&) = delete;

private:
    int32_t m_previous;
};

// An icon texture as the resource system keeps it.
struct FakeTexture
{
    HMetalTexture* handle = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    float uv[4] = {0, 0, 1, 1};
    int found = 0;
    bool subImage = false;
};

// Installs itself as the icon-texture source while it lives; textures by index.
class FakeTextures
{
public:
    FakeTextures();
    ~FakeTextures();
    FakeTextures(const FakeTextures&) = delete;
    FakeTextures& operator=(const FakeTextures&) = delete;

    std::map<uint16_t, FakeTexture> byIndex;
    // The ids asked for, in order.
    std::vector<XID> asked;

private:
    const WS_EditorTexture::Source* m_previous;
};

// A GPU texture handle that is never drawn with (the recording system reads no texture).
HMetalTexture* FakeHandle(int n);

// The render manager made by its class record, drawing into a recording primitive system; its
// script has layers 0 to 3, all enabled. Tiers 1, 2 and 3 map to layers 1, 2 and 3.
// The bundle's own scene script, parsed with the game's script commands standing in as no-ops;
// the test fails when it does not parse.
HuxPtr<SceneScript> BundleSceneScript(uint32_t width, uint32_t height);

class DrawRig
{
public:
    explicit DrawRig(uint32_t capacity = 64);
    ~DrawRig();
    DrawRig(const DrawRig&) = delete;
    DrawRig& operator=(const DrawRig&) = delete;

    void EnableLayer(uint32_t layer, bool enabled);
    // Records handed out in the layer since the rig was made, in order.
    uint64_t Count(uint32_t layer);
    const XPrimitive& At(uint32_t layer, uint64_t i);

    PrimitiveTest::RecordingPrimitiveSystem system;

private:
    HuxPtr<XMetalRenderManager> m_pManager;
    HuxPtr<SceneScript> m_pScript;
};
} // namespace NodeTest
