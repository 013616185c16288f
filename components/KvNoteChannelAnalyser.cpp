/*
 * Turns a stream of real samples into note-table levels and a pitch reading, one of each per hop.
 * Buffers from the input pin go through a shared TNoteChannelAnalysis, which calls SendHop at each
 * hop. SendHop sends the levels through OutputPin and the pitch values through PitchOutputPin, and
 * raises OnPitch by way of the notifier. The analysis is rebuilt at each start and on most setting
 * changes. Every replacement bumps a generation count, so a send that lent the lock away can tell
 * that its analysis was replaced. Requests arriving on either output go back upstream through the
 * input pin.
 */
#include "components/KvNoteChannelAnalyser.h"

#include "components/ComponentPins.h"
#include "components/NoteChannelAnalysis.h"
#include "pins/LkOperations.h"
#include "platform/ErrorHook.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

const TClassInfo& TKvNoteChannelAnalyser::StaticClassInfo() {
  return DefineClass<TKvNoteChannelAnalyser, TComponent>(
      "TKvNoteChannelAnalyser", [](TPublished<TKvNoteChannelAnalyser>& p) {
        using T = TKvNoteChannelAnalyser;
        p.Object("InputPin", &T::InputPin)
            .Object("OutputPin", &T::OutputPin)
            .Object("PitchOutputPin", &T::PitchOutputPin)
            .Float("ReferenceA4", &T::ReferenceA4, &T::SetReferenceA4, 440)
            .Unsigned("Hop", &T::Hop, &T::SetHop, 512)
            .Float("LevelFloor", &T::LevelFloor, &T::SetLevelFloor, -60)
            .Integer("LowestGroup", &T::LowestGroup, &T::SetLowestGroup, 0)
            .Event("OnPitch", &T::OnPitch);
      });
}

TKvNoteChannelAnalyser::TKvNoteChannelAnalyser(TComponent* owner)
    : TComponent(owner),
      InputPin_(new TKvLkRealSinkPin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
            return InputHandler(operation);
          },
          &Lock)),
      OutputPin_(new TKvLkRealSourcePin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
            return OutputHandler(operation);
          },
          &Lock)),
      PitchOutputPin_(new TKvLkRealSourcePin(
          this,
          [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
            return OutputHandler(operation);
          },
          &Lock)),
      Notifier([this] { ReportPitch(); }) {
  OutputPin_->AddDependency(InputPin_.get());
  PitchOutputPin_->AddDependency(InputPin_.get());
}

TKvNoteChannelAnalyser::~TKvNoteChannelAnalyser() = default;

// Applies the change under the setting lock and, while an analysis exists, builds its replacement
// and passes it the old one's hop phase. If the new settings build nothing, no analysis runs until
// the next start, because later changes find none to replace.
void TKvNoteChannelAnalyser::ChangeSetting(const std::function<void()>& change) {
  const TLkLockSection section = Lock.SettingLock();
  if (!section) return;
  change();
  if (!Analysis) return;
  std::shared_ptr<TNoteChannelAnalysis> next = MakeAnalysis();
  if (next) next->SetHopPhase(Analysis->HopPhase());
  ReplaceAnalysis(std::move(next));
}

void TKvNoteChannelAnalyser::SetReferenceA4(double frequency) {
  // Rejects zero, negatives, NaN and infinities; NaN already fails the first test.
  if (!(frequency > 0) || !std::isfinite(frequency)) return;
  ChangeSetting([&] { ReferenceA4_ = frequency; });
}

// The hop is clamped to 1 through MaxHop, and the analysis is not rebuilt here. A new hop reaches
// it at the next start or at the next change of another setting.
void TKvNoteChannelAnalyser::SetHop(uint32_t hop) {
  const TLkLockSection section = Lock.SettingLock();
  if (section) Hop_ = std::clamp<uint32_t>(hop, 1, MaxHop);
}

void TKvNoteChannelAnalyser::SetLevelFloor(double floor) {
  if (std::isnan(floor)) return;
  ChangeSetting([&] { LevelFloor_ = floor; });
}

void TKvNoteChannelAnalyser::SetLowestGroup(int32_t group) {
  ChangeSetting([&] { LowestGroup_ = std::max(group, 0); });
}

// A rate below 1, a NaN rate or a rate above INT32_MAX builds nothing; any other rate is rounded,
// so 44100.4 gives 44100. Settings the analysis refuses with std::invalid_argument leave it off
// quietly, while other failures also go to the error hook.
std::shared_ptr<TNoteChannelAnalysis> TKvNoteChannelAnalyser::MakeAnalysis() const {
  const double rate = StreamRate_;
  // A rate that holds no note, or none that fits an integer, is analysed by nothing.
  if (!(rate >= 1) || rate > INT32_MAX) return nullptr;
  try {
    return std::make_shared<TNoteChannelAnalysis>(int32_t(std::nearbyint(rate)),
                                                  TNoteAnalysisSettings{ReferenceA4_, Hop_, LevelFloor_, LowestGroup_});
  } catch (const std::invalid_argument&) {
    return nullptr;
  } catch (const std::exception&) {
    PassErrorToHook("a note-channel analyser's start");
    return nullptr;
  }
}

