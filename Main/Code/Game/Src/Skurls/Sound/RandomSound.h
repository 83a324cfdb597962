// RandomSound: a BaseSound made by class id whose event picks its own variant each start; it
// adds one byte of state, saved ahead of the sound's block. RandomStereoSound: an entity that
// carries two sounds, left and right, driven together by its owner (they are not tasks of the
// tree); only its own byte is saved.
#pragma once

#include <cstdint>

#include "Skurls/Sound/BaseSound.h"

extern const CLSID CLSID_RandomSound;
extern const CLSID CLSID_RandomStereoSound;

class RandomSound : public BaseSound
{
public:
    uint8_t GetVariantState() const { return m_variantState; }

    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* CreateInstance();
    static HuxClass* GetStaticClass();

protected:
    RandomSound();
    ~RandomSound() override = default;

private:
    uint8_t m_variantState = 0;
};

class RandomStereoSound : public BaseEntity
{
public:
    BaseSound& GetLeft() { return m_left; }
    BaseSound& GetRight() { return m_right; }
    uint8_t GetVariantState() const { return m_variantState; }

    void Initialise() override;
    float Update(float gameTime) override;
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* CreateInstance();
    static HuxClass* GetStaticClass();

protected:
    RandomStereoSound();
    // Members go in reverse: right, then left, then the entity.
    ~RandomStereoSound() override;

private:
    uint8_t m_variantState = 0;
    BaseSound m_left;
    BaseSound m_right;
};
