// A task for the tests of the game task tree: it writes what the walks and broadcasts do to it
// into a shared log, and answers IsReadyToPause as the test says.
#pragma once

#include <string>
#include <vector>

#include "Skurls/TaskTree/TaskObject.h"
#include "XBase/HuxPtr.h"

class RecordingTask : public TaskObject
{
public:
    RecordingTask(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_pLog(log) {}

    void Initialise() override { Note("init"); }
    float Update(float gameTime) override
    {
        lastGameTime = gameTime;
        Note("update");
        return TaskObject::Update(gameTime);
    }
    float RenderUpdate(float renderTime) override
    {
        Note("render");
        return TaskObject::RenderUpdate(renderTime);
    }
    void UpdatePaused(float) override { Note("paused"); }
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
    float lastGameTime = -1.0f;

private:
    void Note(const char* what)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_name + ":" + what);
    }

    std::string m_name;
    std::vector<std::string>* m_pLog;
};

// A counted task; the test holds the first reference.
inline HuxPtr<RecordingTask> MakeTask(const char* name, std::vector<std::string>* log)
{
    return HuxPtr<RecordingTask>(new RecordingTask(name, log));
}
