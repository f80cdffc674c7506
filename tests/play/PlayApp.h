#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "support/Monkey.h"

class Harness;

// The program as a player meets it, for the play tests: booted from its start-up scene the way
// main does (headless), with the framework's state read where the monkey needs it.
namespace PlayApp {
void Boot(Harness& h, uint64_t seed);
// The scenes a forced switch may go to: the app's scenes the content declares, except the
// start-up scene, which the app never returns to. A switch to the game scene opens the grid's
// activities in turn, so every one of them is played. Developer demo scenes (from index 20) are
// no screen of the app: a child never meets them, and their harnesses may leave a dialog up on
// purpose.
std::vector<int> Scenes();
// The grid's activities (its entries less the cross-promotion ones), in catalogue order.
std::vector<std::string> Activities();
constexpr int FirstDemoScene = 20;

// Touches are held off: the touch blocker is on or a scene switch is running.
bool Covered();
// No touch may begin: Covered, less the known cases where a switch runs unblocked (see there).
bool PressesHeldOff();
// Switches the way the app does (through the scene handler, with its transition) once the
// framework has one; else loads directly. Nothing while a switch runs.
void SwitchTo(int index);
int ActiveSceneIndex();

// The parental gate asks only for a birth year, with the keys always in the same place, so about
// one random four-digit entry in a hundred passes it. A toddler's finger is not an adult's
// answer: a press that would complete a year the gate accepts is not made, nor one on a key that
// may complete the entry after `pressesAhead` other presses whose digits are not known.
bool MayPress(Vector2 screen, int pressesAhead);
// The birth years the gate lets through this year.
bool AcceptedYear(const std::string& entered);
// The digit of the gate key a press at `screen` would land on, when the gate is up.
std::optional<int> GateKeyAt(Vector2 screen);
// The gate's entry as its slots show it ("19--"), or nothing while the gate is not up.
std::optional<std::string> GateEntry();
// Where to tap to close the front-most framework panel that is up (the gate, the rate-us dialog:
// the shared canvas's panels outlast scene switches), if one is.
std::optional<Vector2> PanelCloseButton();
// The on-screen back control the child sees now: the top panel's close button, else the game
// screen's or the selection screen's back button.
std::optional<Vector2> BackButton();
// A switch, a panel slide, an overlay or a celebration is under way.
bool Busy();
int PanelsShown();
// The framework cover a tap at `screen` would land on (the touch blocker, the scene curtain, the
// in-scene overlay, the dimming background with no panel on it); empty when it reaches the screen.
std::string SwallowedBy(Vector2 screen);
// Error lines that report the content, not a fault of the code (none yet).
bool AllowedError(const std::string& line);

Monkey::Probes Probes();
}  // namespace PlayApp
