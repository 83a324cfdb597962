// cIP2_ChatSpamGuard: the lobby chat asks it, before sending a line, whether the line is spam
// (then it shows its notice instead). Lines repeated, or sent within a second of the one before,
// count; past five counted lines a block of three seconds starts, and every line that counts
// while it lasts is spam. The count never goes down. One for the program, made on first use and
// never destroyed. Main thread.
#pragma once

#include <string>

class cIP2_ChatSpamGuard
{
public:
    static constexpr float kRepeatWindow = 1.0f;
    static constexpr float kCountLimit = 5.0f;
    static constexpr float kBlockLength = 3.0f;
    static constexpr float kBlockFactor = 1.0f;
    // Kept with the guard's tuning; the check reads neither.
    static constexpr float kTuningLow = 0.01f;
    static constexpr float kTuningHigh = 10.0f;

    // The seconds the guard measures in (null: the engine's clock); tests step their own.
    typedef float (*Clock)();

    // Whether the line counts as spam; the line becomes the one later lines are compared with.
    bool IsChatSpam(const char* line);
    // Back to its first state (the program's one is never reset; tests start afresh).
    void Reset();
    void SetClock(Clock clock) { m_clock = clock; }
    float GetCount() const { return m_count; }
    float GetBlockedUntil() const { return m_blockedUntil; }

private:
    std::string m_lastText;
    float m_lastTime = 0.0f;
    float m_count = 0.0f;
    float m_blockedUntil = 0.0f;
    Clock m_clock = nullptr;
};

cIP2_ChatSpamGuard& GetChatSpamGuard();
