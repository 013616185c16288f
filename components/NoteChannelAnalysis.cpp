#include "components/NoteChannelAnalysis.h"

#include "vector/PrimitiveBinding.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace Primitives;

namespace {

// Groups are analysed over about 45 ms where the band allows: long enough for 8 periods of the
// lowest note, short enough that a note is read within 50 ms of its onset from A3 up. Below, the
// shortest transform holds 8 periods of the group's lowest note, and takes longer.
constexpr double WindowTarget = 0.045;
constexpr int ShortestOrder = 6;
constexpr int LongestOrder = 10;

// The Hann window's spectrum near its peak relative to the peak, for a sinusoid `offset` bins off.
double HannPeakShape(double offset) {
  if (offset == 0) return 1;
  const double x = std::numbers::pi * offset;
  return std::sin(x) / (x * (1 - offset * offset));
}

}  // namespace

TNoteChannelAnalysis::TNoteChannelAnalysis(int32_t sampleRate, const TNoteAnalysisSettings& settings)
    : NoteTable(ComputeNoteTable(sampleRate)), Settings(settings), PitchSearch(0, 0, 440) {
  if (!(Settings.ReferenceA4 > 0) || !std::isfinite(Settings.ReferenceA4))
    throw std::invalid_argument("The reference pitch must be a positive frequency");
  Settings.Hop = std::max<uint32_t>(Settings.Hop, 1);
  const int32_t tableGroups = NoteTable.GroupCount();
  const int32_t groups =
      Settings.LowestGroup >= 1 && Settings.LowestGroup <= tableGroups ? Settings.LowestGroup : tableGroups;
  const double a4 = Settings.ReferenceA4;

  GroupOfCell.assign(size_t(NoteTable.ColCount) * NoteRowCount, 0);
  std::vector<int32_t> lowestNote(size_t(groups) + 1, INT32_MAX), highestNote(size_t(groups) + 1, INT32_MIN);
  for (int col = 1; col < NoteTable.ColCount; ++col)
    for (int row = 0; row < NoteRowCount; ++row) {
      const int32_t group = NoteTable.Cell(col, row).Group;
      if (group < 1 || group > groups) continue;
      GroupOfCell[size_t(col * NoteRowCount + row)] = group;
      lowestNote[size_t(group)] = std::min(lowestNote[size_t(group)], NoteNumber(col, row));
      highestNote[size_t(group)] = std::max(highestNote[size_t(group)], NoteNumber(col, row));
    }

  const uint32_t signals = uint32_t(std::max(1, groups - 1));
  std::vector<uint32_t> historyLength(signals, 0);
  uint32_t longest = 0;
  size_t peakBound = 0;
  for (int32_t group = 1; group <= groups; ++group) {
    TGroup g;
    g.Signal = group <= 2 ? 0 : uint32_t(group - 2);
    const double rate = SignalRate(g.Signal);
    g.Order = std::clamp(int(std::lround(std::log2(WindowTarget * rate))), ShortestOrder, LongestOrder);
    g.Length = 1u << g.Order;
    const double low = a4 * std::exp2((lowestNote[size_t(group)] - 0.5) / 12);
    const double high = a4 * std::exp2((highestNote[size_t(group)] + 0.5) / 12);
    // Every bin whose peak may lie in the band: the peak's own frequency decides.
    g.LowBin = std::max<uint32_t>(1, uint32_t(std::floor(low * g.Length / rate)));
    g.HighBin = std::min<uint32_t>(g.Length / 2 - 1, uint32_t(std::ceil(high * g.Length / rate)));
    historyLength[g.Signal] = std::max(historyLength[g.Signal], g.Length);
    longest = std::max(longest, g.Length);
    peakBound += (g.HighBin + 2 - std::min(g.LowBin, g.HighBin + 1)) / 2 + 1;
    Groups.push_back(g);
  }
  PitchSearch = THarmonicPitchSearch(a4 * std::exp2((lowestNote[size_t(groups)] - 0.5) / 12),
                                     a4 * std::exp2((highestNote[1] + 0.5) / 12), a4);

  uint32_t chunk = Settings.Hop;
  for (uint32_t signal = 0; signal < signals; ++signal) {
    if (signal > 0) {
      Decimators.push_back(std::make_unique<THalfBandDecimator>());
      chunk = (chunk + 1) / 2;
    }
    Histories.emplace_back(historyLength[signal]);
    Chunks.emplace_back(chunk);
  }
  FilterScratch.resize(Settings.Hop);
  Windows.resize(LongestOrder + 1);
  Records.assign(LongestOrder + 1, nullptr);
  for (TGroup& g : Groups) {
    std::vector<double>& window = Windows[size_t(g.Order)];
    if (window.empty()) {
      window.resize(g.Length);
      // Periodic, so that the peak shape above holds exactly.
      for (uint32_t n = 0; n < g.Length; ++n) window[n] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / g.Length);
    }
    g.Window = window.data();
    Record(g.Order);
  }
  Windowed.resize(longest);
  Spectrum.resize(size_t(longest) + 2);
  Magnitudes.resize(size_t(longest) / 2 + 1);
  Peaks.reserve(peakBound);
  CellLevels.assign(GroupOfCell.size(), 0.0);
}

