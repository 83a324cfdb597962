// GameVars: the game-variables datum that every subsystem reads its tuning keys from. A key
// with a leading '?' is optional: a missing one keeps the reader's default without a report.
#pragma once

namespace HuxScript
{
class Datum;
}

namespace GameVars
{
// The datum, or null before the game's variables are read.
HuxScript::Datum* Get();
// Replaces the datum (a reference is taken; null drops it).
void Set(HuxScript::Datum* datum);
} // namespace GameVars
