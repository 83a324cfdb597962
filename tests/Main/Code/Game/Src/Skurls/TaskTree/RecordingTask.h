// A task for the tests of the game task tree: it writes what the walks and broadcasts do to it
// into a shared log, and answers IsReadyToPause as the test says. A quiet one does nothing while
// frozen (as most game tasks), so the walks may pass it by; onUpdate and onRender run inside
// its visits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Skurls/TaskTree/TaskObject.h"
#include "XBase/HuxPtr.h"

class RecordingTask : public TaskObject
{
public:
    RecordingTask(std::string name, std::vector<std::string>* log, bool quietWhileFrozen = false)
        : m_name(std::move(name)), m_pLog(log), m_quietWhileFrozen(quietWhileFrozen)
    {
        if (!quietWhileFrozen)
            UpdatedWhileFrozen();
    }

    void Initialise() override { Note("init"); }
    float Update(float gameTime) override
    {
        lastGameTime = gameTime;
        Note("update");
        if (onUpdate)
            onUpdate();
        return TaskObject::Update(gameTime);
    }
    float RenderUpdate(float renderTime) override
    {
        Note("render");
        if (onRender)
            onRender();
        return TaskObject::RenderUpdate(renderTime);
    }
    void UpdatePaused(float) override
    {
        if (!m_quietWhileFrozen)
            Note("paused");
    }
    void OnDetached() override { Note("detached"); }
    void ReleaseReferences() override
    {
        Note("release");
        TaskObject::ReleaseReferences();
    }
    void MarkClosing() override
    {
        Note("closing");
        TaskObject::MarkClosing();
    }
    void Shutdown() override { Note("shutdown"); }
    void Pause() override
    {
        Note("pause");
        TaskObject::Pause();
    }
    int32_t IsReadyToPause(float) override { return ready; }

    const std::string& GetName() const { return m_name; }

    int32_t ready = 1;
    std::function<void()> onUpdate, onRender;
    float lastGameTime = -1.0f;

private:
    void Note(const char* what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_name + ":" + what);
    }

    std::string m_name;
    std::vector<std::string>* m_pLog;
    bool m_quietWhileFrozen;
};

// A counted task; the test holds the first reference.
inline HuxPtr<RecordingTask> MakeTask(const char* name, std::vector<std::string>* log, bool quietWhileFrozen = false)
{
    return HuxPtr<RecordingTask>(new RecordingTask(name, log, quietWhileFrozen));
}
