/*
 * Converts a pitch to and from the five doubles it takes on a pin, in TField order, names the
 * nearest equal-tempered note of a frequency at a given reference, and formats a pitch as text.
 */
#include "components/KvNotePitch.h"

#include "components/NoteTable.h"

#include <cmath>
#include <cstdio>

void TKvNotePitch::ToValues(double* values) const {
  values[fiFrequency] = Frequency;
  values[fiRow] = Row;
  values[fiOctave] = Octave;
  values[fiCents] = Cents;
  values[fiClarity] = Clarity;
}

TKvNotePitch TKvNotePitch::FromValues(const double* values) {
  TKvNotePitch pitch;
  pitch.Frequency = values[fiFrequency];
  pitch.Row = int32_t(values[fiRow]);
  pitch.Octave = int32_t(values[fiOctave]);
  pitch.Cents = values[fiCents];
  pitch.Clarity = values[fiClarity];
  return pitch;
}

TKvNotePitch NotePitchOf(double frequency, double referenceA4, double clarity) {
  TKvNotePitch pitch;
  pitch.Clarity = clarity;
  // Clarity is set before this check, so a none result still carries it.
  if (!(frequency > 0) || !std::isfinite(frequency) || !(referenceA4 > 0)) return pitch;
  const double semitones = 12 * std::log2(frequency / referenceA4);
  // Example: 466 Hz at 440 gives 12 * log2(1.0591) ≈ 0.994, note 1, row 10 (A#), column 5, octave
  // 4, cents about -0.6.
  const auto note = int32_t(std::nearbyint(semitones));
  pitch.Frequency = frequency;
  pitch.Row = NoteRow(note);
  pitch.Octave = ScientificOctave(NoteColumn(note));
  pitch.Cents = 100 * (semitones - note);
  return pitch;
}

std::string NotePitchText(const TKvNotePitch& pitch) {
  if (pitch.IsNone()) return "none";
  char figures[64];
  std::snprintf(figures, sizeof figures, "%d  %.1f Hz  %+d cents", pitch.Octave, pitch.Frequency,
                int(std::lround(pitch.Cents)));
  return NoteNames[size_t(pitch.Row)] + std::string(figures);
}
