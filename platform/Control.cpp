/*
 * Wraps a QWidget as a control. Bounds and the enabled state are read from and written to the
 * widget, while Align, Visible, Color, the font and the caption live in fields and are pushed to
 * it. SetParent puts a control into a TWinControl's Controls_ list, moves its widget under the
 * parent's, takes over the parent's font and applies its colour, and makes the parent run its
 * layout again. AlignControls places the aligned children in a fixed order (top, bottom, left,
 * right, client), each cutting its slice from the client rectangle that is left. A font change on
 * a TWinControl is passed down to the children that follow their parent's font.
 */
#include "platform/Control.h"

#include "platform/Published.h"
#include "platform/ScopeGuards.h"
#include "platform/WinControl.h"

#include <QWidget>

#include <algorithm>

namespace {

// The names layouts use for TAlign values.
const TEnumNames<TAlign> AlignNames = {{TAlign::alNone, "alNone"},     {TAlign::alTop, "alTop"},
                                       {TAlign::alBottom, "alBottom"}, {TAlign::alLeft, "alLeft"},
                                       {TAlign::alRight, "alRight"},   {TAlign::alClient, "alClient"}};

}  // namespace

const TClassInfo& TControl::StaticClassInfo() {
  // Align and Color are written only when they differ from the class's default, and Font only when
  // it is not taken from the parent.
  return DefineClass<TControl, TComponent>("TControl", [](TPublished<TControl>& p) {
    p.Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Enumeration("Align", AlignNames, &TControl::Align, &TControl::SetAlign, {},
                     [](const TControl& c) { return c.Align() != c.DefaultAlign(); })
        .Colour("Color", &TControl::Color, &TControl::SetColor, {},
                [](const TControl& c) { return c.Color() != c.DefaultColor(); })
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Object("Font", &TControl::Font, [](const TControl& c) { return !c.ParentFont(); })
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
  });
}

TControl::TControl(TComponent* owner) : TComponent(owner), Font_(std::make_unique<TFont>()) {
  // Every change to Font_, whether set directly or assigned from the parent, reaches FontChanged.
  Font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // Deleted without Free: still leave the parent's list. The widget goes with the object.
  if (Parent_) std::erase(Parent_->Controls_, this);
}

void TControl::Destroying() {
  // Leaves the parent while the control is still whole, so the parent lays out its remaining
  // children.
  SetParent(nullptr);
  TComponent::Destroying();
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* control = dynamic_cast<TWinControl*>(parent)) SetParent(control);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == Parent_) return;
  // Only a control naming itself is refused.
  if (parent == this) throw EComponentError("A control cannot be its own parent");
  if (Parent_) {
    std::erase(Parent_->Controls_, this);
    // The old parent lays out again without this control.
    Parent_->AlignControls();
  }
  Parent_ = parent;
  Widget().setParent(parent ? &parent->Widget() : nullptr);
  if (parent) {
    parent->Controls_.push_back(this);
    // Font and colour are applied after joining; visibility reaches the widget only here and in
    // SetVisible when a parent is set, and then the parent lays out.
    ParentFontChanged();
    ApplyColor();
    Widget().setVisible(Visible_);
    parent->AlignControls();
  }
}

// Bounds are not cached: every read asks the widget.
int TControl::Left() const { return Widget().x(); }
int TControl::Top() const { return Widget().y(); }
int TControl::Width() const { return Widget().width(); }
int TControl::Height() const { return Widget().height(); }

// Each single-edge setter passes the widget's current other values to SetBounds.
void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetBounds(int left, int top, int width, int height) {
  QWidget& widget = Widget();
  if (widget.isWindow()) {
    // A window's position is that of its frame, its size that of its client area.
    widget.move(left, top);
    // Negative sizes are clamped: SetWidth(-5) gives a width of 0.
    widget.resize(std::max(width, 0), std::max(height, 0));
  } else {
    widget.setGeometry(left, top, std::max(width, 0), std::max(height, 0));
  }
  // Siblings are laid out again, and that layout may override what was just set: an alTop control
  // keeps its height, but its left and width come from the parent.
  if (Parent_) Parent_->AlignControls();
}

void TControl::SetAlign(TAlign align) {
  if (align == Align_) return;
  Align_ = align;
  if (Parent_) Parent_->AlignControls();
}

void TControl::SetVisible(bool visible) {
  if (visible == Visible_) return;
  // Without a parent only the field changes; SetParent applies it later.
  Visible_ = visible;
  if (Parent_) {
    Widget().setVisible(visible);
    Parent_->AlignControls();
  }
}

bool TControl::Enabled() const { return Widget().isEnabled(); }

void TControl::SetEnabled(bool enabled) { Widget().setEnabled(enabled); }

void TControl::SetColor(TColor color) {
  if (color == Color_) return;
  Color_ = color;
  ApplyColor();
}

