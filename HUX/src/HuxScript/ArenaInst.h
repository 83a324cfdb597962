// HuxScript::ArenaInst: the one arena of the process, created by the script system's start-up.
// It has no state of its own: every operation goes to the process-wide data segment or the
// loaded-chunk list, so chunks loaded through it and chunks loaded by name share both.
#pragma once

#include "HuxScript/Chunk.h"

namespace HuxScript
{
class ArenaInst final : public Chunk::Arena
{
public:
    HRESULT Insert(uint32_t identifier, Value* value) override;
    Value* Find(uint32_t identifier) override;
    HRESULT Remove(uint32_t identifier) override;
    HRESULT Load(const char* scriptName) override;
    HRESULT Free(const char* scriptName) override;
};
} // namespace HuxScript
