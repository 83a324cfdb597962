// Small tasks and a manager fixture shared by the task tests: probe tasks of each kind that
// record their calls and answer what the test sets, and a flag-driven manager built with the
// application's sizes (128 slots, 64 logic, 35 services, a 1,024-byte ring).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/XEngineSettings.h"
#include "XTask/Entity.h"
#include "XTask/LogicEntity.h"
#include "XTask/Message.h"
#include "XTask/Service.h"
#include "XTask/TaskManager.h"

namespace TaskTestKit
{
struct Call
{
    std::string who;
    char what; // 'S' scheduled, 'F' every frame, 'U' update, 'M' message
    float time;
    uint32_t detail; // message type, or update type for calls
};

std::vector<Call>& Calls();
// The names of the calls of one kind, in order.
std::vector<std::string> Names(char what);
// True when every call of one kind ran with the given update type (and at least one ran).
bool AllRanWith(char what, TaskUpdateEnum type);
int& Destroyed();

// Records of the probe classes (on the start-up chain, so class walks see them).
HuxClass* ServiceRecord();     // "ProbeService", a service
HuxClass* EntityRecord();      // "ProbeEntity", an entity
HuxClass* EntityChildRecord(); // "ProbeEntityChild", derived from ProbeEntity
HuxClass* EntityGrandRecord(); // "ProbeEntityGrand", derived from ProbeEntityChild
HuxClass* LogicRecord();       // "ProbeLogic", a logic entity
HuxClass* MetaKindRecord();    // kind 4, derived from BaseTask
HuxClass* AlphaRecord();       // "Alpha", an entity
HuxClass* BetaRecord();        // "Beta", an entity

template <class Base> class Probe : public Base
{
public:
    Probe(HuxClass* record, std::string name) : Base(record), m_name(std::move(name)) {}

    uint32_t flags = kTaskUpdateFlag_Scheduled;
    float scheduledAnswer = kTaskNever;
    float everyFrameAnswer = 0.0f;
    float updateAnswer = kTaskNever;
    int32_t messageAnswer = 0;
    std::function<void(float)> onRun;
    std::function<void(Message*)> onMessage;
    std::vector<uint16_t> received;

    float UpdateScheduled(float time) override { return Run('S', time, scheduledAnswer); }
    float UpdateEveryFrame(float time) override { return Run('F', time, everyFrameAnswer); }
    float Update(float time) override { return Run('U', time, updateAnswer); }
    uint32_t GetUpdateFlags() override { return flags; }
    int32_t HandleMessage(Message* message) override
    {
        received.push_back(message->Type);
        Calls().push_back({m_name, 'M', 0.0f, message->Type});
        Base::HandleMessage(message);
        if (onMessage)
            onMessage(message);
        return messageAnswer;
    }
    const std::string& Name() const { return m_name; }

protected:
    ~Probe() override { ++Destroyed(); }

private:
    float Run(char what, float time, float answer)
    {
        TaskManager* manager = TaskManager::GetInstance();
        Calls().push_back(
            {m_name, what, time, manager != nullptr ? static_cast<uint32_t>(manager->GetUpdateType()) : 0u});
        if (onRun)
            onRun(time);
        return answer;
    }

    std::string m_name;
};

typedef Probe<Service> ProbeService;
typedef Probe<Entity> ProbeEntity;
typedef Probe<LogicEntity> ProbeLogic;
typedef Probe<BaseTask> ProbeTask;

// Settings: the application's sizes unless the test gives others.
struct Sizes
{
    const char* maxTasks = "128";
    const char* maxLogic = "64";
    const char* maxServices = "35";
    const char* bufferSize = "1024";
};

class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh manager built with sizes; false when the set-up refused them.
    bool Rebuild(const Sizes& sizes, uint8_t useUpdateFlags = 1);

    // Made with count 0; the manager's table takes the first reference.
    ProbeService* NewService(const std::string& name) { return new ProbeService(ServiceRecord(), name); }
    ProbeEntity* NewEntity(const std::string& name, HuxClass* record = EntityRecord())
    {
        return new ProbeEntity(record, name);
    }
    ProbeLogic* NewLogic(const std::string& name) { return new ProbeLogic(LogicRecord(), name); }

    TaskManager* manager = nullptr;

private:
    EngineSetting m_settings[5] = {};
};
} // namespace TaskTestKit
