/*
 * Turns a QLineEdit into a text box whose caption is its text: user edits go into SetCaption, and
 * caption changes go back to the widget and raise OnChange.
 */
#include "platform/Edit.h"

#include "platform/Published.h"

const TClassInfo& TEdit::StaticClassInfo() {
  return DefineClass<TEdit, TWinControl>("TEdit", [](TPublished<TEdit>& p) {
    p.String("Text", &TEdit::Caption, &TEdit::SetCaption, std::string())
        .Event("OnChange", &TEdit::OnChange)
        .Event("OnAccept", &TEdit::OnAccept);
  });
}

TEdit::TEdit(TComponent* owner) : TWidgetControl(owner) {
  SetColor(clWindow);
  setGeometry(0, 0, 121, 21);
  // textEdited fires only for user edits, not for setText.
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { SetCaption(text.toStdString()); });
  QObject::connect(this, &QLineEdit::editingFinished, this, [this] { OnAccept(this); });
}

void TEdit::CaptionChanged() {
  const QString text = QString::fromStdString(Caption());
  // The comparison leaves the widget alone when the change came from it; OnChange stays silent
  // while loading.
  if (text != this->text()) setText(text);
  if (!IsLoading()) OnChange(this);
}
