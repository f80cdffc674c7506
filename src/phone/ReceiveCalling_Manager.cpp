/*
 * Runs the incoming call as a cycle: `Update` counts down, `ReceiveCallMethod` shows the panel and
 * starts the ring, and the call is then answered, declined or left to run out. One routine times
 * the ring and another the conversation; both finish through `OnClick_End_ReceivedCall`, the same
 * path as the end button, which puts the panel back and arms the next countdown. `_ringing` and
 * `_talking` tell which stage the call is in, and answering moves from the first to the second.
 */
#include "phone/ReceiveCalling_Manager.h"

#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "framework/SettingsHandler.h"
#include "framework/WaitForAudioSource.h"
#include "phone/AnimalCalling_Manager.h"
#include "platform/anim/UITweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "shell/ShellServices.h"

namespace {
RectTransform* RectOf(Transform* t) {
    return dynamic_cast<RectTransform*>(t);
}

bool Shown(const Ref<SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}
}  // namespace

void ReceiveCalling_Manager::Reflect(ClassBuilder<ReceiveCalling_Manager>& t) {
    t.Base<AnimalCall>()
        .Field("callStartSound", &ReceiveCalling_Manager::callStartSound)
        .Field("callReceivedSound", &ReceiveCalling_Manager::callReceivedSound)
        .Field("callEndSound", &ReceiveCalling_Manager::callEndSound)
        .Field("content_receivedCall", &ReceiveCalling_Manager::content_receivedCall)
        .Field("animalFace_receivedCall", &ReceiveCalling_Manager::animalFace_receivedCall)
        .Field("endCallRecieverTransform", &ReceiveCalling_Manager::endCallRecieverTransform)
        .Field("receiveCallRecieverTransform", &ReceiveCalling_Manager::receiveCallRecieverTransform)
        .Field("defaultRecieveCallTimer", &ReceiveCalling_Manager::defaultRecieveCallTimer)
        .Field("doRecieveCall", &ReceiveCalling_Manager::doRecieveCall)
        .Field("receiveScreenText", &ReceiveCalling_Manager::receiveScreenText)
        .Method("ResetRecieveCallTimer", &ReceiveCalling_Manager::ResetRecieveCallTimer)
        .Method("SetDoRecieveCall", &ReceiveCalling_Manager::SetDoRecieveCall)
        .Method("OnClick_Recieve_ReceivedCall", &ReceiveCalling_Manager::OnClick_Recieve_ReceivedCall)
        .Method("OnClick_End_ReceivedCall", &ReceiveCalling_Manager::OnClick_End_ReceivedCall);
}

// The first instance to wake takes the static slot and installs the shell hooks. A later one still
// prepares its own panel and timer but leaves both alone.
void ReceiveCalling_Manager::Awake() {
    if (!_instance) {
        _instance = this;
        ShellServices::incomingCalls = {[] {
                                            // The hooks look the instance up on each call instead
                                            // of capturing `this`, so they do nothing once it is
                                            // gone.
                                            if (ReceiveCalling_Manager* r = instance())
                                                r->ResetRecieveCallTimer();
                                        },
                                        [](bool v) {
                                            if (ReceiveCalling_Manager* r = instance())
                                                r->SetDoRecieveCall(v);
                                        }};
    }
    if (RectTransform* panel = content_receivedCall.Get())
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, AnimalCalling_Manager::HiddenY});
    currentRecieveCallTimer = defaultRecieveCallTimer;
    RectTransform* end = RectOf(endCallRecieverTransform.Get());
    // Remembers where the end button rests, since answering slides it to x 0 and ending the call
    // has to bring it back.
    endCallRecieverOriginalXPos = end ? end->AnchoredPosition().x : -1;
    LoadFaces();
}

void ReceiveCalling_Manager::OnDestroy() {
    // Only the instance that owns the slot clears the hooks; destroying a spare one must not
    // disconnect the shell from the active one.
    if (_instance.Get() == this) {
        _instance = nullptr;
        ShellServices::incomingCalls = {};
    }
}

void ReceiveCalling_Manager::ResetRecieveCallTimer() {
    currentRecieveCallTimer = defaultRecieveCallTimer;
}

void ReceiveCalling_Manager::SetDoRecieveCall(bool val) {
    doRecieveCall = val;
}

// True during a scene switch, while the parental gate or the settings are visible, or during an
// outgoing call. Missing managers or handlers count as not holding.
bool ReceiveCalling_Manager::HeldByTheApp() {
    if (ShellServices::IsSwitching()) return true;
    if (PluginManager* pm = PluginManager::Instance()) {
        if (pm->_parentalGateHandler && Shown(pm->_parentalGateHandler->parentalGate)) return true;
        if (pm->_settingsHandler && Shown(pm->_settingsHandler->settings)) return true;
    }
    AnimalCalling_Manager* calling = AnimalCalling_Manager::instance();
    return calling && calling->InCall();
}

void ReceiveCalling_Manager::Update() {
    // Held time is not counted and not lost: with 12 seconds left when the settings open, 12 are
    // left when they close.
    if (!doRecieveCall || HeldByTheApp()) return;
    currentRecieveCallTimer -= Time::DeltaTime();
    if (currentRecieveCallTimer <= 0) ReceiveCallMethod();
}

