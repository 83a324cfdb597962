// Test helpers for timelines: a step class whose answers a test scripts and whose calls it
// records, two-component values to ease, and an installer that gives a type number that step's
// creator for one test and puts back what was there.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Animation/cIP2_2DEvent.h"

namespace AniTest
{
// One Apply call: the timeline's current and previous time as the step saw them.
struct Call
{
    int id;
    float t;
    float p;
};

class ScriptedStep final : public cIP2_2DAni
{
public:
    ScriptedStep() = default;
    ScriptedStep(float start, float length, int id = 0) : id(id)
    {
        m_time_start = start;
        m_length = length;
    }

    cIP2_2DAni* Clone() const override
    {
        ScriptedStep* copy = new ScriptedStep();
        copy->CopyFrom(*this);
        copy->id = id;
        copy->answers = answers;
        copy->calls = calls;
        copy->a = a;
        copy->b = b;
        for (int i = 0; i < 2; ++i)
            copy->start[i] = start[i], copy->target[i] = target[i];
        copy->hasValues = hasValues;
        copy->receiver = receiver;
        return copy;
    }
    uint16_t GetType() const override { return 8010; }
    int Apply(float time, float delta) override
    {
        (void)delta;
        const float p = GetOwnerEvent() != nullptr ? GetOwnerEvent()->m_last_time : 0.0f;
        if (calls != nullptr)
            calls->push_back(Call{id, time, p});
        if (onApply)
            onApply(*this);
        if (answers.empty())
            return kAniResult_Continue;
        const int answer = answers.front();
        if (answers.size() > 1)
            answers.erase(answers.begin());
        return answer;
    }
    void Stop() override { ++stops; }
    // Acts on the item of its receiver, by the receiver conventions.
    void RemapIDs() override { receiver = RemapReceiver(receiver); }
    void ReplaceID(uint32_t oldIndex, uint32_t newIndex) override
    {
        receiver = ReplaceReceiver(receiver, oldIndex, newIndex);
    }
    cIP2_2DP* Receiver() const { return FindReceiver(receiver); }
    float GetVelocityIn() const override { return a; }
    float GetVelocityOut() const override { return b; }
    const float* GetStart2() const override { return hasValues ? start : nullptr; }
    const float* GetTarget2() const override { return hasValues ? target : nullptr; }

    int id = 0;
    // Answered in turn; the last one stays.
    std::vector<int> answers;
    std::vector<Call>* calls = nullptr;
    std::function<void(ScriptedStep&)> onApply;
    int stops = 0;
    uint32_t receiver = 0;
    float a = 0.0f;
    float b = 1.0f;
    float start[2] = {0.0f, 0.0f};
    float target[2] = {0.0f, 0.0f};
    bool hasValues = true;
};

// Gives a type number the scripted step for the scope.
class CreatorScope
{
public:
    explicit CreatorScope(uint32_t type) : m_type(type)
    {
        m_previous = cIP2_2DEvent::SetStepCreator(type, []() -> cIP2_2DAni* { return new ScriptedStep(); });
    }
    ~CreatorScope() { cIP2_2DEvent::SetStepCreator(m_type, m_previous); }
    CreatorScope(const CreatorScope&) = delete;
    CreatorScope& operator=(const CreatorScope&) = delete;

private:
    uint32_t m_type;
    cIP2_2DEvent::StepCreator m_previous = nullptr;
};
} // namespace AniTest
