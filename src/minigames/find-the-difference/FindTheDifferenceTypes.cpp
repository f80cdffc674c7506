/*
 * Registers the four component classes of this minigame, each under the string that content uses
 * to name it. A further component needs its own line here before content can name it.
 */
#include "minigames/find-the-difference/FindTheDifferenceTypes.h"

#include "minigames/find-the-difference/FindTheDifference.h"
#include "minigames/find-the-difference/FindTheDifferenceAutoplay.h"
#include "minigames/find-the-difference/FindTheDifferenceObjectHandler.h"
#include "minigames/find-the-difference/WrongSelectHandler.h"
#include "platform/core/ClassDB.h"

void RegisterFindTheDifferenceTypes() {
    ClassDB::Define<FindTheDifference>("FindTheDifference");
    ClassDB::Define<FindTheDifferenceAutoplay>("FindTheDifferenceAutoplay");
    ClassDB::Define<FindTheDifferenceObjectHandler>("FindTheDifferenceObjectHandler");
    ClassDB::Define<WrongSelectHandler>("WrongSelectHandler");
}
