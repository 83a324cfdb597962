// WS_IEventResponder: editing the response table of a responder node, keyed by the name hash of
// the trigger condition it answers.
#pragma once

#include <cstdint>

class WS_IEventResponder
{
public:
    virtual void AddResponse(uint32_t hash) = 0;
    virtual void RemoveResponse(uint32_t hash) = 0;
    virtual bool HasResponse(uint32_t hash) const = 0;

protected:
    ~WS_IEventResponder() = default;
};
