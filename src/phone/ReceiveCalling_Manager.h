#pragma once
#include "phone/AnimalCall.h"

class RectTransform;
class UIText;

// Animals that ring the child: after `defaultRecieveCallTimer` seconds with the countdown
// running, the incoming-call panel slides up over whatever tab is shown, with the caller's face
// and number, and the ring loops. Answer: the animal says hello and makes its sound for 30 to
// 45 s. Decline, or 30 s of ringing (plus the end of the ring in progress), ends it. After every
// call the countdown starts again and the menu music comes back.
//
// The screens around it arm and hold it (the home screen, the camera and chat tabs, the calling
// tab); it sits on an object of the selection screen that stays active over every tab. The
// countdown also stands still while a scene switch runs, while the parental gate or the settings
// are up, and while an outgoing call is on.
class ReceiveCalling_Manager : public AnimalCall {
public:
    AudioClipPtr callStartSound;
    AudioClipPtr callReceivedSound;
    AudioClipPtr callEndSound;
    Ref<RectTransform> content_receivedCall;
    Ref<UIImage> animalFace_receivedCall;
    Ref<Transform> endCallRecieverTransform;
    Ref<Transform> receiveCallRecieverTransform;
    float endCallRecieverOriginalXPos = -1;
    float _callConnectTime = 30;
    float _callActiveTime = 0;
    float defaultRecieveCallTimer = 30;
    float currentRecieveCallTimer = 30;
    bool doRecieveCall = false;
    Ref<UIText> receiveScreenText;

    static ReceiveCalling_Manager* instance() { return _instance.Get(); }

    void ResetRecieveCallTimer();
    void SetDoRecieveCall(bool val);
    void ReceiveCallMethod();
    void OnClick_Recieve_ReceivedCall();
    void OnClick_End_ReceivedCall();

    bool IsRinging() const { return _ringing; }
    bool IsTalking() const { return _talking; }
    // Something outside the phone that a ring must not interrupt is going on.
    static bool HeldByTheApp();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<ReceiveCalling_Manager>& t);

private:
    Routine GetCallMethod();
    Routine ProcessReceivedCall();

    static inline Ref<ReceiveCalling_Manager> _instance;
    RoutineHandle _callRoutine;
    RoutineHandle getCallRoutine;
    bool _ringing = false;
    bool _talking = false;
};
