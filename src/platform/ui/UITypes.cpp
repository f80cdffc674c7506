/*
 * Gives the ClassDB the UI component classes by name, along with the event and raycast ones.
 * Nothing here is defined until RegisterUITypes is called, so that has to happen before one of
 * these names is looked up. The fields and methods a class offers are listed in its own Reflect,
 * as in Toggle, so a new member is added there.
 */
#include "platform/ui/UITypes.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/InfiniteScroll.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"

// A new component class needs its header above and a line here, since Define takes the class as a
// template argument.
void RegisterUITypes() {
    ClassDB::Define<Button>("Button");
    ClassDB::Define<Canvas>("Canvas");
    ClassDB::Define<CanvasGroup>("CanvasGroup");
    ClassDB::Define<CanvasScaler>("CanvasScaler");
    ClassDB::Define<ContentSizeFitter>("ContentSizeFitter");
    ClassDB::Define<EventSystem>("EventSystem");
    ClassDB::Define<EventTrigger>("EventTrigger");
    ClassDB::Define<Graphic>("Graphic");
    ClassDB::Define<GridLayoutGroup>("GridLayoutGroup");
    ClassDB::Define<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ClassDB::Define<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    ClassDB::Define<InfiniteScroll>("InfiniteScroll");
    ClassDB::Define<LayoutElement>("LayoutElement");
    ClassDB::Define<LayoutGroup>("LayoutGroup");
    ClassDB::Define<Mask>("Mask");
    ClassDB::Define<RectMask2D>("RectMask2D");
    ClassDB::Define<Physics2DRaycaster>("Physics2DRaycaster");
    ClassDB::Define<RectTransform>("RectTransform");
    ClassDB::Define<ScrollRect>("ScrollRect");
    ClassDB::Define<Selectable>("Selectable");
    ClassDB::Define<Toggle>("Toggle");
    ClassDB::Define<ToggleGroup>("ToggleGroup");
    // For this class and UIText the registered name differs from the C++ one; content uses the
    // short names, so changing the strings would leave that content without a match. The other
    // classes are registered under their C++ names.
    ClassDB::Define<UIImage>("Image");
    ClassDB::Define<UIText>("Text");
    ClassDB::Define<VerticalLayoutGroup>("VerticalLayoutGroup");
}
