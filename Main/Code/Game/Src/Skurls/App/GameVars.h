// GameVars: the game-variables datum that every subsystem reads its tuning keys from: the
// game options file, the effects of the command-line switches and the run-time flags other
// parts set. Keys are dotted paths compared without regard to case; a key with a leading '?'
// is optional: a missing one keeps the reader's default without a report. The application
// creates the tree at start-up and destroys it at shutdown; main thread only.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XMath/XVector.h"

namespace HuxScript
{
class Datum;
}

namespace GameVars
{
// What GetDebugWeapon answers when no equipment name matches.
constexpr uint32_t kNoDebugWeapon = 50;

// Starts the datum system (once until Destroy) and makes an empty root, releasing an older one.
HRESULT Create();
// Releases the root and shuts the datum system down when Create started it.
void Destroy();
// Merges the file's top-level keys in file order: each replaces the first key of its name and
// goes last. A file that does not load merges nothing (E_FAIL). The change count moves either way.
HRESULT LoadFile(const char* path);

// The root, or null before the variables exist.
HuxScript::Datum* Get();
// Replaces the root (a reference is taken; null drops it).
void Set(HuxScript::Datum* datum);
// One more for every load and every setter: the section caches are keyed by it.
uint32_t GetChangeCount();

// ---- setters: the path's missing components are made; E_FAIL without a root ----
HRESULT SetText(const char* path, const char* text);
HRESULT SetBool(const char* path, bool flag);
HRESULT SetUint(const char* path, uint32_t value);
HRESULT SetInt(const char* path, int32_t value);

// ---- readers: the datum readers' status codes; E_FAIL without a root ----
HRESULT AsText(const char* path, const char** out);
// S_FALSE, the output untouched, while no root exists.
HRESULT ToBool(const char* path, bool* out);
HRESULT ToUint(const char* path, uint32_t* out);
// The signed reader's answer: 1 on success.
HRESULT ToInt(const char* path, int32_t* out);
HRESULT ToFloat(const char* path, float* out);
HRESULT ToVector2(const char* path, XVector2f* out);
HRESULT ToVector3(const char* path, XVector3f* out);
// The datum at the path: 0, or E_FAIL with out null.
HRESULT FindSection(const char* path, HuxScript::Datum** out);

// "?RandomSeed" when it reads as unsigned (0 included); else the logical generator's next value
// (logical set) or the free-running one's, modulo 2,147,483,647.
uint32_t GetRandomSeed(bool logical);
// False while "?LoadLandscapeOverride" names a landscape; else "AutoBakeWorld", true when it is
// missing or no root exists.
bool ShouldAutoBakeWorld();

// ---- the "Camera" and "Interest" sections (null names are not given) ----
// Below "Camera": name 1 exactly; name 2 when present (its parent becomes the fall-back);
// name 3 under the current datum, else under the fall-back, else the fall-back; name 4 under
// the current datum, else the current datum. Null when the section or name 1 is missing.
const HuxScript::Datum* FindCameraValue(const char* name1, const char* name2 = nullptr,
                                        const char* name3 = nullptr, const char* name4 = nullptr);
// The float FindCameraValue reaches; 0 when it is missing or holds no number.
float GetCameraFloat(const char* name1, const char* name2 = nullptr, const char* name3 = nullptr,
                     const char* name4 = nullptr);
// Below "Interest", each given name in turn; null at the first one missing.
const HuxScript::Datum* FindInterestValue(const char* name1, const char* name2 = nullptr,
                                          const char* name3 = nullptr, const char* name4 = nullptr);
// The camera interest level the text FindInterestValue reaches names.
int32_t GetInterestIndex(const char* name1, const char* name2 = nullptr, const char* name3 = nullptr,
                         const char* name4 = nullptr);
// The equipment index "?AIDebugWeapon" names; kNoDebugWeapon when it is missing or names none.
uint32_t GetDebugWeapon();
} // namespace GameVars
