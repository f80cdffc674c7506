#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Sprite;
class UIImage;
class UIText;

// One entry of the contact list: the animal's face, its number as text and as digit pictures
// (one image per child of `_animalNumber`), and the animal number its button calls.
class ContactListEntryScript : public Component {
public:
    Ref<UIImage> faceImage;
    Ref<UIText> contactNumber;
    Ref<Transform> _animalNumber;
    int faceIndex = 0;

    void Init_FaceIndex(int index) { faceIndex = index; }
    int GetFaceIndex() const { return faceIndex; }
    void Init_Image(std::shared_ptr<Sprite> sprite);
    void Init_Number(const std::string& number);
    void Init_Animal_Number(const std::vector<std::shared_ptr<Sprite>>& digits);

    static void Reflect(ClassBuilder<ContactListEntryScript>& t);
};
