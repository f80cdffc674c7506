#pragma once
#include "platform/app/Application.h"

// The engine's modules, for the program's composition in main (the window's is Window::Module).
AppModule InputModule();       // window events to the touches; --script and --record
AppModule AudioModule();       // the sound device (none when headless)
AppModule AudioTraceModule();  // --trace-audio: a log line for every clip played
AppModule AdsModule();         // --ads and --consent: the desktop stand-ins of the ad SDK
