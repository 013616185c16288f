#pragma once

#include <cstdint>
#include <string>

// A detected pitch as the note table names it: the note's row (0 for C up to 11 for B) and its
// scientific octave (A4 = 440 Hz at the default reference), with the deviation from the note in
// cents. A pitch without a note (silence, noise) is "none".
struct TKvNotePitch {
  double Frequency = 0;  // hertz; 0 for none
  int32_t Row = -1;      // -1 for none
  int32_t Octave = 0;
  double Cents = 0;  // -50 .. +50
  // How much of what the analysis heard the pitch's harmonics explain, 0 .. 1; set for none too.
  double Clarity = 0;

  bool IsNone() const { return Row < 0; }
  // Semitones from A4 of the pitch's note.
  int32_t NoteNumber() const { return 12 * (Octave + 1) + Row - 69; }

  // The layout of the pitch as a real buffer on a pin: one value each, in this order.
  enum TField : uint32_t { fiFrequency, fiRow, fiOctave, fiCents, fiClarity, FieldCount };
  void ToValues(double* values) const;
  static TKvNotePitch FromValues(const double* values);
};

// The note nearest to `frequency` at the reference pitch `referenceA4`; none for a frequency that
// is not positive and finite.
TKvNotePitch NotePitchOf(double frequency, double referenceA4, double clarity);

// "Ля4  440.0 Hz  +3 cents" (UTF-8); "none" for none.
std::string NotePitchText(const TKvNotePitch& pitch);
