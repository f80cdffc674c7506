#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

#include "shell/blocks/ActivityMusic.h"
class StarProgressPanel;
class Button;

// A colouring activity of a few pictures in a row (splash colouring, colour by number, tap
// colouring): each picture is done when its colouring says so (a splash fill has covered it,
// every number has its colour, or enough splashes have landed); a star fills, the picture
// shrinks away and the next one comes. After the last the game screen celebrates. A hand hint
// beside it points at the picture while nobody touches the screen.
//
// An optional palette (buttons whose image colour is the paint, highlight as first child) sets
// the colour of splash and tap pictures.
class ColoringPictureSequence : public Component {
public:
    std::vector<std::string> pictureAddresses;
    Ref<Transform> contentParent;
    Ref<Transform> palette;
    Ref<StarProgressPanel> stars;
    AudioClipPtr music;
    AudioClipPtr tapSound;
    AudioClipPtr pictureDoneSound;
    float secondsBeforeNext = 1.2f;

    SceneObject* CurrentPicture() const { return _picture.Get(); }
    // The picture on show can be played (set up and not yet done).
    bool PictureReady() const;
    int PicturesDone() const { return _done; }
    bool IsComplete() const { return _complete; }
    Color SelectedColor() const { return _colour; }
    void SelectColor(int paletteIndex);

    void Start() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<ColoringPictureSequence>& t);

private:
    Routine Run();
    void Wire(SceneObject* picture);
    void PlaySound(const AudioClipPtr& clip);

    Ref<SceneObject> _picture;
    bool _pictureDone = false;
    int _done = 0;
    bool _complete = false;
    Color _colour = Color::Hex(0xFF5A5F);
    ActivityMusic _music;
};
