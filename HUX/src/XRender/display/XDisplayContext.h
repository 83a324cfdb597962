// XDisplayContext: what a display keeps of the device it draws with. The physical display embeds
// one and hands it out from GetContext; the display manager activates it when its display
// becomes current and lets a later physical display share the first one's. Not counted: it
// lives inside its display.
#pragma once

#include <cstdint>

class XDisplayContext
{
public:
    virtual ~XDisplayContext() = default;

    virtual int32_t Initialise() = 0;
    // Back to the state after construction; answers the context.
    virtual XDisplayContext* Reset() { return this; }
    virtual bool IsReady() const = 0;
    // Receives the handle of another display's context.
    virtual int32_t ShareFrom(void* handle) = 0;
    virtual void* GetHandle() const = 0;
    // The context's display became current.
    virtual int32_t Activate() = 0;
};