// Every replacement, even one to nothing, bumps Generation so that a send under way sees that its
// analysis is gone.
void TKvNoteChannelAnalyser::ReplaceAnalysis(std::shared_ptr<TNoteChannelAnalysis> next) {
  ++Generation;
  Analysis = std::move(next);
}

uint8_t TKvNoteChannelAnalyser::InputHandler(TLkNotifyOperation& operation) {
  const TLkLockSection section = Lock.WriteLock();
  if (!section) return 0;
  if (auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation)) {
    if (supplied->Buffer)
      if (IKvRealBuffer* buffer = InterfaceOf<IKvRealBuffer>(*supplied->Buffer)) Analyse(*buffer);
    return 0;
  }
  if (auto* start = OperationAs<TLkStartSampleRateOperation>(operation)) {
    StreamRate_ = start->SampleRate;
    ReplaceAnalysis(MakeAnalysis());
    // Both outputs carry one buffer per hop, so their rate is the hop rate: 48000 / 512 gives
    // 93.75.
    const double hopRate = start->SampleRate / Hop_;
    OutputPin_->Notify(*MakeRef<TLkStartSampleRateOperation>(hopRate));
    PitchOutputPin_->Notify(*MakeRef<TLkStartSampleRateOperation>(hopRate));
    return 0;
  }
  if (OperationAs<TLkStopOperation>(operation)) {
    StreamRate_ = 0;
    ReplaceAnalysis(nullptr);
    // The read-out shows no note once the stream is gone.
    Pitch = {};
    Notifier.Notify(true);
    OutputPin_->SendStop();
    PitchOutputPin_->SendStop();
    return 0;
  }
  // Other operations go downstream through the level output only.
  return OutputPin_->Notify(operation);
}

uint8_t TKvNoteChannelAnalyser::OutputHandler(TLkNotifyOperation& operation) {
  const TLkLockSection section = Lock.WriteLock();
  if (!section || !InputPin_->IsLinked()) return 0;
  return InputPin_->Notify(operation);
}

// Each pass holds its own reference to the analysis, so a replacement during a send cannot free it
// mid-push. Push answers how many samples it took, and the rest go to whichever analysis is
// current on the next pass.
void TKvNoteChannelAnalyser::Analyse(IKvRealBuffer& buffer) {
  const double* samples = buffer.ReadData();
  uint32_t left = buffer.GetCount();
  // A setting changed while a hop travelled replaces the analysis: the rest of the buffer goes
  // through the new one. A stop ends it; so does a lock lost to a pending stop.
  while (left > 0 && Lock.HeldByCaller()) {
    const std::shared_ptr<TNoteChannelAnalysis> analysis = Analysis;
    if (!analysis) return;
    const uint64_t generation = Generation;
    const uint32_t taken = analysis->Push(samples, left, [&] { return SendHop(*analysis, generation); });
    samples += taken;
    left -= taken;
  }
}

// The levels and the pitch's FieldCount values are copied into fresh buffers before sending. Pitch
// is stored even with no OnPitch handler, so LastPitch can read it. A false answer ends the
// analysis of this buffer.
bool TKvNoteChannelAnalyser::SendHop(const TNoteChannelAnalysis& analysis, uint64_t generation) {
  const std::vector<double>& levels = analysis.Levels();
  const TRef<TKvRealBuffer> levelBuffer = MakeRef<TKvRealBuffer>(uint32_t(levels.size()));
  std::copy(levels.begin(), levels.end(), levelBuffer->WriteData());
  const TRef<TKvRealBuffer> pitchBuffer = MakeRef<TKvRealBuffer>(uint32_t(TKvNotePitch::FieldCount));
  Pitch = analysis.Pitch();
  Pitch.ToValues(pitchBuffer->WriteData());
  if (OnPitch) Notifier.Notify(true);
  // The lock is lent away while a send travels: a stop, a new start or a changed setting meanwhile
  // ends the analysis of this buffer.
  const auto stillRunning = [&] { return Lock.HeldByCaller() && generation == Generation; };
  OutputPin_->SendBuffer(levelBuffer);
  if (!stillRunning()) return false;
  PitchOutputPin_->SendBuffer(pitchBuffer);
  return stillRunning();
}

// Both read-outs answer empty when the read section is not granted, and CopyLevels also clears the
// list when no analysis runs.
TKvNotePitch TKvNoteChannelAnalyser::LastPitch() const {
  const TLkLockSection section = Lock.ReadLock();
  return section ? Pitch : TKvNotePitch{};
}

void TKvNoteChannelAnalyser::CopyLevels(std::vector<double>& levels) const {
  const TLkLockSection section = Lock.ReadLock();
  if (section && Analysis) levels = Analysis->Levels();
  else levels.clear();
}

// The pitch is copied under the read lock, and the event is raised after the section ends, so the
// handler runs without the lock.
void TKvNoteChannelAnalyser::ReportPitch() {
  TKvNotePitch pitch;
  {
    const TLkLockSection section = Lock.ReadLock();
    if (!section) return;
    pitch = Pitch;
  }
  OnPitch(this, pitch);
}

// All three pins are freed before the base class's teardown.
void TKvNoteChannelAnalyser::Destroying() {
  FreePin(InputPin_);
  FreePin(OutputPin_);
  FreePin(PitchOutputPin_);
  TComponent::Destroying();
}
