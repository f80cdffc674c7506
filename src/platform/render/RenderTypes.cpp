/*
 * Enters the render components in ClassDB, each class under the name by which content may ask for
 * it. The strings are therefore part of the content format: changing one breaks content that uses
 * the old name. RegisterRenderTypes has to run before such content is loaded.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/ClassDB.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayerSettings.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

void RegisterRenderTypes() {
    ClassDB::Define<Camera>("Camera");
    ClassDB::Define<LineRenderer>("LineRenderer");
    ClassDB::Define<ParticleSystem>("ParticleSystem");
    ClassDB::Define<Renderer2D>("Renderer2D");
    ClassDB::Define<SortingGroup>("SortingGroup");
    ClassDB::Define<SortingLayerSettings>("SortingLayerSettings");
    ClassDB::Define<SpriteMask>("SpriteMask");
    ClassDB::Define<SpriteRenderer>("SpriteRenderer");
    ClassDB::Define<TextRenderer>("TextRenderer");
}
