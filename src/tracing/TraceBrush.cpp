/*
 * Creates the stamp and mask materials of a traced figure and puts the mask on whatever draws it.
 * Init has to come first: until the materials exist, the two setters drop the texture they are
 * given.
 */
#include "tracing/TraceBrush.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

bool TraceBrush::Init(Transform* traceObject, const std::string& brushShader, const std::string& maskShader) {
    Brush = Material::Create(brushShader);
    Mask = Material::Create(maskShader);
    if (!traceObject) {
        LogSink::Error("Can't find Render or Image Component on TraceObject!");
        return false;
    }
    // A renderer takes precedence when the object also has a UI graphic.
    if (auto* renderer = traceObject->GetComponent<Renderer2D>()) {
        // The picture is taken over before the renderer's material is replaced: the sprite's own
        // texture if there is one, otherwise the main texture of the material in effect until
        // then.
        auto* sprite = dynamic_cast<SpriteRenderer*>(renderer);
        if (sprite && sprite->sprite)
            Mask->SetMainTexture(sprite->sprite->GetTexture());
        else if (const Material* shared = renderer->EffectiveMaterial())
            Mask->SetMainTexture(shared->MainTexture());
        renderer->material = Mask;
        return true;
    }
    if (auto* graphic = traceObject->GetComponent<Graphic>()) {
        graphic->material = Mask;
        return true;
    }
    LogSink::Error("Can't find Render or Image Component on TraceObject!");
    return false;
}

void TraceBrush::SetBrushTexture(std::shared_ptr<Texture> texture) {
    if (Brush) Brush->SetMainTexture(std::move(texture));
}

void TraceBrush::SetMaskTexture(std::shared_ptr<Texture> mask) {
    if (Mask) Mask->SetTexture(MaskTexProperty, std::move(mask));
}
