/*
 * Registers the phone's component types with `ClassDB`, each under a string equal to its class
 * name. Content refers to types by these strings, so renaming one here also means changing the
 * content that names it.
 */
#include "phone/PhoneTypes.h"

#include "phone/AnimalCall.h"
#include "phone/AnimalCalling_Manager.h"
#include "phone/CallingAutoplay.h"
#include "phone/ChatAutoplay.h"
#include "phone/ChatWithDino_Manager.h"
#include "phone/ChatWithDino_SelectionScreenManager.h"
#include "phone/ContactListEntryScript.h"
#include "phone/CurrentTimeScript.h"
#include "phone/DesignSizeFitter.h"
#include "phone/DinoChat.h"
#include "phone/IncomingCallAutoplay.h"
#include "phone/KeyFunction.h"
#include "phone/KeyboardFunctioningHandler.h"
#include "phone/ReceiveCalling_Manager.h"
#include "platform/core/ClassDB.h"

void RegisterPhoneTypes() {
    ClassDB::Define<AnimalCall>("AnimalCall");
    ClassDB::Define<AnimalCalling_Manager>("AnimalCalling_Manager");
    ClassDB::Define<CallingAutoplay>("CallingAutoplay");
    ClassDB::Define<ChatAutoplay>("ChatAutoplay");
    ClassDB::Define<ChatWithDino_Manager>("ChatWithDino_Manager");
    ClassDB::Define<ChatWithDino_SelectionScreenManager>("ChatWithDino_SelectionScreenManager");
    ClassDB::Define<ContactListEntryScript>("ContactListEntryScript");
    ClassDB::Define<CurrentTimeScript>("CurrentTimeScript");
    ClassDB::Define<DesignSizeFitter>("DesignSizeFitter");
    // `DinoChat` has a pure virtual method and can't be constructed itself, so `Define` must go on
    // accepting abstract types. A new component that content should name needs its own line in
    // this list, along with its header above.
    ClassDB::Define<DinoChat>("DinoChat");
    ClassDB::Define<IncomingCallAutoplay>("IncomingCallAutoplay");
    ClassDB::Define<KeyFunction>("KeyFunction");
    ClassDB::Define<KeyboardFunctioningHandler>("KeyboardFunctioningHandler");
    ClassDB::Define<ReceiveCalling_Manager>("ReceiveCalling_Manager");
}
