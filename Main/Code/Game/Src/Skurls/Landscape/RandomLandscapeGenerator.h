// RandomLandscapeGenerator: the service that builds random landscapes from its rules. The game
// flow makes it at boot under the task manager's root. A replay file carries the rules in their
// text form, so that a played-back match gets the same land.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_RandomLandscapeGenerator;

class RandomLandscapeGenerator : public PublishedService<RandomLandscapeGenerator>
{
public:
    RandomLandscapeGenerator();
    static HuxClass* GetStaticClass();

    // The rules as text (empty until the generator has rules).
    static XString GetRulesText();
    // The generator takes the rules of a text.
    static void SetRulesText(const char* text);

protected:
    ~RandomLandscapeGenerator() override = default;
};
