/*
 * Builds a Qt-backed form from the Canonical layout text and checks the controls against it.
 * TTestForm publishes fields named like the layout's objects and the Clicked and Changed methods
 * named in its OnClick and OnChange lines, so reading the layout sets the fields and binds the
 * handlers. Each fixture test gets a fresh form, shown and exposed, so geometry and widget grabs
 * are real. The tests cover an exact write-back of the layout, properties reaching the widgets,
 * alignment and splitter geometry, input running handlers, font inheritance, dimmed disabled
 * drawing, auto-sized labels, and a zero float kept through _Floats.
 */
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/EzCustomControl.h"
#include "platform/Form.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "platform/Panel.h"
#include "platform/Published.h"
#include "platform/RadioButton.h"
#include "platform/Splitter.h"
#include "platform/StandardControls.h"
#include "platform/TrackBar.h"
#include "platform/WidgetControl.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Aligned panels around a client panel that holds one control of every other kind.
const std::string Canonical = R"(object TestForm: TTestForm
  Left = 10
  Top = 20
  Width = 400
  Height = 300
  Caption = 'Test'
  object Top1: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 50
    Align = alTop
    Color = clYellow
    Caption = 'top'
  end
  object Bottom1: TPanel
    Left = 0
    Top = 260
    Width = 400
    Height = 40
    Align = alBottom
  end
  object Left1: TPanel
    Left = 0
    Top = 50
    Width = 60
    Height = 210
    Align = alLeft
  end
  object Splitter1: TSplitter
    Left = 60
    Top = 50
    Width = 3
    Height = 210
    MinSize = 20
  end
  object Client1: TPanel
    Left = 63
    Top = 50
    Width = 337
    Height = 210
    Align = alClient
    BevelOuter = bvNone
    object TrackBar1: TTrackBar
      Left = 10
      Top = 0
      Width = 30
      Height = 121
      Max = 2150
      Min = 1
      Orientation = trVertical
      Frequency = 44
      Position = 50
      OnChange = Changed
    end
    object Edit1: TEdit
      Left = 50
      Top = 0
      Width = 45
      Height = 21
      Text = '520'
      OnChange = Changed
    end
    object Group1: TGroupBox
      Left = 100
      Top = 0
      Width = 105
      Height = 66
      Caption = 'Signal Type'
      object Tone1: TRadioButton
        Left = 8
        Top = 16
        Width = 80
        Height = 17
        Caption = 'Tone'
        Checked = True
        OnClick = Clicked
      end
      object Square1: TRadioButton
        Left = 8
        Top = 40
        Width = 80
        Height = 17
        Caption = 'Square'
        OnClick = Clicked
      end
    end
    object Start1: TButton
      Left = 220
      Top = 0
      Width = 75
      Height = 25
      Caption = 'Start'
      OnClick = Clicked
    end
    object Stop1: TButton
      Left = 220
      Top = 30
      Width = 75
      Height = 25
      Enabled = False
      Caption = 'Stop'
    end
    object Label1: TLabel
      Left = 50
      Top = 100
      Width = 60
      Height = 20
      Font.Color = clRed
      Font.Height = -16
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
      AutoSize = False
      Caption = 'big'
    end
  end
end
)";

// The form class named at the top of Canonical, so its text reads into and writes back from this
// class.
class TTestForm : public TForm {
public:
  PUBLISHED_CLASS_INFO

  explicit TTestForm(const std::string& layout) : TForm(nullptr) {
    // Registration comes first because the layout names every control by its class.
    RegisterStandardControls();
    InitFromLayout(layout);
  }

  // Top1 and Bottom1 have no field here; the layout creates them all the same.
  TPanel* Left1 = nullptr;
  TPanel* Client1 = nullptr;
  TSplitter* Splitter1 = nullptr;
  TTrackBar* TrackBar1 = nullptr;
  TEdit* Edit1 = nullptr;
  TRadioButton* Tone1 = nullptr;
  TRadioButton* Square1 = nullptr;
  TButton* Start1 = nullptr;
  TButton* Stop1 = nullptr;
  TLabel* Label1 = nullptr;
  // Handler calls in the order they happened.
  std::vector<std::string> Heard;

