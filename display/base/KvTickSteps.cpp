/*
 * Chooses major tick steps for an axis and walks the ticks of a range, reporting each through a
 * callback. A step comes either from trying 1, 2, 2.5 and 5 times rising powers of ten until
 * labels fit, or from doubling a set step. The walker starts near zero and goes down, then up,
 * asking the walk's callbacks for each value's pixel, visibility and step change, and keeps the
 * last emitted pixel so crowded ticks are skipped and minor ticks fill each gap.
 */
#include "display/base/KvTickSteps.h"

#include <array>
#include <cmath>
#include <optional>

const TEnumNames<TKvScaleMode>& ScaleModeNames() {
  static const TEnumNames<TKvScaleMode> names = {{TKvScaleMode::smLinear, "smLinear"},
                                                 {TKvScaleMode::smLogarithmic, "smLogarithmic"},
                                                 {TKvScaleMode::smLogDecascale, "smLogDecascale"}};
  return names;
}

const TEnumNames<TKvMajorTicksMode>& MajorTicksModeNames() {
  static const TEnumNames<TKvMajorTicksMode> names = {{TKvMajorTicksMode::mtmAuto, "mtmAuto"},
                                                      {TKvMajorTicksMode::mtmCustom, "mtmCustom"},
                                                      {TKvMajorTicksMode::mtmOverride, "mtmOverride"}};
  return names;
}

// Odd and zero at zero: L(9) = 1 and L(-99) = -2.
double LogScale(double x) { return std::copysign(std::log10(1 + std::fabs(x)), x); }

// Undoes LogScale on the magnitude and keeps the sign: U(2) = 99, U(-1) = -9.
double UnlogScale(double y) { return std::copysign(std::pow(10.0, std::fabs(y)) - 1, y); }

namespace {

// The steps tried within each decade, in rising order.
constexpr std::array<double, 4> Mantissas = {1, 2, 2.5, 5};

// sign(y) × 10^|y|.
double Power(double y) { return std::copysign(std::pow(10.0, std::fabs(y)), y); }

}  // namespace

double AutoTickStep(double span, int pixels, double minSpacing, int labelExtent, TKvScaleMode mode) {
  // This also keeps the divisions by pixels and span below away from zero.
  if (pixels <= 0 || span == 0 || !std::isfinite(span)) return 1;
  const bool logarithmic = mode != TKvScaleMode::smLinear;
  // The value span of minSpacing pixels: 20 pixels out of 400 over a span of 100 gives 5.
  double raw = minSpacing * span / pixels;
  if (logarithmic) raw = LogScale(raw);
  // With a step of 1, Next advances decascale ticks by the size of their decade, giving 1, 2, … 9,
  // 10, 20.
  if (mode == TKvScaleMode::smLogDecascale) return 1;
  if (raw == 0 || !std::isfinite(raw)) return 1;
  // Splits the logarithm into a decade and a fraction: raw 3 gives decade 0 and r = 0.477, so the
  // first candidate is 5.
  const double e = std::log10(std::fabs(raw));
  double decade = std::floor(e);
  const double r = e - decade;
  // The first candidate: the smallest mantissa whose logarithm reaches r.
  size_t index = r <= 0 ? 0 : r <= std::log10(2.0) ? 1 : r <= std::log10(2.5) ? 2 : r <= std::log10(5.0) ? 3 : 4;
  // Past 5 the first candidate is 1 in the next decade: raw 6 gives 10.
  if (index == Mantissas.size()) index = 0, decade += 1;
  double extent = labelExtent + 2;
  // In the log modes the needed distance is taken through L as well and rounded to a whole number.
  if (logarithmic) extent = std::nearbyint(LogScale(extent));
  // Each candidate is larger than the one before; a few hundred decades reach any finite span.
  for (int guard = 0; guard < 4000; ++guard) {
    const double candidate = Mantissas[index] * std::pow(10.0, decade);
    // Ends at the first candidate whose ticks lie at least extent pixels apart, or one that
    // overflowed: span 100 over 400 pixels with extent 20 takes 5, at 20 pixels. The sign of raw
    // gives a reversed span a negative step.
    if (!(extent > candidate / std::fabs(span) * pixels) || !std::isfinite(candidate))
      return std::copysign(candidate, raw);
    if (++index == Mantissas.size()) index = 0, decade += 1;
  }
  return std::copysign(Mantissas[index] * std::pow(10.0, decade), raw);
}

double DoubledTickStep(double step, double span, int pixels, double limit) {
  if (pixels <= 0 || span == 0 || !std::isfinite(span) || !std::isfinite(step) || step == 0) return step;
  // Doubling reaches the end of the doubles after about 2100 steps.
  for (int guard = 0; guard < 2200 && std::fabs(std::trunc(pixels * step / span)) <= limit; ++guard) {
    const double doubled = step * 2;
    // Stops on overflow, keeping the last finite step.
    if (!std::isfinite(doubled)) break;
    step = doubled;
  }
  return step;
}