void ReceiveCalling_Manager::ReceiveCallMethod() {
    // Resetting and disarming come first, so that `Update` can't start a second call while this
    // one is on. `OnClick_End_ReceivedCall` arms the countdown again.
    ResetRecieveCallTimer();
    SetDoRecieveCall(false);
    ShellServices::PauseBgMusic();
    if (UIText* number = receiveScreenText.Get())
        number->SetText(std::to_string(Random::Range(100000, 999999)));
    ShowAnimal(animalFace_receivedCall.Get(), RandomAnimal());
    if (RectTransform* panel = content_receivedCall.Get())
        Tween::AnchorMoveY(panel, 0, AnimalCalling_Manager::SlideTime);
    _endCall = false;
    _callConnectTime = 30;
    _ringing = true;
    LogSink::Info("ReceiveCalling_Manager: Animal_" + std::to_string(_animal) + " is calling");
    // Stops a ring timer left from an earlier call, which could otherwise end this one early.
    StopRoutine(getCallRoutine);
    getCallRoutine = StartRoutine(GetCallMethod());
}

// The unanswered path: loop the ring for `_callConnectTime` seconds, let the current pass finish,
// then hang up. Answering stops this routine, so its last step is reached only by a call nobody
// took.
Routine ReceiveCalling_Manager::GetCallMethod() {
    AudioSource* ring = PlaySound(callReceivedSound);
    _audioSource = ring;
    if (ring) {
        ring->SetLoop(true);
        co_await Wait::Seconds{_callConnectTime};
        // The source is checked again because it may have gone away during the wait.
        if (_audioSource) _audioSource->SetLoop(false);
    }
    _endCall = true;
    // The ring in progress is heard to its end.
    if (_audioSource) co_await std::make_shared<WaitForAudioSource>(_audioSource.Get());
    OnClick_End_ReceivedCall();
}

void ReceiveCalling_Manager::OnClick_Recieve_ReceivedCall() {
    // Only a ringing call can be answered, so a second tap, or one after the call has ended,
    // changes nothing.
    if (!_ringing) return;
    if (AudioSource* s = _audioSource.Get()) {
        // Silences the ring at once; on the unanswered path it is allowed to play out instead.
        s->SetLoop(false);
        s->Stop();
    }
    _callActiveTime = Random::Range(30.f, 45.f);
    PlaySound(callStartSound);
    _ringing = false;
    _talking = true;
    LogSink::Info("ReceiveCalling_Manager: answered Animal_" + std::to_string(_animal));
    StopRoutine(_callRoutine);
    _callRoutine = StartRoutine(ProcessReceivedCall());
    if (RectTransform* end = RectOf(endCallRecieverTransform.Get()))
        Tween::AnchorMoveX(end, 0, AnimalCalling_Manager::SlideTime);
    // The answer button is hidden while the end button slides to x 0, leaving one choice during
    // the conversation.
    if (Transform* answer = receiveCallRecieverTransform.Get()) answer->Owner()->SetActive(false);
    // Without this the ring's 30-second limit would go on running and hang up on an answered call,
    // which lasts 30 to 45 seconds.
    StopRoutine(getCallRoutine);
}

Routine ReceiveCalling_Manager::ProcessReceivedCall() {
    // Leaves the start sound 0.7 seconds before the animal speaks; with sounds switched off there
    // is nothing to wait for.
    if (PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus)) co_await Wait::Seconds{0.7f};
    StartTalking();
    co_await Wait::Seconds{_callActiveTime};
    _endCall = true;
    if (_audioSource) co_await std::make_shared<WaitForAudioSource>(_audioSource.Get());
    OnClick_End_ReceivedCall();
}

// Serves the decline tap, the end tap and both timeouts, so it has to work from either stage. The
// panel and both buttons return to the state the next ring expects.
void ReceiveCalling_Manager::OnClick_End_ReceivedCall() {
    // Read before the flags are cleared below: the music resumes only if a call was really on.
    bool wasOn = _ringing || _talking;
    StopRoutine(_animalSoundRoutine);
    StopRoutine(_callRoutine);
    StopRoutine(_helloSoundRoutine);
    StopTalking();
    PlaySound(callEndSound);
    if (RectTransform* panel = content_receivedCall.Get())
        Tween::AnchorMoveY(panel, AnimalCalling_Manager::HiddenY, AnimalCalling_Manager::SlideTime);
    if (RectTransform* end = RectOf(endCallRecieverTransform.Get()))
        Tween::AnchorMoveX(end, endCallRecieverOriginalXPos, AnimalCalling_Manager::SlideTime);
    if (Transform* answer = receiveCallRecieverTransform.Get()) answer->Owner()->SetActive(true);
    ResetRecieveCallTimer();
    // Arms the countdown again, with the full time just restored, after `ReceiveCallMethod`
    // switched it off.
    SetDoRecieveCall(true);
    // The ring paused the menu music; the child is back on the phone, so the music is too.
    if (wasOn) ShellServices::ResumeBgMusic();
    _ringing = false;
    _talking = false;
    LogSink::Info("ReceiveCalling_Manager: call ended");
    // Comes last because an unanswered call gets here from inside this very routine.
    StopRoutine(getCallRoutine);
}