  void Clicked(TObject* Sender) { Heard.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
  void Changed(TObject* Sender) { Heard.push_back("change " + static_cast<TComponent*>(Sender)->Name()); }
};

// The method names are what the layout's OnClick and OnChange lines refer to, so removing one
// would leave that binding unresolved.
const TClassInfo& TTestForm::StaticClassInfo() {
  return DefineClass<TTestForm, TForm>("TTestForm", [](TPublished<TTestForm>& p) {
    p.Field("Left1", &TTestForm::Left1)
        .Field("Client1", &TTestForm::Client1)
        .Field("Splitter1", &TTestForm::Splitter1)
        .Field("TrackBar1", &TTestForm::TrackBar1)
        .Field("Edit1", &TTestForm::Edit1)
        .Field("Tone1", &TTestForm::Tone1)
        .Field("Square1", &TTestForm::Square1)
        .Field("Start1", &TTestForm::Start1)
        .Field("Stop1", &TTestForm::Stop1)
        .Field("Label1", &TTestForm::Label1)
        .Method<TNotifyEvent>("Clicked", &TTestForm::Clicked)
        .Method<TNotifyEvent>("Changed", &TTestForm::Changed);
  });
}

class Controls : public ::testing::Test {
protected:
  // Waiting for exposure ensures layout has run and grab() draws real pixels.
  void SetUp() override {
    Form.reset(new TTestForm(Canonical));
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  std::unique_ptr<TTestForm, TComponentDeleter> Form;
};

TEST_F(Controls, LayoutOfEveryControlClassWritesBackUnchanged) {
  // Every property read, including Align, font settings and event bindings, must come back in the
  // same order and format.
  EXPECT_EQ(TLayoutWriter::WriteRoot(*Form), Canonical);
}

TEST_F(Controls, StoredPropertiesReachTheWidgets) {
  EXPECT_EQ(Form->windowTitle(), "Test");
  EXPECT_EQ(Form->TrackBar1->minimum(), 1);
  EXPECT_EQ(Form->TrackBar1->maximum(), 2150);
  EXPECT_EQ(Form->TrackBar1->value(), 50);
  EXPECT_EQ(Form->TrackBar1->tickInterval(), 44);
  EXPECT_EQ(Form->TrackBar1->orientation(), Qt::Vertical);
  EXPECT_EQ(Form->Edit1->text(), "520");
  EXPECT_TRUE(Form->Tone1->isChecked());
  EXPECT_FALSE(Form->Square1->isChecked());
  EXPECT_EQ(Form->Start1->text(), "Start");
  EXPECT_FALSE(Form->Stop1->isEnabled());
  EXPECT_TRUE(Form->Label1->font().bold());
  // A Font.Height of -16 appears as a pixel size of 16.
  EXPECT_EQ(Form->Label1->font().pixelSize(), 16);
  EXPECT_EQ(Form->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // Loading ran no change handler.
  EXPECT_TRUE(Form->Heard.empty());
}

TEST_F(Controls, AlignedControlsFillTheirSidesInOrder) {
  // The form is 400x300. Top takes 50 and Bottom 40, leaving 210 in height. Left1 takes 0 to 60,
  // the splitter 60 to 63, and Client1 the remaining 337 in width.
  EXPECT_EQ(Form->Left1->geometry(), QRect(0, 50, 60, 210));
  EXPECT_EQ(Form->Client1->geometry(), QRect(63, 50, 337, 210));
  Form->resize(500, 400);
  QApplication::processEvents();
  // At 500x400 the height between top and bottom is 400 − 50 − 40 = 310, and Client1's width is
  // 500 − 63 = 437.
  EXPECT_EQ(Form->Left1->geometry(), QRect(0, 50, 60, 310));
  EXPECT_EQ(Form->Client1->geometry(), QRect(63, 50, 437, 310));
  Form->Left1->SetVisible(false);
  // With Left1 hidden, the splitter moves to x 0 and Client1 starts at 3, with a width of 500 − 3
  // = 497.
  EXPECT_EQ(Form->Splitter1->geometry(), QRect(0, 50, 3, 310));
  EXPECT_EQ(Form->Client1->geometry(), QRect(3, 50, 497, 310));
}

TEST_F(Controls, DraggingTheSplitterSizesTheControlBeforeItWithinMinSize) {
  auto drag = [&](int dx) {
    // The grip point lies inside the 3-pixel-wide splitter.
    const QPoint grip(1, 100);
    QTest::mousePress(Form->Splitter1, Qt::LeftButton, {}, grip);
    // The move carries Qt::LeftButton in its buttons, so the splitter treats it as a drag with the
    // button held.
    QMouseEvent move(QEvent::MouseMove, grip + QPoint(dx, 0), Form->Splitter1->mapToGlobal(grip + QPoint(dx, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->Splitter1, &move);
    QTest::mouseRelease(Form->Splitter1, Qt::LeftButton, {}, grip + QPoint(dx, 0));
  };
  drag(30);
  // 60 + 30 = 90, and Client1 shifts right to 93 with 337 − 30 = 307 left.
  EXPECT_EQ(Form->Left1->Width(), 90);
  EXPECT_EQ(Form->Client1->geometry(), QRect(93, 50, 307, 210));
  drag(-200);
  // 90 − 200 would be negative, so the width stops at MinSize.
  EXPECT_EQ(Form->Left1->Width(), 20);
  drag(1000);
  // A growing drag also leaves MinSize on the far side: 400 − 3 − 20 = 377.
  EXPECT_EQ(Form->Left1->Width(), 400 - 3 - 20);
}

TEST_F(Controls, UserInputRunsTheBoundHandlers) {
  QTest::mouseClick(Form->Start1, Qt::LeftButton);
  // Stop1 is disabled in the layout, so no click is heard from it.
  QTest::mouseClick(Form->Stop1, Qt::LeftButton);  // disabled
  QTest::mouseClick(Form->Square1, Qt::LeftButton);
  EXPECT_TRUE(Form->Square1->isChecked());
  EXPECT_FALSE(Form->Tone1->isChecked());
  Form->TrackBar1->setFocus();
  QTest::keyClick(Form->TrackBar1, Qt::Key_Down);  // vertical bars grow downwards
  EXPECT_EQ(Form->TrackBar1->Position(), 51);
  Form->Edit1->setFocus();
  QTest::keyClicks(Form->Edit1, "0");
  // The typed "0" is appended to the loaded "520".
  EXPECT_EQ(Form->Edit1->Caption(), "5200");
  EXPECT_EQ(Form->Heard,
            (std::vector<std::string>{"click Start1", "click Square1", "change TrackBar1", "change Edit1"}));
}

TEST_F(Controls, FontsFollowTheParentUntilSetOnTheControl) {
  Form->Font()->SetHeight(-20);
  // Client1 still follows the form's font, so a height of -20 reaches it as 20 pixels.
  EXPECT_EQ(Form->Client1->font().pixelSize(), 20);
  EXPECT_TRUE(Form->Client1->ParentFont());
  // Label1 has ParentFont = False, so it keeps its own 16.
  EXPECT_EQ(Form->Label1->font().pixelSize(), 16);
  Form->Client1->Font()->SetHeight(-9);
  // Setting a font on Client1 ends its following of the form, and Edit1, inside Client1, now takes
  // 9 from it.
  EXPECT_FALSE(Form->Client1->ParentFont());
  EXPECT_EQ(Form->Edit1->font().pixelSize(), 9);
}

// The darkest grey level inside the control, a few pixels in from its edges (where frames are).
int DarkestInside(QWidget& widget) {
  // Skips a 4-pixel border. Stays 255 if the widget is too small to have any inner pixel.
  const QImage image = widget.grab().toImage();
  int darkest = 255;
  for (int y = 4; y < image.height() - 4; ++y)
    for (int x = 4; x < image.width() - 4; ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  return darkest;
}

TEST_F(Controls, DisabledControlsDrawTheirTextDimmed) {
  // A running chain's Start button is drawn grey, as is every disabled control.
  const std::vector<std::pair<const char*, TControl*>> controls = {
      {"button", Form->Start1}, {"label", Form->Label1}, {"radio button", Form->Square1}, {"edit", Form->Edit1}};
  for (const auto& [name, control] : controls) {
    // The same control is measured in both states, so only the change in darkness counts.
    const int enabled = DarkestInside(control->Widget());
    control->SetEnabled(false);
    const int disabled = DarkestInside(control->Widget());
    control->SetEnabled(true);
    // Drawn in the font's colour when enabled; far lighter, whatever that colour, when disabled.
    EXPECT_GT(disabled, enabled + 60) << name;
  }
}

TEST_F(Controls, AutoSizedLabelsTakeTheSizeTheirCaptionNeeds) {
  TLabel* label = Form->Label1;
  label->SetAutoSize(true);
  label->SetCaption("a much longer caption");
  // Auto-size replaces the 60-pixel width from the layout with the caption's size hint.
  EXPECT_EQ(label->Width(), label->sizeHint().width());
  EXPECT_GT(label->Width(), 60);
}

// A display-like control with a floating-point property whose default is not zero.
class TTestDisplay : public TWidgetControl<QWidget, TEzCustomControl> {
public:
  // The default of 1 is written out as 1.0 in StaticClassInfo below.
  PUBLISHED_CLASS_INFO
  using TWidgetControl::TWidgetControl;
  double Zoom() const { return Zoom_; }
  void SetZoom(double zoom) { Zoom_ = zoom; }

private:
  double Zoom_ = 1;
};

const TClassInfo& TTestDisplay::StaticClassInfo() {
  return DefineClass<TTestDisplay, TEzCustomControl>("TTestDisplay", [](TPublished<TTestDisplay>& p) {
    // Zoom is published as a float with default 1.0.
    p.Float("Zoom", &TTestDisplay::Zoom, &TTestDisplay::SetZoom, 1.0);
  });
}

TEST(EzCustomControl, KeepsAZeroFloatThroughFloats) {
  std::unique_ptr<TTestDisplay, TComponentDeleter> display(new TTestDisplay(nullptr));
  display->SetName("Display1");
  display->SetBounds(0, 0, 10, 10);
  display->SetZoom(0);
  const std::string text = TLayoutWriter::WriteRoot(*display);
  // A zero Zoom is written into a _Floats list of name and value, checked here as exact text.
  EXPECT_NE(text.find("  _Floats = (\n    (\n      'Zoom'\n      0))"), std::string::npos) << text;

  std::unique_ptr<TTestDisplay, TComponentDeleter> again(new TTestDisplay(nullptr));
  // Reading _Floats must set Zoom to 0 instead of leaving the default of 1.
  TLayoutReader::ReadRoot(*again, "object Display1: TTestDisplay\n  _Floats = (('Zoom' 0))\nend\n");
  EXPECT_EQ(again->Zoom(), 0);
}

}  // namespace
