#pragma once

#include "platform/WidgetControl.h"
#include "platform/WinControl.h"

#include <QLineEdit>

// A one-line text box. OnChange runs whenever its text changes; OnAccept when the user finishes an
// entry (Enter, or leaving the box after a change), for a box whose text is applied as a whole.
class TEdit : public TWidgetControl<QLineEdit, TWinControl> {
public:
  PUBLISHED_CLASS_INFO

  explicit TEdit(TComponent* owner);

  TColor DefaultColor() const override { return clWindow; }

  TEvent<TNotifyEvent> OnChange;
  TEvent<TNotifyEvent> OnAccept;

protected:
  void CaptionChanged() override;
};
