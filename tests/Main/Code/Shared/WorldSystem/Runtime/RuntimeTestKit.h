// Test helpers for the run-time graph and its nodes: a fixture whose nodes the run-time graph's
// scene graph makes by type number (the world graph started as for the world nodes, the event
// registry switched on and emptied), conditions built field by field, and a watcher that
// records what fired.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Runtime/RT_Message.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "WorldSystem/Runtime/WS_TriggeredDelegate.h"
#include "XMath/XMatrix4.h"

namespace RuntimeTest
{
using NodeTest::Bits;
constexpr uint16_t kPlacement = 2002;
constexpr uint16_t kTrigger = 2016;
constexpr uint16_t kParticle = 2017;
constexpr uint16_t kHUXObject = 2018;
constexpr uint16_t kSound = 2020;
constexpr uint16_t kText = 2021;

// A condition of size width x height (centred on the node), with a rule and a name.
inline RT_Message Condition(float width, float height, uint32_t rule = RT_Message::kAlways, const char* name = "hit",
                            int32_t entityType = 0)
{
    RT_Message m;
    m.Left = -width / 2;
    m.Right = width / 2;
    m.Top = height / 2;
    m.Bottom = -height / 2;
    m.m_MessageType = rule;
    m.m_eEntityType = entityType;
    m.SetName(name);
    return m;
}

inline WS_WorldMessage Circle(float x, float y, float r, uint32_t entity = 0)
{
    WS_WorldMessage w = {};
    w.x = x, w.y = y, w.radius = r, w.kind = WS_WorldMessage::kCircle, w.entityType = entity;
    return w;
}

inline WS_WorldMessage Box(float x, float y, float width, float height, uint32_t entity = 0, float angle = 0)
{
    WS_WorldMessage w = {};
    w.x = x, w.y = y, w.right = width, w.bottom = -height, w.angle = angle;
    w.kind = WS_WorldMessage::kBox, w.entityType = entity;
    return w;
}

inline WS_WorldMessage Cone(float x, float y, float dx, float dy, float halfAngle, uint32_t entity = 0)
{
    WS_WorldMessage w = {};
    w.x = x, w.y = y, w.directionX = dx, w.directionY = dy, w.angle = halfAngle, w.right = 1, w.bottom = -1;
    w.kind = WS_WorldMessage::kCone, w.entityType = entity;
    return w;
}

// Records each fired condition's name, with an optional action on each.
class Watcher : public WS_TriggeredDelegate
{
public:
    void OnTriggered(const RT_Message& message) override
    {
        fired.push_back(static_cast<const char*>(message.m_Name));
        if (then)
            then(message);
    }
    std::vector<std::string> fired;
    std::function<void(const RT_Message&)> then;
};

class RuntimeNodes : public NodeTest::WorldNodes
{
protected:
    void SetUp() override
    {
        NodeTest::WorldNodes::SetUp();
        ES_EntityManager::Clear();
        ES_EntityManager::SetActive(true);
        WS_System::GetInstance()->SetWorldPaused(false);
        WS_System::GetInstance()->SetGameTimeSource(nullptr);
        runtime = new WS_RunTimeSceneGraph;
    }
    void TearDown() override
    {
        delete runtime;
        ES_EntityManager::Clear();
        WS_System::GetInstance()->SetWorldPaused(false);
        WS_System::GetInstance()->SetGameTimeSource(nullptr);
        NodeTest::WorldNodes::TearDown();
    }
    // A node of the run-time graph, made by type number (under parent when given).
    template <class T = WS_RSGNodeTrigger> T* MakeRuntime(uint16_t type, const WS_SGNodeBase* parent = nullptr)
    {
        WS_SGNodeBase* node =
            runtime->GetSceneGraph().CreateNode(type, 0, parent != nullptr ? parent->GetID() : nullptr, true, false);
        EXPECT_NE(node, nullptr);
        return dynamic_cast<T*>(node);
    }
    // The run-time graph's update with no messages queued beyond those posted.
    void Frame()
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        runtime->Update(nullptr, true, identity, 0.0f);
    }

    WS_RunTimeSceneGraph* runtime = nullptr;
};
} // namespace RuntimeTest
