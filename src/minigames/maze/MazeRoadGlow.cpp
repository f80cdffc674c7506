/*
 * Plays a sound and fades the "Road" child sprite of the maze's tiles to a glow colour and back,
 * at most once per cooldown. The tiles come from the generator of the MazeGameManager on the same
 * object; without one, only the sound plays.
 */
#include "minigames/maze/MazeRoadGlow.h"

#include "framework/PluginManager.h"
#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "platform/anim/RenderTweens.h"
#include "platform/anim/Tweens.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void MazeRoadGlow::Reflect(ClassBuilder<MazeRoadGlow>& t) {
    t.Field("sound", &MazeRoadGlow::sound)
        .Field("glow", &MazeRoadGlow::glow)
        .Field("duration", &MazeRoadGlow::duration)
        .Field("cooldown", &MazeRoadGlow::cooldown)
        .Method("Glow", &MazeRoadGlow::Glow);
}

void MazeRoadGlow::Glow() {
    // A refused call leaves _last alone, so repeated calls do not prolong the wait.
    if (Time::TimeD() - _last < cooldown) return;
    _last = Time::TimeD();
    ++_glows;
    if (PluginManager* pm = PluginManager::Instance(); pm && sound) pm->PlaySound(sound);
    auto* manager = GetComponent<MazeGameManager>();
    MazeGenerator* generator = manager ? manager->_mazeGenerator.Get() : nullptr;
    if (!generator) return;
    for (const Ref<MazeTile>& t : generator->_mazeTiles) {
        SceneObject* road = t ? t->Owner()->FindChild("Road") : nullptr;
        auto* r = road ? road->GetComponent<SpriteRenderer>() : nullptr;
        if (!r) continue;
        // From the road's resting colour to the glow and back, whatever a glow before left.
        Tweens::Kill(r, true);
        // Must be read after the kill above, or a colour from the middle of a fade could become
        // the resting one.
        const Color rest = r->color;
        // Two loops of half the duration: 0.6 seconds would give 0.3 out and 0.3 back.
        Tween::FadeColor(r, glow, duration / 2).SetLoops(2, LoopType::Yoyo).OnComplete([r, rest] {
            r->color = rest;
        });
    }
}
