// HuxScript::TokenReleases: the file-token releases of a tree that goes, made as one. Every
// node of a parsed tree holds the same file token, and releasing it node by node is a locked
// step on one count for each; gathered, the count falls once. Used by the datum release under
// the datum lock, which guards the gathering; the outermost End makes the gathered release, so
// none outlives the release that began it.
#pragma once

#include "HuxScript/Token.h"

namespace HuxScript
{
class TokenReleases
{
public:
    // Under the datum lock; gatherings nest.
    static void Begin();
    static void End();
    // Leaves token empty; a release of the token gathered last is gathered with it while a
    // gathering is open, any other is made now.
    static void Release(Token& token);

private:
    static void Flush();
};
} // namespace HuxScript