namespace {

class TTickWalker {
public:
  TTickWalker(const TKvTickWalk& walk, const std::function<void(const TKvTick&)>& onTick)
      : Walk(walk), Emit(onTick), Step(std::fabs(walk.Step)) {}

  void Run() {
    // A zero, NaN or infinite step, or a non-finite range, emits nothing.
    if (!(Step > 0) || !std::isfinite(Step) || !std::isfinite(Walk.Min) || !std::isfinite(Walk.Max)) return;
    // With StartFrom set, the downward walk begins at -StartFrom and the upward one at +StartFrom.
    double up = Walk.StartFrom, down = -Walk.StartFrom;
    if (!Walk.UseStartFrom) {
      // Otherwise both begin at 0 when the range straddles it, else at the step multiple toward
      // zero from the edge nearest 0: Min 7, Max 30 and step 5 start at 5.
      up = Walk.Min < 0 && Walk.Max > 0 ? 0
           : Walk.Min >= 0              ? std::trunc(Walk.Min / Step) * Step
                                        : std::trunc(Walk.Max / Step) * Step;
      down = up;
    }
    std::optional<int> sharedStart;
    // A range wholly above zero is only walked upward, one wholly below only downward.
    if (Walk.Min < 0) {
      Go(down, -1);
      sharedStart = FirstEmitted;
    }
    if (Walk.Max > 0) {
      // A start both walks share was drawn by the downward one; the upward walk goes on from it.
      Previous.reset();
      // sharedStart is set only when the downward walk emitted its first value; Previous then
      // holds that pixel, so the next upward tick is spaced from it and gets minor ticks.
      if (sharedStart && up == down) {
        Previous = sharedStart;
        up = Next(up, 1);
      }
      Go(up, 1);
    }
  }

private:
  void Go(double value, int direction) {
    FirstEmitted.reset();
    for (int n = 0; n < KvMaxTickSteps && std::isfinite(value); ++n) {
      // The walk runs until a value lies more than one step past the end of the range, so the
      // value just beyond each end is still visited.
      if (direction < 0 ? value < Walk.Min - Step : value > Walk.Max + Step) return;
      Visit(value, n == 0);
      const double next = Next(value, direction);
      // A step too small to change the value at its magnitude ends the walk instead of repeating
      // it.
      if (next == value) return;
      value = next;
    }
  }

  void Visit(double value, bool first) {
    bool draw = true;
    // A step from CustomStep is kept only when positive and finite, and Next uses it from here on.
    if (Walk.CustomStep) {
      double step = Step;
      Walk.CustomStep(step, draw, value);
      if (step != Step && step > 0 && std::isfinite(step)) Step = step;
    }
    const int pixel = Walk.PixelOf(value);
    // Hidden or out-of-view ticks leave Previous unchanged, so minor ticks run from the last
    // emitted major tick.
    if (!draw || !Walk.Inside(pixel)) return;
    // A crowded major tick is dropped together with its minor ticks.
    if (Previous && std::abs(pixel - *Previous) <= Walk.MinDistance) return;
    if (Previous) EmitMinors(*Previous, pixel, value);
    // Zero only for a value within both half a step and 1.5e-45 of 0.
    Emit(TKvTick{pixel, value, true, std::fabs(value) < std::min(Step / 2, 1.5e-45)});
    Previous = pixel;
    if (first) FirstEmitted = pixel;
  }

  // Between two major ticks the minor ones divide the distance evenly, in whole pixels.
  void EmitMinors(int from, int to, double value) {
    int at = from;
    for (unsigned k = 0; k < Walk.MinorCount; ++k) {
      // Each minor tick takes an equal share of what is left: from 0 to 30 with two minors, 30 / 3
      // gives 10, then 20 / 2 gives 20; integer division toward zero works alike for falling
      // pixels.
      at += (to - at) / static_cast<int>(Walk.MinorCount - k + 1);
      if (Walk.Inside(at)) Emit(TKvTick{at, value, false, false});
    }
  }

  double Next(double value, int direction) const {
    if (Walk.Scale == TKvScaleMode::smLinear) return value + direction * Step;
    // The log modes scale the step by 10 to the power of the value's decade in L, looked up one
    // unit behind the value for decascale: going down from -20 in the logarithmic mode, L(-20)
    // truncates to -1, so the next value is -30.
    const double d = Walk.Scale == TKvScaleMode::smLogDecascale ? 1 : 0;
    const double decade = std::trunc(LogScale(value - direction * d));
    return value + direction * std::fabs(Power(decade)) * Step;
  }

  // References to the caller's walk and callback, which WalkTicks keeps alive for the walker's
  // whole life.
  const TKvTickWalk& Walk;
  const std::function<void(const TKvTick&)>& Emit;
  double Step;
  std::optional<int> Previous;
  std::optional<int> FirstEmitted;
};

}  // namespace

// A new walker per call, so a step changed by CustomStep and the previous pixel never carry into
// the next walk.
void WalkTicks(const TKvTickWalk& walk, const std::function<void(const TKvTick&)>& onTick) {
  TTickWalker walker(walk, onTick);
  walker.Run();
}
