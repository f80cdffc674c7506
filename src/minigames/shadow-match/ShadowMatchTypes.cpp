/*
 * Binds the activity's component classes, its autoplay included, to the string names by which
 * ClassDB knows them.
 */
#include "minigames/shadow-match/ShadowMatchTypes.h"

#include "minigames/shadow-match/AlphabetAutoplay.h"
#include "minigames/shadow-match/AlphabetShadowMatchManager.h"
#include "minigames/shadow-match/AlphabetSpritesData.h"
#include "minigames/shadow-match/AnimationManager.h"
#include "minigames/shadow-match/ApplySprites.h"
#include "minigames/shadow-match/MovementHandler.h"
#include "minigames/shadow-match/OnGameEnd.h"
#include "platform/core/ClassDB.h"

void RegisterShadowMatchTypes() {
    // The name is a literal of its own: renaming a class leaves it unchanged, while editing the
    // string breaks content that still uses the old name.
    ClassDB::Define<AlphabetAutoplay>("AlphabetAutoplay");
    ClassDB::Define<AlphabetShadowMatchManager>("AlphabetShadowMatchManager");
    ClassDB::Define<AlphabetSpritesData>("AlphabetSpritesData");
    ClassDB::Define<AnimationManager>("AnimationManager");
    ClassDB::Define<ApplySprites>("ApplySprites");
    ClassDB::Define<MovementHandler>("MovementHandler");
    ClassDB::Define<OnGameEnd>("OnGameEnd");
}
