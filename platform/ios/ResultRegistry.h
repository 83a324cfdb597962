// The process-wide registry of named result codes: every outcome in the platform layer and the
// online game code is a code obtained here by name. A code is the slot of its name with the
// category of its first registration in the top byte, so every source file that registers the
// same list sees the same codes. Filled by static initialisers on one thread, read from any.
#pragma once

#include <cstdint>

typedef uint32_t ResultCode;

// A fixed table of slots taken in order and never released. Constant-initialised, so static
// initialisers of any file may register before this file's own initialisers run.
class ResultRegistry
{
public:
    static constexpr uint32_t kSlotCount = 100;
    static constexpr uint32_t kSlotMask = 0x00FFFFFFu;
    static constexpr uint32_t kCategoryShift = 24;
    // What a lookup of a code that was never handed out names.
    static constexpr const char* kInvalidName = "[Invalid Result]";
    // The failure code's name, answered for every name once the table is full.
    static constexpr const char* kFailureName = "kResult_Failure";

    constexpr ResultRegistry() = default;

    // The code of the name (exact, case-sensitive), registering it in the first free slot with
    // the category's low eight bits when new; the first registration fixes the category. A
    // full table stores nothing and answers the code of "kResult_Failure". The name is kept,
    // not copied: it must outlive the registry's use of it.
    ResultCode Register(uint32_t category, const char* name);
    // Fills the outputs given: the code's category and name, or 0 and "[Invalid Result]" for
    // a code never handed out (category bits included).
    void GetInfo(ResultCode code, uint32_t* category, const char** name) const;
    uint32_t GetCount() const;

    // The registry of the process.
    static ResultRegistry& Process();

private:
    struct Slot
    {
        uint8_t used = 0;
        ResultCode code = 0;
        const char* name = nullptr;
    };

    // The code of "kResult_Failure" where it is registered, else its code in the result header.
    ResultCode FailureCode() const;

    Slot m_slots[kSlotCount] = {};
};

// The process registry's Register and GetInfo.
ResultCode RegisterResultCode(uint32_t category, const char* name);
void GetResultInfo(ResultCode code, uint32_t* category, const char** name);
