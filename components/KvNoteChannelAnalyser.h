#pragma once

// The note table, running: a real stream at rate R is analysed in the octave groups of the table for
// R (a decimation cascade that halves the rate once per group, each group's notes found in its own
// band). Every Hop samples it sends on OutputPin the level of every cell of the table (12 values a
// column, cell (col, row) at 12 * col + row, empty cells 0) and on PitchOutputPin the detected pitch
// (TKvNotePitch's values), and tells OnPitch on the main thread.

#include "buffers/KvSimpleDataBuffer.h"
#include "components/KvNotePitch.h"
#include "pins/KvStreamTypes.h"
#include "pins/LkLock.h"
#include "platform/Event.h"
#include "platform/KvMainThreadNotify.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNoteChannelAnalysis;

// (Sender, the pitch of the latest hop; none for silence, noise and a stopped stream).
using TKvNotePitchEvent = void(TObject* Sender, const TKvNotePitch& Pitch);

class TKvNoteChannelAnalyser : public TComponent {
public:
  PUBLISHED_CLASS_INFO

  explicit TKvNoteChannelAnalyser(TComponent* owner);
  ~TKvNoteChannelAnalyser() override;

  TKvLkRealSinkPin* InputPin() const { return InputPin_.get(); }
  // The levels, at the stream's rate divided by Hop.
  TKvLkRealSourcePin* OutputPin() const { return OutputPin_.get(); }
  TKvLkRealSourcePin* PitchOutputPin() const { return PitchOutputPin_.get(); }

  // The pitch that names A4, in hertz; a value that is not positive and finite is refused. Takes
  // effect at once.
  double ReferenceA4() const { return ReferenceA4_; }
  void SetReferenceA4(double frequency);
  // Samples of the stream between two results, 1 to MaxHop; takes effect at the next start.
  static constexpr uint32_t MaxHop = 1u << 20;
  uint32_t Hop() const { return Hop_; }
  void SetHop(uint32_t hop);
  // dB below the strongest cell of a hop under which a cell counts as silent. Takes effect at once.
  double LevelFloor() const { return LevelFloor_; }
  void SetLevelFloor(double floor);
  // The last group analysed (the lower groups wait longest for their windows); 0: every group of the
  // table. Takes effect at once.
  int32_t LowestGroup() const { return LowestGroup_; }
  void SetLowestGroup(int32_t group);
  TEvent<TKvNotePitchEvent> OnPitch;

  // The rate of the stream that runs; 0 while none does.
  double StreamRate() const { return StreamRate_; }
  // The latest results: none and no levels while no stream runs.
  TKvNotePitch LastPitch() const;
  void CopyLevels(std::vector<double>& levels) const;

protected:
  void Destroying() override;

private:
  uint8_t InputHandler(TLkNotifyOperation& operation);
  uint8_t OutputHandler(TLkNotifyOperation& operation);
  void Analyse(IKvRealBuffer& buffer);
  // Sends the results of the hop just analysed; false when the analysis of the buffer must end.
  bool SendHop(const TNoteChannelAnalysis& analysis, uint64_t generation);
  // The analysis for the stream's rate and the settings now, or none.
  std::shared_ptr<TNoteChannelAnalysis> MakeAnalysis() const;
  void ReplaceAnalysis(std::shared_ptr<TNoteChannelAnalysis> next);
  void ChangeSetting(const std::function<void()>& change);
  void ReportPitch();

  mutable TLkLock Lock;
  TLkPinPtr<TKvLkRealSinkPin> InputPin_;
  TLkPinPtr<TKvLkRealSourcePin> OutputPin_;
  TLkPinPtr<TKvLkRealSourcePin> PitchOutputPin_;
  std::atomic<double> ReferenceA4_{440};
  std::atomic<uint32_t> Hop_{512};
  std::atomic<double> LevelFloor_{-60};
  std::atomic<int32_t> LowestGroup_{0};
  std::atomic<double> StreamRate_{0};

  // Under the lock. A buffer that runs through the analysis holds it too: a stop or a changed
  // setting may replace it while the buffer's thread has lent the lock away to send a hop.
  std::shared_ptr<TNoteChannelAnalysis> Analysis;
  uint64_t Generation = 0;  // counts replacements
  TKvNotePitch Pitch;
  TKvMainThreadNotify Notifier;
};