TNoteChannelAnalysis::~TNoteChannelAnalysis() {
  for (IppsFFTSpec_R_64f* record : Records)
    if (record) BoundPrimitives().Audio.ippsFFTFree_R_64f(record);
}

IppsFFTSpec_R_64f* TNoteChannelAnalysis::Record(int order) {
  IppsFFTSpec_R_64f*& record = Records[size_t(order)];
  if (!record &&
      BoundPrimitives().Audio.ippsFFTInitAlloc_R_64f(&record, order, FftNoDivision, HintAccurate) != StsNoError)
    throw std::bad_alloc();
  return record;
}

double TNoteChannelAnalysis::SignalRate(uint32_t signal) const {
  return std::ldexp(double(NoteTable.SampleRate), -int(signal));
}

double TNoteChannelAnalysis::WindowSeconds(int32_t group) const {
  const TGroup& g = Groups[size_t(group - 1)];
  return g.Length / SignalRate(g.Signal);
}

double TNoteChannelAnalysis::CascadeDelaySeconds(int32_t group) const {
  double delay = 0;
  for (uint32_t signal = 0; signal < Groups[size_t(group - 1)].Signal; ++signal)
    delay += THalfBandDecimator::Delay / SignalRate(signal);
  return delay;
}

void TNoteChannelAnalysis::Feed(const double* samples, uint32_t count) {
  // Values beyond any sample format are held where the squares of the spectrum still fit a double.
  constexpr double Largest = 1e100;
  double* input = Chunks[0].data();
  for (uint32_t n = 0; n < count; ++n)
    input[n] = std::isfinite(samples[n]) ? std::clamp(samples[n], -Largest, Largest) : 0.0;
  Histories[0].Append(input, count);
  for (size_t signal = 1; signal < Chunks.size(); ++signal) {
    count =
        Decimators[signal - 1]->Decimate(Chunks[signal - 1].data(), count, FilterScratch.data(), Chunks[signal].data());
    Histories[signal].Append(Chunks[signal].data(), count);
  }
}

void TNoteChannelAnalysis::Analyse() {
  Peaks.clear();
  for (int32_t group = 1; group <= GroupsAnalysed(); ++group) FindPeaks(group);
  double strongest = 0;
  for (const TSpectralPeak& peak : Peaks) strongest = std::max(strongest, peak.Amplitude);
  const double floor = strongest * std::pow(10.0, Settings.LevelFloor / 20);
  std::erase_if(Peaks, [floor](const TSpectralPeak& peak) { return peak.Amplitude < floor; });
  std::fill(CellLevels.begin(), CellLevels.end(), 0.0);
  for (const TSpectralPeak& peak : Peaks)
    CellLevels[size_t(peak.Cell)] = std::max(CellLevels[size_t(peak.Cell)], peak.Amplitude);
  DetectedPitch = PitchSearch.Search(Peaks);
}

void TNoteChannelAnalysis::FindPeaks(int32_t group) {
  const TGroup& g = Groups[size_t(group - 1)];
  if (g.LowBin > g.HighBin) return;
  const TPrimitiveTable& primitives = BoundPrimitives();
  const double rate = SignalRate(g.Signal);
  primitives.Buffer.ippsMul_64f(Histories[g.Signal].Last(g.Length), g.Window, Windowed.data(), int(g.Length));
  primitives.Audio.ippsFFTFwd_RToCCS_64f(Windowed.data(), Spectrum.data(), Records[size_t(g.Order)], nullptr);
  // The band's bins and one on either side, which tell a peak at its edge.
  primitives.Buffer.ippsMagnitude_64fc(reinterpret_cast<const Ipp64fc*>(Spectrum.data()) + g.LowBin - 1,
                                       Magnitudes.data() + g.LowBin - 1, int(g.HighBin - g.LowBin + 3));
  const double* m = Magnitudes.data();
  // A sinusoid of amplitude a gives a * Length / 4 at its peak through the Hann window.
  const double scale = 4.0 / g.Length;
  for (uint32_t k = g.LowBin; k <= g.HighBin; ++k) {
    if (!(m[k] > m[k - 1] && m[k] >= m[k + 1])) continue;
    // The ratio of the larger neighbour to the peak gives the sinusoid's offset exactly for the
    // Hann window's main lobe.
    const bool above = m[k + 1] > m[k - 1];
    const double ratio = (above ? m[k + 1] : m[k - 1]) / m[k];
    const double offset = (above ? 1 : -1) * (2 * ratio - 1) / (ratio + 1);
    const double frequency = (k + offset) * rate / g.Length;
    const auto note = int32_t(std::lround(12 * std::log2(frequency / Settings.ReferenceA4)));
    const int32_t col = NoteColumn(note);
    if (col < 1 || col >= NoteTable.ColCount) continue;
    const int32_t cell = col * NoteRowCount + NoteRow(note);
    if (GroupOfCell[size_t(cell)] != group) continue;
    Peaks.push_back({frequency, m[k] * scale / HannPeakShape(offset), cell});
  }
}
