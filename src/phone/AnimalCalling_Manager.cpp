#include "phone/AnimalCalling_Manager.h"

#include "framework/WaitForAudioSource.h"
#include "phone/ReceiveCalling_Manager.h"
#include "platform/anim/Tweens.h"
#include "platform/anim/UITweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shell/ShellServices.h"

namespace {
void SlideY(RectTransform* panel, float y) {
    if (panel) Tween::AnchorMoveY(panel, y, AnimalCalling_Manager::SlideTime);
}

void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void AnimalCalling_Manager::Reflect(ClassBuilder<AnimalCalling_Manager>& t) {
    t.Base<AnimalCall>()
        .Field("callStartSound", &AnimalCalling_Manager::callStartSound)
        .Field("callConnectingSound", &AnimalCalling_Manager::callConnectingSound)
        .Field("callEndSound", &AnimalCalling_Manager::callEndSound)
        .Field("buttonSound", &AnimalCalling_Manager::buttonSound)
        .Field("dialTones", &AnimalCalling_Manager::dialTones)
        .Field("content", &AnimalCalling_Manager::content)
        .Field("content_Holder_ContactList", &AnimalCalling_Manager::content_Holder_ContactList)
        .Field("animalFace", &AnimalCalling_Manager::animalFace)
        .Field("numbersSprites", &AnimalCalling_Manager::numbersSprites)
        .Field("contactListContentParent", &AnimalCalling_Manager::contactListContentParent)
        .Field("numberDialledTemplate", &AnimalCalling_Manager::numberDialledTemplate)
        .Field("numberDialledParent", &AnimalCalling_Manager::numberDialledParent)
        .Field("numberDailledScrollRect", &AnimalCalling_Manager::numberDailledScrollRect)
        .Field("scrollviewValue", &AnimalCalling_Manager::scrollviewValue)
        .Field("callScreenText", &AnimalCalling_Manager::callScreenText)
        .Field("callScreenNoPanel", &AnimalCalling_Manager::callScreenNoPanel)
        .Field("homebutton", &AnimalCalling_Manager::homebutton)
        .Method("DialNumber", &AnimalCalling_Manager::DialNumber)
        .Method("ConnectCall", &AnimalCalling_Manager::ConnectCall)
        .Method("ConnectContactCall", &AnimalCalling_Manager::ConnectContactCall)
        .Method("EndCall", &AnimalCalling_Manager::EndCall)
        .Method("OnClick_OpenContactList", &AnimalCalling_Manager::OnClick_OpenContactList)
        .Method("OnClick_CloseContactList", &AnimalCalling_Manager::OnClick_CloseContactList)
        .Method("DestroyContacts", &AnimalCalling_Manager::DestroyContacts);
}

void AnimalCalling_Manager::Awake() {
    for (RectTransform* panel : {content.Get(), content_Holder_ContactList.Get()})
        if (panel) panel->SetAnchoredPosition({panel->AnchoredPosition().x, HiddenY});
    LoadFaces();
    if (!numbersSprites.empty()) _digits = SpriteAtlas::Load(numbersSprites);
}

void AnimalCalling_Manager::Start() {
    if (!_instance) _instance = this;
    SetActive(homebutton.Get(), false);
    scrollViewChangingValue = scrollviewValue;
}

void AnimalCalling_Manager::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

const char* AnimalCalling_Manager::CallState() const {
    if (!isCallEnded) return "ending";
    if (!_inCall) return "idle";
    return _talking ? "talking" : "connecting";
}

void AnimalCalling_Manager::HoldBackIncomingCalls() {
    if (ReceiveCalling_Manager* r = ReceiveCalling_Manager::instance()) {
        r->ResetRecieveCallTimer();
        r->SetDoRecieveCall(false);
    }
}

void AnimalCalling_Manager::ReArmIncomingCalls() {
    if (ReceiveCalling_Manager* r = ReceiveCalling_Manager::instance()) {
        r->ResetRecieveCallTimer();
        r->SetDoRecieveCall(true);
    }
}

void AnimalCalling_Manager::DialNumber(int numberChar) {
    if (!dialTones.empty()) {
        // Ten tones make a real pad: each key its own pair of frequencies.
        bool perKey = dialTones.size() == 10 && numberChar >= 0 && numberChar <= 9;
        size_t tone = perKey ? static_cast<size_t>(numberChar)
                             : static_cast<size_t>(Random::Range(0, static_cast<int>(dialTones.size())));
        PlaySound(dialTones[tone]);
    }
    ++dialledNumberCounter;
    if (numberDialledTemplate && numberDialledParent) {
        SceneObject* digit = Instantiate(*numberDialledTemplate.Get(), numberDialledParent.Get());
        UIImage* image = digit ? digit->GetComponentInChildren<UIImage>() : nullptr;
        if (image && _digits) image->sprite = _digits->GetSprite(std::to_string(numberChar));
    }
    scrollViewChangingValue -= 30;
    // From the eighth digit on the strip is as wide as it gets; digits still join it.
    if (dialledNumberCounter <= 7)
        if (RectTransform* strip = numberDailledScrollRect.Get())
            strip->SetOffsetMax({-scrollViewChangingValue, 0});
    ReArmIncomingCalls();
}

void AnimalCalling_Manager::ConnectCall() {
    if (dialledNumberCounter <= 0) return;
    HoldBackIncomingCalls();
    ShellServices::PauseBgMusic();
    PlaySound(callStartSound);
    SetActive(callScreenNoPanel.Get(), false);
    ShowAnimal(animalFace.Get(), RandomAnimal());
    StartCall();
}

void AnimalCalling_Manager::ConnectContactCall(int faceIndex) {
    if (!isCallEnded) return;
    HoldBackIncomingCalls();
    ShellServices::PauseBgMusic();
    PlaySound(callStartSound);
    SetActive(callScreenNoPanel.Get(), true);
    if (UIText* number = callScreenText.Get()) number->SetText(std::to_string(Random::Range(100000, 999999)));
    ShowAnimal(animalFace.Get(), faceIndex);
    StartCall();
}

void AnimalCalling_Manager::StartCall() {
    SlideY(content.Get(), 0);
    _callConnectTime = Random::Range(1.f, 3.f);
    _callActiveTime = Random::Range(30.f, 45.f);
    _endCall = false;
    // A connecting tone of an earlier call must not go on looping without its routine.
    if (AudioSource* s = _audioSource.Get(); s && s->Loop()) {
        s->SetLoop(false);
        s->Stop();
    }
    StopRoutine(_callRoutine);
    _inCall = true;
    _talking = false;
    LogSink::Info("AnimalCalling_Manager: calling Animal_" + std::to_string(_animal));
    _callRoutine = StartRoutine(ProcessCall());
}

Routine AnimalCalling_Manager::ProcessCall() {
    co_await Wait::Seconds{0.5f};
    AudioSource* tone = PlayVoice(callConnectingSound);
    _audioSource = tone;
    if (tone) {
        tone->SetLoop(true);
        co_await Wait::Seconds{_callConnectTime};
        if (_audioSource) _audioSource->SetLoop(false);
        co_await std::make_shared<WaitForAudioSource>(_audioSource.Get());
    }
    _talking = true;
    StartTalking();
    co_await Wait::Seconds{_callActiveTime};
    _endCall = true;
    // The animal finishes what it is saying.
    if (_audioSource) co_await std::make_shared<WaitForAudioSource>(_audioSource.Get());
    EndCall();
}

void AnimalCalling_Manager::EndCall() {
    FinishCall(false);
}

void AnimalCalling_Manager::FinishCall(bool quietly) {
    isCallEnded = false;
    StopRoutine(_animalSoundRoutine);
    StopRoutine(_callRoutine);
    StopRoutine(_helloSoundRoutine);
    StopTalking();
    if (RectTransform* panel = content.Get()) {
        if (quietly) {
            Tweens::Kill(panel);
            panel->SetAnchoredPosition({panel->AnchoredPosition().x, HiddenY});
        } else {
            PlaySound(callEndSound);
            SlideY(panel, HiddenY);
        }
    } else if (!quietly) {
        PlaySound(callEndSound);
    }
    ShellServices::ResumeBgMusic();
    ResetDialled();
    ReArmIncomingCalls();
    if (_inCall)
        LogSink::Info(std::string("AnimalCalling_Manager: call ended") + (quietly ? " quietly" : ""));
    _inCall = false;
    _talking = false;
    isCallEnded = true;
}

void AnimalCalling_Manager::ResetDialled() {
    dialledNumberCounter = 0;
    if (Transform* parent = numberDialledParent.Get())
        for (int i = parent->ChildCount() - 1; i >= 0; --i) DestroyImmediate(parent->GetChild(i)->Owner());
    scrollViewChangingValue = scrollviewValue;
    if (RectTransform* strip = numberDailledScrollRect.Get()) strip->SetOffsetMax({-scrollviewValue, 0});
}

void AnimalCalling_Manager::OnClick_OpenContactList() {
    PlaySound(buttonSound);
    isContactListOpen = true;
    SetActive(homebutton.Get(), true);
    ReArmIncomingCalls();
    SlideY(content_Holder_ContactList.Get(), 0);
}

void AnimalCalling_Manager::OnClick_CloseContactList() {
    PlaySound(buttonSound);
    isContactListOpen = false;
    SetActive(homebutton.Get(), false);
    ReArmIncomingCalls();
    SlideY(content_Holder_ContactList.Get(), HiddenY);
}

void AnimalCalling_Manager::DestroyContacts() {
    if (Transform* parent = contactListContentParent.Get())
        for (int i = parent->ChildCount() - 1; i >= 0; --i) Destroy(parent->GetChild(i)->Owner());
}

void AnimalCalling_Manager::OnDisable() {
    if (AudioSource* s = _audioSource.Get(); s && s->IsPlaying()) {
        s->SetLoop(false);
        s->Stop();
    }
    // Another tab took over in mid-call: the call is over for the child, so nothing of it may
    // stay behind (a panel up, the music paused, incoming calls held back).
    if (_inCall) FinishCall(true);
    if (isContactListOpen && homebutton) OnClick_CloseContactList();
}
