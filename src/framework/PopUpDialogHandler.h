#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

class Button;
class UIText;

// One reusable message dialog with a title, a message and none, one or two buttons. Showing a
// dialog while one is shown replaces its texts and buttons (there is no queue).
class PopUpDialogHandler : public Component {
public:
    Ref<SceneObject> popUpDailog;
    Ref<UIText> titleField;
    Ref<UIText> messageField;
    Ref<Button> positiveBtn;
    Ref<Button> negativeBtn;

    void Start() override;

    // No way to close itself: the caller hides it.
    void ShowPopUpWithNoButton(const std::string& title, const std::string& message);
    void ShowPopUpWithSingleButton(const std::string& title, const std::string& message,
                                   const std::string& btnLabel, std::function<void()> onBtnClick);
    void ShowPopUpWithDoubleButton(const std::string& title, const std::string& message,
                                   const std::string& positivebtnLabel,
                                   std::function<void()> onPositiveBtnClick,
                                   const std::string& negativebtnLabel,
                                   std::function<void()> onNegativeBtnClick);
    void HidePopUpDialog();
    // The title of the dialog while it is up, else empty.
    std::string ShownTitle() const;

    static void Reflect(ClassBuilder<PopUpDialogHandler>& t);

private:
    void FindLabels();
    void ResetDialog();
    void Fill(const std::string& title, const std::string& message);
    void OnPressed(bool positive);

    Ref<UIText> _positiveBtnLabel;
    Ref<UIText> _negativeBtnLabel;
    std::function<void()> _onPositiveBtnClicked;
    std::function<void()> _onNegativeBtnClicked;
};
