/*
 * Checks how locale names become language tags, and how the environment's variables make up the
 * list of preferred languages.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/NSLocale.h"

TEST(NSLocaleTest, TagsFromLocaleNames)
{
    struct Case
    {
        const char* name;
        const char* tag;
    };
    // The name is cut at "." or "@" and "_" becomes "-". "C", "POSIX" and names without a proper
    // language part give an empty tag.
    const Case cases[] = {
        {"en_GB.UTF-8", "en-GB"},
        {"fr_FR@euro", "fr-FR"},
        {"de", "de"},
        {"pt_BR.ISO-8859-1@x", "pt-BR"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"_GB", ""},
        {"e1_GB", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::NSLocale::TagFromLocaleName(c.name), c.tag) << c.name;
}

TEST(NSLocaleTest, PreferredLanguagesFollowTheEnvironment)
{
    setenv("LANGUAGE", "fr_CA:en_GB::fr_CA", 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The empty entry and the repeated fr_CA are dropped, and LC_ALL comes after LANGUAGE.
    EXPECT_EQ(host::NSLocale::preferredLanguages(), (std::vector<std::string>{"fr-CA", "en-GB", "de-DE"}));
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C", 1);
    // "C" names no language, so "en" stands in.
    EXPECT_EQ(host::NSLocale::preferredLanguages(), std::vector<std::string>{"en"});
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(host::NSLocale::preferredLanguages().front(), "es-ES");
}
