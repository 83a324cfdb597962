/*
 * Keeps two states, current and requested, in one heap record behind a file-level pointer; Request
 * writes the requested one and Apply later copies it over the current one.
 */
#include "Skurls/Flow/GameState.h"

namespace
{
GameState* s_pRecord = nullptr;

constexpr const char* kNames[] = {
    "kGameState_Boot",    "kGameState_Attract", "kGameState_TrcCheck", "kGameState_FrontEnd",
    "kGameState_InMatch", "kGameState_Restart", "kGameState_Exit",
};
} // namespace

GameState* GameState::Get()
{
    return s_pRecord;
}

GameState* GameState::Create()
{
    if (s_pRecord == nullptr)
        s_pRecord = new GameState;
    return s_pRecord;
}

void GameState::Destroy()
{
    GameState* record = s_pRecord;
    // Cleared before the delete, so Get already gives null while the record is being freed.
    s_pRecord = nullptr;
    delete record;
}

const char* GameState::GetName(int32_t state)
{
    // The bound follows kNames, whose order must match the enum: 6 gives "kGameState_Exit", 7 the
    // invalid text.
    if (state < 0 || state >= static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0])))
        return "[INVALID GAMESTATE]";
    return kNames[state];
}

void GameState::Request(int32_t state)
{
    if (state == m_requested)
        return;
    if (m_requested != kGameState_Exit)
        m_requested = state;
    m_changed = 1;
}

void GameState::Apply()
{
    m_changed = 0;
    if (m_current != m_requested)
        m_current = m_requested;
}
