// WS_RSGNodeHUXObject (type 2018): a trigger that shows one engine object file (an animated mesh)
// in the game layers. A collidable one counts as solid for the land collision queries, so the
// run-time graph lists it apart from the other triggers. The fort builder turns the ones named
// "Banner" into a team's banner: the file by the team's colour and a picture of the player on
// the texture it replaces. Here so far: the file, visibility, collidable flag, the picture
// replacement and the instance held.
#pragma once

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Runtime/WS_RSGEngineObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

class WS_RSGNodeHUXObject : public WS_RSGNodeTrigger
{
public:
    WS_RSGNodeHUXObject* Clone() const override;
    using WS_RSGNodeTrigger::CopyFrom;
    // The trigger part, file, flags and picture replacement; not the instance.
    virtual void CopyFrom(const WS_RSGNodeHUXObject& source);

    // Null or "" leaves no file.
    void SetHUXFilename(const char* name) { m_Filename.Set(name); }
    // "" when none.
    const char* GetHUXFilename() const { return Text(m_Filename); }
    void SetIsVisible(bool visible) { m_bIsVisible = visible; }
    bool IsVisible() const { return m_bIsVisible; }
    void SetCollidable(bool collidable) { m_bCollidable = collidable; }
    bool IsCollidable() const { return m_bCollidable; }

    // The picture shown in place of one texture of the engine object.
    void SetPictureReplacement(const char* picture, const char* replacedTexture);
    const char* GetPictureName() const { return Text(m_PictureName); }
    const char* GetReplacedTextureName() const { return Text(m_ReplacedTexture); }

    WS_RSGEngineObject& GetEngineObject() { return m_Object; }
    const WS_RSGEngineObject& GetEngineObject() const { return m_Object; }
    // After the renderer's resources were rebuilt: the instance bound to its tier's layer again.
    void ReInitialiseResources() { m_Object.Rebind(GetTierLayer()); }

private:
    static const char* Text(const WSRM_String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : ""; }

    WSRM_String m_Filename;
    WSRM_String m_PictureName;
    WSRM_String m_ReplacedTexture;
    bool m_bIsVisible = true;
    bool m_bCollidable = false;
    WS_RSGEngineObject m_Object;
};
