// IXApplication: the application object's interface, the operations every engine program's
// application answers in this order. HuxHelp::HuxAppBase gives the first bodies; the 3D and
// task application bases give the frame, the pause and the quit; the game's application
// derives from the task base.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXStorage;
class Message;
struct HuxAppDesc;

extern const IID IID_IXApplication;

class IXApplication : public IXUnknown
{
public:
    // A folder or a ".zip" archive (any case) put in front of the virtual file system.
    virtual HRESULT Mount(const char* path) = 0;
    // append: lowest priority; otherwise highest. Answers 0.
    virtual HRESULT AddStorage(IXStorage* storage, bool append) = 0;
    // 0 when the message was the application's and is done with, 1 otherwise.
    virtual int32_t HandleMessage(const Message* message) = 0;
    // Answers the previous scale.
    virtual float SetTimeScale(float scale) = 0;
    virtual float GetTimeScale() = 0;
    virtual HRESULT Reschedule(float time) = 0;
    // 0 for the outermost of nested pauses (and resumes), 1 for the others.
    virtual HRESULT Pause() = 0;
    virtual HRESULT Resume() = 0;
    virtual HRESULT Quit() = 0;
    virtual bool IsQuitting() = 0;
    virtual void SetUserValue(uint32_t value) = 0;
    virtual uint32_t GetUserValue() = 0;
    virtual void SetUserFlag(uint8_t flag) = 0;
    virtual uint8_t GetUserFlag() = 0;
    virtual HuxClass* GetClass() = 0;
    // A loop of frames until quit, for programs that own their loop (not the phone's).
    virtual HRESULT Run() = 0;
    virtual HRESULT Initialise(const HuxAppDesc* description) = 0;
    virtual HRESULT Shutdown() = 0;
    virtual HRESULT RequestRendererReset() = 0;
};
