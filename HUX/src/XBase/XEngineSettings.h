// Engine settings: the named sizes (task slots, message buffers, resource pools) that the
// program fixes at link time. Each component looks its key up once, when it is created, and
// keeps its own default for a key the table does not carry. Keys match without regard to case.
#pragma once

#include <cstdint>

struct EngineSetting
{
    const char* Key;
    const char* Value;
};

// The program's table, ended by a record whose key is null; static, read-only, never null.
const EngineSetting* GetEngineSettings();

class XEngineSettings
{
public:
    // The value of key as a decimal integer, or defaultValue when no record has the key.
    static int32_t GetInt(const char* key, int32_t defaultValue);
    // True when the value is not 0; defaultValue when no record has the key.
    static bool GetBool(const char* key, bool defaultValue);

    // The same lookup in a given table (null: no table, the default).
    static int32_t GetIntFrom(const EngineSetting* table, const char* key, int32_t defaultValue);
    // A value text read as a decimal integer: leading white space and a sign allowed, reading
    // stops at the first other character, no digits give 0, values beyond 32 bits saturate.
    static int32_t ParseValue(const char* text);
};