void TControl::ApplyColor() {
  QWidget& widget = Widget();
  QPalette palette = widget.palette();
  // The colour is resolved against a default QPalette, not the widget's, and only the background
  // role is changed.
  palette.setColor(widget.backgroundRole(), ToQColor(Color_, QPalette()));
  widget.setPalette(palette);
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont == ParentFont_) return;
  ParentFont_ = parentFont;
  // Turning ParentFont off keeps the current font; turning it on copies the parent's font at once.
  if (parentFont) ParentFontChanged();
}

void TControl::FontChanged() {
  // A font set on the control itself, not taken over from the parent, is the control's own.
  if (!FollowingParentFont) ParentFont_ = false;
  ApplyFont();
}

void TControl::ParentFontChanged() {
  // Does nothing for a control with its own font or without a parent.
  if (!ParentFont_ || !Parent_) return;
  // The flag is set only around Assign, so that FontChanged, should Assign trigger OnChange, keeps
  // ParentFont_ true.
  FollowingParentFont = true;
  Font_->Assign(*Parent_->Font());
  FollowingParentFont = false;
  ApplyFont();
}

void TControl::ApplyFont() {
  QWidget& widget = Widget();
  widget.setFont(Font_->ToQFont());
  QPalette palette = widget.palette();
  // Resolved the same way as Color; all three text roles get the font colour.
  const QColor text = ToQColor(Font_->Color(), QPalette());
  // The disabled group keeps the style's dimmed text, so that a disabled control looks disabled.
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, text);
  widget.setPalette(palette);
}

void TControl::SetCaption(const std::string& caption) {
  // An unchanged caption skips CaptionChanged, so derived hooks run only on a real change.
  if (caption == Caption_) return;
  Caption_ = caption;
  CaptionChanged();
}

const TClassInfo& TWinControl::StaticClassInfo() { return DefineClass<TWinControl, TControl>("TWinControl"); }

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return Controls_[static_cast<size_t>(index)];
}

// contentsRect excludes the widget's margins, so aligned children stay inside them.
QRect TWinControl::ClientRect() const { return Widget().contentsRect(); }

void TWinControl::Loaded() {
  TControl::Loaded();
  // The base clears csLoading first; only then does AlignControls carry out the layout it skipped
  // while loading.
  AlignControls();
}

void TWinControl::AlignControls() {
  // While its layout is read, children arrive with bounds and Align in any order: place them once
  // all are in.
  if (Aligning || IsLoading()) return;
  // The guard keeps Aligning set during the arrangement, so any AlignControls call reached from
  // inside it returns at once.
  const TLkFlagGuard aligning(Aligning);
  ArrangeControls();
}

void TWinControl::ArrangeControls() {
  // rest shrinks as each aligned control takes its band.
  QRect rest = ClientRect();
  auto aligned = [this](TAlign align) {
    std::vector<TControl*> controls;
    for (TControl* control : Controls_)
      if (control->Align_ == align && control->Visible_) controls.push_back(control);
    return controls;
  };
  auto place = [](TControl* control, const QRect& bounds) { control->Widget().setGeometry(bounds); };

  auto tops = aligned(TAlign::alTop);
  // Ordered by current position; the stable sort keeps list order for ties. Top bands stack
  // downward, bottom bands upward from the lowest.
  std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
  for (TControl* c : tops) {
    place(c, {rest.left(), rest.top(), rest.width(), c->Height()});
    rest.setTop(rest.top() + c->Height());
  }
  auto bottoms = aligned(TAlign::alBottom);
  std::stable_sort(bottoms.begin(), bottoms.end(), [](TControl* a, TControl* b) { return a->Top() > b->Top(); });
  for (TControl* c : bottoms) {
    // QRect::bottom() is top + height - 1, hence the + 1: with rest from 0 to 99, a control 20
    // high is placed at y 80, and rest then ends at 79.
    place(c, {rest.left(), rest.bottom() + 1 - c->Height(), rest.width(), c->Height()});
    rest.setBottom(rest.bottom() - c->Height());
  }
  auto lefts = aligned(TAlign::alLeft);
  std::stable_sort(lefts.begin(), lefts.end(), [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
  for (TControl* c : lefts) {
    // Left and right bands take the height left after the top and bottom bands.
    place(c, {rest.left(), rest.top(), c->Width(), rest.height()});
    rest.setLeft(rest.left() + c->Width());
  }
  auto rights = aligned(TAlign::alRight);
  std::stable_sort(rights.begin(), rights.end(), [](TControl* a, TControl* b) { return a->Left() > b->Left(); });
  for (TControl* c : rights) {
    place(c, {rest.right() + 1 - c->Width(), rest.top(), c->Width(), rest.height()});
    rest.setRight(rest.right() - c->Width());
  }
  // Every alClient control gets the same remaining rectangle.
  for (TControl* c : aligned(TAlign::alClient)) place(c, rest);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& visit, TComponent* root) const {
  // Only controls owned by the root being written go inside this block.
  for (TControl* control : Controls_)
    if (control->Owner() == root) visit(control);
}

void TWinControl::ApplyFont() {
  // Each child that follows its parent's font copies it; a child TWinControl passes it on again
  // through its own ApplyFont.
  TControl::ApplyFont();
  for (TControl* control : Controls_) control->ParentFontChanged();
}
