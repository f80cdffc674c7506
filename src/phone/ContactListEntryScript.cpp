#include "phone/ContactListEntryScript.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

void ContactListEntryScript::Reflect(ClassBuilder<ContactListEntryScript>& t) {
    t.Field("faceImage", &ContactListEntryScript::faceImage)
        .Field("contactNumber", &ContactListEntryScript::contactNumber)
        .Field("_animalNumber", &ContactListEntryScript::_animalNumber)
        .Field("faceIndex", &ContactListEntryScript::faceIndex)
        .Method("Init_FaceIndex", &ContactListEntryScript::Init_FaceIndex);
}

void ContactListEntryScript::Init_Image(std::shared_ptr<Sprite> sprite) {
    if (UIImage* face = faceImage.Get()) face->sprite = std::move(sprite);
}

void ContactListEntryScript::Init_Number(const std::string& number) {
    if (UIText* text = contactNumber.Get()) text->SetText(number);
}

void ContactListEntryScript::Init_Animal_Number(const std::vector<std::shared_ptr<Sprite>>& digits) {
    Transform* parent = _animalNumber.Get();
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount() && i < static_cast<int>(digits.size()); ++i)
        if (auto* image = parent->GetChild(i)->Owner()->GetComponent<UIImage>())
            image->sprite = digits[static_cast<size_t>(i)];
}
