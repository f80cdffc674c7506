/*
 * Binds the fields of a puzzle template to the names content uses for them. The component only
 * carries data; the activity that reads it does the work.
 */
#include "minigames/find-the-difference/FindTheDifferenceObjectHandler.h"

#include "platform/core/Transform.h"

void FindTheDifferenceObjectHandler::Reflect(ClassBuilder<FindTheDifferenceObjectHandler>& t) {
    t.Field("image1Transform", &FindTheDifferenceObjectHandler::image1Transform)
        .Field("image2Transform", &FindTheDifferenceObjectHandler::image2Transform)
        .Field("differences1Template", &FindTheDifferenceObjectHandler::differences1Template)
        .Field("transitionPanelColor", &FindTheDifferenceObjectHandler::transitionPanelColor)
        .Field("progressPanelPosition", &FindTheDifferenceObjectHandler::progressPanelPosition);
}
