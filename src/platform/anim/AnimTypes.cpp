/*
 * Makes Animator known to ClassDB under the name content uses.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/ClassDB.h"

void RegisterAnimTypes() {
    ClassDB::Define<Animator>("Animator");
}
