/*
 * Fills and shows a single message dialog whose parts are reused for each message. Every show
 * method goes through Fill, which wipes the previous content, then sets up the buttons it needs
 * and asks the shared canvas to show the panel. A button's listener holds no action itself: it
 * calls OnPressed, which looks up the action stored for that side at that moment.
 */
#include "framework/PopUpDialogHandler.h"

#include "framework/CommonCanvasHandler.h"
#include "platform/core/ClassDB.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

void PopUpDialogHandler::Reflect(ClassBuilder<PopUpDialogHandler>& t) {
    t.Field("popUpDailog", &PopUpDialogHandler::popUpDailog)
        .Field("titleField", &PopUpDialogHandler::titleField)
        .Field("messageField", &PopUpDialogHandler::messageField)
        .Field("positiveBtn", &PopUpDialogHandler::positiveBtn)
        .Field("negativeBtn", &PopUpDialogHandler::negativeBtn)
        .Method("HidePopUpDialog", &PopUpDialogHandler::HidePopUpDialog);
}

namespace {
// A label that was not assigned is skipped, so a dialog without a title field, for example, still
// shows its message.
void SetText(const Ref<UIText>& label, const std::string& text) {
    if (label) label->SetText(text);
}
void SetVisibility(PanelVisibility v, const Ref<SceneObject>& panel) {
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->SetVisibility(v, panel.Get());
}
}  // namespace

// Looks up only what is still missing, so repeated calls are cheap. Fill calls it too, because a
// dialog may be requested before Start has run.
void PopUpDialogHandler::FindLabels() {
    if (positiveBtn && !_positiveBtnLabel)
        _positiveBtnLabel = positiveBtn->GetComponentInChildren<UIText>(true);
    if (negativeBtn && !_negativeBtnLabel)
        _negativeBtnLabel = negativeBtn->GetComponentInChildren<UIText>(true);
}

void PopUpDialogHandler::Start() {
    FindLabels();
    ResetDialog();
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->InitPanel(popUpDailog.Get());
}

// Returns the dialog to its state without buttons: blank texts, no stored actions, both buttons
// inactive. The show methods then switch on only what they need.
void PopUpDialogHandler::ResetDialog() {
    SetText(titleField, "");
    SetText(messageField, "");
    SetText(_positiveBtnLabel, "");
    SetText(_negativeBtnLabel, "");
    _onPositiveBtnClicked = nullptr;
    _onNegativeBtnClicked = nullptr;
    for (const Ref<Button>& b : {positiveBtn, negativeBtn}) {
        if (!b) continue;
        // Each show adds a listener, so without this a reused button would call OnPressed once for
        // every dialog shown so far. It removes all listeners, including any added elsewhere.
        b->onClick.RemoveAllListeners();
        b->Owner()->SetActive(false);
    }
}

// The reset has to come before the new texts, as it blanks the same fields.
void PopUpDialogHandler::Fill(const std::string& title, const std::string& message) {
    FindLabels();
    ResetDialog();
    SetText(titleField, title);
    SetText(messageField, message);
}

void PopUpDialogHandler::ShowPopUpWithNoButton(const std::string& title, const std::string& message) {
    Fill(title, message);
    SetVisibility(PanelVisibility::Show, popUpDailog);
}

void PopUpDialogHandler::ShowPopUpWithSingleButton(const std::string& title, const std::string& message,
                                                   const std::string& btnLabel,
                                                   std::function<void()> onBtnClick) {
    Fill(title, message);
    // Without a positive button the dialog still appears, but the label and the action are
    // dropped. The negative button stays inactive from the reset.
    if (positiveBtn) {
        positiveBtn->Owner()->SetActive(true);
        SetText(_positiveBtnLabel, btnLabel);
        _onPositiveBtnClicked = std::move(onBtnClick);
        positiveBtn->onClick.AddListener(this, [this] { OnPressed(true); });
    }
    SetVisibility(PanelVisibility::Show, popUpDailog);
}

void PopUpDialogHandler::ShowPopUpWithDoubleButton(const std::string& title, const std::string& message,
                                                   const std::string& positivebtnLabel,
                                                   std::function<void()> onPositiveBtnClick,
                                                   const std::string& negativebtnLabel,
                                                   std::function<void()> onNegativeBtnClick) {
    Fill(title, message);
    if (positiveBtn) {
        positiveBtn->Owner()->SetActive(true);
        SetText(_positiveBtnLabel, positivebtnLabel);
        _onPositiveBtnClicked = std::move(onPositiveBtnClick);
        positiveBtn->onClick.AddListener(this, [this] { OnPressed(true); });
    }
    // Each button is set up on its own, so a missing one does not affect the other.
    if (negativeBtn) {
        negativeBtn->Owner()->SetActive(true);
        SetText(_negativeBtnLabel, negativebtnLabel);
        _onNegativeBtnClicked = std::move(onNegativeBtnClick);
        negativeBtn->onClick.AddListener(this, [this] { OnPressed(false); });
    }
    SetVisibility(PanelVisibility::Show, popUpDailog);
}

void PopUpDialogHandler::OnPressed(bool positive) {
    // Copied first: the action may show another dialog, which replaces the remembered ones.
    std::function<void()> action = positive ? _onPositiveBtnClicked : _onNegativeBtnClicked;
    // An empty function is allowed; the press then only closes the dialog.
    if (action) action();
    SetVisibility(PanelVisibility::Hide, popUpDailog);
}

// Runs neither button's action, so closing with the back key counts as no answer. Texts and
// actions stay in place until the next Fill.
void PopUpDialogHandler::HidePopUpDialog() {
    SetVisibility(PanelVisibility::Hide, popUpDailog);
}

std::string PopUpDialogHandler::ShownTitle() const {
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    // The canvas has to be asked because hiding leaves the old title in the field.
    if (!titleField || !canvas || !canvas->IsShown(popUpDailog.Get())) return "";
    return titleField->GetText();
}
