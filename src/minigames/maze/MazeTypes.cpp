/*
 * Ties each maze component class to the string under which ClassDB knows it.
 */
#include "minigames/maze/MazeTypes.h"

#include "minigames/maze/MazeActivity.h"
#include "minigames/maze/MazeAutoplay.h"
#include "minigames/maze/MazeCast.h"
#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeHandHint.h"
#include "minigames/maze/MazeRoadGlow.h"
#include "minigames/maze/MazeTile.h"
#include "platform/core/ClassDB.h"

// Content refers to these types by the strings, so renaming a class in code should leave its
// string as it is, or the content has to change with it.
void RegisterMazeTypes() {
    ClassDB::Define<MazeActivity>("MazeActivity");
    ClassDB::Define<MazeAutoplay>("MazeAutoplay");
    ClassDB::Define<MazeCast>("MazeCast");
    ClassDB::Define<MazeGameManager>("MazeGameManager");
    ClassDB::Define<MazeGenerator>("MazeGenerator");
    ClassDB::Define<MazeHandHint>("MazeHandHint");
    ClassDB::Define<MazeTile>("MazeTile");
    ClassDB::Define<MazeRoadGlow>("MazeRoadGlow");
}
