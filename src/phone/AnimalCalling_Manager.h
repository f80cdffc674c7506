#pragma once
#include <memory>
#include <string>
#include <vector>

#include "phone/AnimalCall.h"
#include "platform/core/Template.h"

class RectTransform;
class SpriteAtlas;
class UIText;

// The calling tab: a toy dial pad whose keys each play their own DTMF tone and add a digit
// picture to the strip above, a call button that rings a random animal, and a contact list of
// the whole cast to call one directly. A call slides the call panel up with the animal's face:
// half a second, the connecting tone for 1 to 3 s, the animal's hello, then its animal sound
// over and over for 30 to 45 s (counted from the end of the tone), and the call ends by itself
// once the sound in progress has finished; the end button ends it at any time.
//
// While a call is on, incoming calls are held back and the menu music is paused; every tap on
// the pad, the contact list opening or closing, and every end of a call re-arm them. Leaving the
// tab in mid-call ends the call quietly: no end sound, the panel down at once, the music back.
class AnimalCalling_Manager : public AnimalCall {
public:
    AudioClipPtr callStartSound;
    AudioClipPtr callConnectingSound;
    AudioClipPtr callEndSound;
    AudioClipPtr buttonSound;
    // The pad's tones; with ten of them key d plays tone d.
    std::vector<AudioClipPtr> dialTones;
    Ref<RectTransform> content;
    Ref<RectTransform> content_Holder_ContactList;
    Ref<UIImage> animalFace;
    // The digit pictures "0" to "9", by the atlas's content path.
    std::string numbersSprites;
    float _callConnectTime = 0;
    float _callActiveTime = 0;
    int dialledNumberCounter = 0;
    Ref<Transform> contactListContentParent;
    static inline bool isContactListOpen = false;
    TemplateRef numberDialledTemplate;
    Ref<Transform> numberDialledParent;
    Ref<RectTransform> numberDailledScrollRect;
    float scrollviewValue = 230;
    float scrollViewChangingValue = 230;
    bool isCallEnded = true;
    Ref<UIText> callScreenText;
    Ref<SceneObject> callScreenNoPanel;
    Ref<SceneObject> homebutton;

    static constexpr float HiddenY = -650;
    static constexpr float SlideTime = 0.25f;

    static AnimalCalling_Manager* instance() { return _instance.Get(); }

    void DialNumber(int numberChar);
    void ConnectCall();
    void ConnectContactCall(int faceIndex);
    void EndCall();
    void OnClick_OpenContactList();
    void OnClick_CloseContactList();
    void DestroyContacts();
    void ResetDialled();

    // From a call start until its end (the panel is up, or going up).
    bool InCall() const { return _inCall; }
    // Connecting, talking or ending: where the running call stands, for the log and tests.
    const char* CallState() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<AnimalCalling_Manager>& t);

private:
    void StartCall();
    void HoldBackIncomingCalls();
    void ReArmIncomingCalls();
    // Stops everything of the running call and puts the pad back; `quietly`: no end sound and
    // the panel hidden at once.
    void FinishCall(bool quietly);
    Routine ProcessCall();

    static inline Ref<AnimalCalling_Manager> _instance;
    std::shared_ptr<SpriteAtlas> _digits;
    RoutineHandle _callRoutine;
    bool _inCall = false;
    bool _talking = false;
};
