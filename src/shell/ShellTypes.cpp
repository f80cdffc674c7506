/*
 * Enters the shell's component classes in ClassDB, each under a string equal to its class name.
 * The entries follow the source folders for the most part, and each included shell header has one
 * matching entry. Plain helpers such as ActivityMusic and AIOBlurEffect are not components and
 * have no entry, while AutoplayHook is registered by a macro in its own source file.
 */
#include "shell/ShellTypes.h"

#include "platform/core/ClassDB.h"
#include "shell/blocks/AnimatorTriggerOnEnable.h"
#include "shell/blocks/ButtonSquash.h"
#include "shell/blocks/CanvasCameraSetter.h"
#include "shell/blocks/ChangableBG.h"
#include "shell/blocks/DelayedEvent.h"
#include "shell/blocks/DisableByScreenAspectRatio.h"
#include "shell/blocks/EventSequence.h"
#include "shell/blocks/GameEvent.h"
#include "shell/blocks/ImplicitEvent.h"
#include "shell/blocks/LoopingAudio.h"
#include "shell/blocks/MiniGameAudioHandler.h"
#include "shell/blocks/PositionShuffler.h"
#include "shell/blocks/RoundsActivity.h"
#include "shell/blocks/SceneObjectPool.h"
#include "shell/blocks/TimedSelfDestroy.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/GameSequenceHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "shell/gamehost/PhoneScreenFitter.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "shell/home/BackgroundCover.h"
#include "shell/home/HomeScreenAnimController.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/home/HomescreenPlayBtn.h"
#include "shell/home/MainScreenHandler.h"
#include "shell/home/SelectionScreenPlayButton.h"
#include "shell/home/TapReaction.h"
#include "shell/home/TouchPlayButton.h"
#include "shell/home/UiButtonClickHandler.h"
#include "shell/selection/CategoryGridColumns.h"
#include "shell/selection/SelScreenBottomPanelHandler.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "shell/selection/VelmiSelectionScreenAnimController.h"
#include "shell/startup/SplashScreenHandler.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"
#include "shell/tutorials/FingerTapScript.h"
#include "shell/tutorials/FingerTraceTutoScript.h"
#include "shell/tutorials/HandTutorialHandler.h"

// A new component that content should name needs both its header above and an entry here. The
// string is independent of the C++ identifier: renaming a class leaves the string as it was, and
// changing the string breaks content that still uses the old one.
void RegisterShellTypes() {
    ClassDB::Define<AnimatorTriggerOnEnable>("AnimatorTriggerOnEnable");
    ClassDB::Define<ButtonSquash>("ButtonSquash");
    ClassDB::Define<CanvasCameraSetter>("CanvasCameraSetter");
    ClassDB::Define<ChangableBG>("ChangableBG");
    // DelayedEvent names ImplicitEvent as its base in Reflect, yet ImplicitEvent is entered
    // further down: the list is not sorted with bases first.
    ClassDB::Define<DelayedEvent>("DelayedEvent");
    ClassDB::Define<DisableByScreenAspectRatio>("DisableByScreenAspectRatio");
    ClassDB::Define<EventSequence>("EventSequence");
    ClassDB::Define<GameEvent>("GameEvent");
    ClassDB::Define<ImplicitEvent>("ImplicitEvent");
    ClassDB::Define<LoopingAudio>("LoopingAudio");
    ClassDB::Define<MiniGameAudioHandler>("MiniGameAudioHandler");
    ClassDB::Define<PositionShuffler>("PositionShuffler");
    ClassDB::Define<RoundsActivity>("RoundsActivity");
    ClassDB::Define<SceneObjectPool>("SceneObjectPool");
    ClassDB::Define<TimedSelfDestroy>("TimedSelfDestroy");
    // Entries from the gamehost folder start here.
    ClassDB::Define<GameScreenHandler>("GameScreenHandler");
    ClassDB::Define<GameSequenceHandler>("GameSequenceHandler");
    ClassDB::Define<MiniGame>("MiniGame");
    ClassDB::Define<PhoneScreenFitter>("PhoneScreenFitter");
    ClassDB::Define<StarProgressPanel>("StarProgressPanel");
    // Entries from the home folder start here. SelectionScreenPlayButton is among them, because
    // its header lives in home despite its name.
    ClassDB::Define<HomeScreenAnimController>("HomeScreenAnimController");
    ClassDB::Define<HomeSelectionToggleController>("HomeSelectionToggleController");
    ClassDB::Define<HomescreenPlayBtn>("HomescreenPlayBtn");
    ClassDB::Define<MainScreenHandler>("MainScreenHandler");
    ClassDB::Define<SelectionScreenPlayButton>("SelectionScreenPlayButton");
    ClassDB::Define<TouchPlayButton>("TouchPlayButton");
    ClassDB::Define<UiButtonClickHandler>("UiButtonClickHandler");
    // Entries from the selection folder, followed by the splash screen from startup.
    ClassDB::Define<SelScreenBottomPanelHandler>("SelScreenBottomPanelHandler");
    ClassDB::Define<SelectionScreenHandler>("SelectionScreenHandler");
    ClassDB::Define<VelmiSelectionScreenAnimController>("VelmiSelectionScreenAnimController");
    ClassDB::Define<SplashScreenHandler>("SplashScreenHandler");
    // Entries from the tutorials folder.
    ClassDB::Define<FingerDragDropTutoScript>("FingerDragDropTutoScript");
    ClassDB::Define<FingerTapScript>("FingerTapScript");
    ClassDB::Define<FingerTraceTutoScript>("FingerTraceTutoScript");
    ClassDB::Define<HandTutorialHandler>("HandTutorialHandler");
    // The last three stand outside the folder grouping: BackgroundCover and TapReaction come from
    // home, CategoryGridColumns from selection. Look here too before adding an entry that seems to
    // be missing above.
    ClassDB::Define<BackgroundCover>("BackgroundCover");
    ClassDB::Define<TapReaction>("TapReaction");
    ClassDB::Define<CategoryGridColumns>("CategoryGridColumns");
}
