/*
 * Publishes an axis's cursor tracking options, tick settings and custom step event, and chooses
 * and walks its ticks. A tracking change only redraws, while any change to major or minor tick
 * settings drops the cached step and relayouts. GetStep picks the major step by mode and caches
 * the automatic step when the subclass asks. ForEachTick fills a tick walk from the visible range,
 * the step and the settings, and WalkTicks then calls back once per tick.
 */
#include "display/axes/KvTrackingOptionalAxis.h"

#include "display/base/KvDataDisplay.h"

const TClassInfo& TKvTrackingOptionalAxis::StaticClassInfo() {
  return DefineClass<TKvTrackingOptionalAxis, TKvOptionalView>(
      "TKvTrackingOptionalAxis", [](TPublished<TKvTrackingOptionalAxis>& p) {
        using C = TKvTrackingOptionalAxis;
        p.Boolean("TrackCursor", &C::TrackCursor, &C::SetTrackCursor, true)
            .Colour("TrackColor", &C::TrackColor, &C::SetTrackColor, clRed)
            .Object("MajorTicks", &C::MajorTicks_)
            .Object("MinorTicks", &C::MinorTicks_)
            .Event("OnCustomStep", &C::OnCustomStep);
      });
}

TKvTrackingOptionalAxis::TKvTrackingOptionalAxis(TKvDataDisplay& display, TKvViewAlign align, TKvDisplayView* before)
    : TKvOptionalView(display, align, before), MajorTicks_(display, this), MinorTicks_(display, this) {
  MajorTicks_.OnChange = MinorTicks_.OnChange = [this](TObject*) { InvalidateTicks(); };
}

void TKvTrackingOptionalAxis::SetTrackCursor(bool track) {
  if (track == TrackCursor_) return;
  // The value is written only under the lock; when the lock refuses, no redraw follows.
  if (!Locked([&] { TrackCursor_ = track; })) return;
  Display().Redraw();
}

void TKvTrackingOptionalAxis::SetTrackColor(TColor color) {
  if (color == TrackColor_) return;
  if (!Locked([&] { TrackColor_ = color; })) return;
  Display().Redraw();
}

void TKvTrackingOptionalAxis::InvalidateTicks() {
  StepCache.Valid = false;
  Display().Relayout();
}

double TKvTrackingOptionalAxis::GetStep() const {
  const int pixels = GetAxisPixels();
  switch (MajorTicks_.Mode()) {
    // The set step goes through DoubledTickStep. Custom mode demands the label extent plus 2
    // pixels per step, while override mode accepts a step of just 1 pixel.
    case TKvMajorTicksMode::mtmCustom:
      return DoubledTickStep(MajorTicks_.Step(), GetSpan(false), pixels, GetLabelExtent() + 2);
    case TKvMajorTicksMode::mtmOverride: return DoubledTickStep(MajorTicks_.Step(), GetSpan(false), pixels, 1);
    default: break;
  }
  const TKvScaleMode scale = GetScaleMode();
  // Automatic mode measures the span logarithmically for every scale except linear, and that span
  // is part of the cache key.
  const double span = GetSpan(scale != TKvScaleMode::smLinear);
  if (CachesStep() && StepCache.Valid && StepCache.Scale == scale && StepCache.Span == span &&
      StepCache.Pixels == pixels)
    return StepCache.Step;
  const double step = AutoTickStep(span, pixels, GetMinTickSpacing(), GetLabelExtent(), scale);
  if (CachesStep()) {
    // A relayout follows only when an earlier valid step is replaced by a different one; the first
    // step computed never triggers one.
    const bool changed = StepCache.Valid && StepCache.Step != step;
    StepCache = {true, step, scale, span, pixels};
    // Labels of another step may be wider or narrower.
    if (changed) Display().Relayout();
  }
  return step;
}

void TKvTrackingOptionalAxis::ForEachTick(const std::function<void(const TKvTick&)>& onTick) const {
  const TKvAxisMapping mapping = GetMapping();
  const TKvScaleMode scale = GetScaleMode();
  const bool overriding = MajorTicks_.Mode() == TKvMajorTicksMode::mtmOverride;
  const int extent = GetLabelExtent();
  TKvTickWalk walk;
  walk.Min = GetVisibleUnitMin();
  walk.Max = GetVisibleUnitMax();
  walk.Step = GetStep();
  walk.Scale = scale;
  walk.UseStartFrom = MajorTicks_.StartFrom()->Mode() != TKvMajorTicksMode::mtmAuto;
  walk.StartFrom = MajorTicks_.StartFrom()->StartFrom();
  walk.MinorCount = MinorTicks_.Count();
  // Ticks may be as close as 1 pixel when overriding or on a log decascale; otherwise they must be
  // a label extent apart.
  walk.MinDistance = overriding || scale == TKvScaleMode::smLogDecascale ? 1 : extent;
  walk.PixelOf = [&mapping](double value) { return mapping.TickPixel(value); };
  walk.Inside = [this](int pixel) { return IsInsideExtent(pixel); };
  if (OnCustomStep) {
    walk.CustomStep = [this, extent, overriding](double& step, bool& draw, double value) {
      const double before = step;
      OnCustomStep(this, step, draw, value);
      // Only a step that the handler changed is passed through DoubledTickStep, with the same
      // spacing rule GetStep uses. An unchanged step is kept as it is.
      if (step != before) step = DoubledTickStep(step, GetSpan(false), GetAxisPixels(), overriding ? 1 : extent + 2);
    };
  }
  WalkTicks(walk, onTick);
}
