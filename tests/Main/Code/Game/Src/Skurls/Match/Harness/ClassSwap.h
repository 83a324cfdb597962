// A fake's class record registered under a game class's id while the swap lives, so that the
// program's own creation by class id makes the fake; the game's record is registered again
// when it goes. A fake's record names the game's class as its parent, so checks that the made
// class is of the game's kind still pass.
#pragma once

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/Huxmo.h"

namespace MatchHarness
{
class ClassSwap
{
public:
    ClassSwap(HuxClass* fake, HuxClass* game) : m_fake(fake), m_game(game)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(m_fake);
    }
    ~ClassSwap()
    {
        Huxmo::GetInstance()->UnregisterCreatableClass(m_fake);
        Huxmo::GetInstance()->RegisterCreatableClass(m_game);
    }
    ClassSwap(const ClassSwap&) = delete;
    ClassSwap& operator=(const ClassSwap&) = delete;

private:
    HuxClass* m_fake;
    HuxClass* m_game;
};
} // namespace MatchHarness

// Defines Fake::GetStaticClass: a record of the kind under the game class's id, the game's
// record as parent, Fake::Create as factory; on no start-up chain, so only a swap registers it.
#define HARNESS_FAKE_RECORD(Fake, RecordKind, Game, ClassId)                                                 \
    HuxClass* Fake::GetStaticClass()                                                                          \
    {                                                                                                         \
        static constexpr HuxClassDescriptor descriptor = {                                                    \
            #Fake, 0, sizeof(Fake), &(ClassId), &g_GameModule, 0, 0, 0, nullptr};                             \
        static RecordKind record(&descriptor, Game::GetStaticClass(), &Fake::Create);                         \
        return &record;                                                                                       \
    }
