#include "components/DnAudioFileSource.h"

#include "components/SndAudioFile.h"
#include "platform/ErrorHook.h"
#include "platform/Published.h"

const TClassInfo& TDnAudioFileSource::StaticClassInfo() {
  static const TEnumNames<TDnFilePacing> pacings = {{fpRealTime, "fpRealTime"}, {fpAsFastAsTaken, "fpAsFastAsTaken"}};
  return DefineClass<TDnAudioFileSource, TDnCommonGen>("TDnAudioFileSource", [](TPublished<TDnAudioFileSource>& p) {
    using T = TDnAudioFileSource;
    p.String("FileName", &T::FileName, &T::SetFileName, std::string())
        .Enumeration("Pacing", pacings, &T::Pacing, &T::SetPacing, fpRealTime)
        .Boolean("Loop", &T::Loop, &T::SetLoop, false)
        .Event("OnEnd", &T::OnEnd)
        .Event("OnError", &T::OnError);
  });
}

TDnAudioFileSource::TDnAudioFileSource(TComponent* owner) : TDnCommonGen(owner), EndNotice([this] { Finish(); }) {
  SetEnabled(false);
}

TDnAudioFileSource::~TDnAudioFileSource() = default;

std::string TDnAudioFileSource::FileName() const {
  std::lock_guard guard(NameGuard);
  return FileName_;
}

void TDnAudioFileSource::SetFileName(const std::string& name) {
  std::lock_guard guard(NameGuard);
  FileName_ = name;
}

bool TDnAudioFileSource::IsOpen() const { return Duration_ > 0; }

void TDnAudioFileSource::Open() {
  const TLkLockSection section = ComponentLock().WriteLock();
  if (!section) throw EDnAudioFileError("\"" + FileName() + "\" cannot be opened while the source stops");
  OpenLocked();
}

void TDnAudioFileSource::OpenLocked() {
  const std::string name = FileName();
  if (name.empty()) throw EDnAudioFileError("No audio file is chosen");
  if (Running()) throw EDnAudioFileError("\"" + name + "\" cannot be opened while the source plays: stop it first");
  auto file = std::make_unique<TSndAudioFile>(name);
  TDnAudioFormat& format = *AudioFormat();
  format.SetSampleRate(file->SampleRate());
  format.SetChannels(file->Channels());
  format.SetBits(file->Bits());
  format.SetChannelMask(FirstSpeakers(file->Channels()));
  Duration_ = file->Frames();
  Position_ = 0;
  File = std::move(file);
}

void TDnAudioFileSource::SetPosition(uint64_t frame) {
  const TLkLockSection section = ComponentLock().SettingLock();
  if (!section || !File) return;
  File->Seek(frame);
  Position_ = File->Position();
}

void TDnAudioFileSource::Loaded() {
  if (!FileName().empty() && !File) {
    try {
      Open();
    } catch (const EDnAudioFileError& error) {
      // A stored file that has gone still lets the layout load: the source stays stopped.
      SetEnabled(false);
      Ended(error.what());
      EndNotice.Notify(true);
    }
  }
  TDnCommonGen::Loaded();
}

void TDnAudioFileSource::StartClock() {
  if (Pacing_ != fpAsFastAsTaken || ClockSource() != csInternal) return TDnCommonGen::StartClock();
  if (!PumpOwner()) return;
  // A pump that stopped itself at the end of the file has ended by now; it is joined here at the
  // latest.
  if (PumpThread && PumpThread->IsCurrent()) return;
  PumpThread.reset();
  PumpThreadEnds = false;
  PumpThread = std::make_unique<TEzThread>(NameOrClass() + ".Pump", [this] {
    while (!PumpThreadEnds && Running()) PumpBuffer();
  });
}

void TDnAudioFileSource::DoStop() {
  {
    const TLkLockSection stop = ComponentLock().StopLock();
    if (!stop) return;
    PumpThreadEnds = true;
    // Stopped from its own pump (the end of the file), the thread returns by itself and is joined
    // by the next stop or start from another thread, or at destruction: until then the source
    // stays whole for it.
    if (PumpThread && !PumpThread->IsCurrent()) PumpThread.reset();
    // A source that has stopped by itself sends its end once.
    if (Running()) TDnCommonGen::DoStop();
  }
  // Only now that no stop holds the lock: the main thread's Stop then waits for the lock rather
  // than being refused.
  bool ended;
  {
    std::lock_guard guard(EndGuard);
    ended = EndPending;
  }
  if (ended) EndNotice.Notify(true);
}

void TDnAudioFileSource::Generate(TRef<IDnAudioBuffer>& buffer, bool& send, bool& stop) {
  if (!File) {
    send = false;
    stop = true;
    Ended("No audio file is open");
    return;
  }
  const uint32_t frames = buffer->GetCount();
  const uint32_t frameBytes = buffer->GetBlockAlign();
  uint8_t* data = buffer->WriteData();
  uint32_t filled = 0;
  bool atEnd = false;
  std::string failure;
  try {
    for (bool rewound = false; filled < frames;) {
      const uint32_t read = File->Read(data + size_t(filled) * frameBytes, frames - filled);
      filled += read;
      if (filled == frames) break;
      // The end: a looping source goes on from the start, unless the start gives nothing either.
      if (!Loop_ || (rewound && read == 0)) {
        atEnd = true;
        break;
      }
      File->Seek(0);
      rewound = true;
    }
  } catch (const EDnAudioFileError& error) {
    filled += File->FramesBeforeFailure();
    failure = error.what();
    atEnd = true;
  }
  Position_ = File->Position();
  if (filled == 0) send = false;
  else if (filled < frames) buffer->SetCount(filled, true);
  if (!atEnd) return;
  stop = true;
  Ended(failure);
}

void TDnAudioFileSource::Ended(std::string failure) {
  std::lock_guard guard(EndGuard);
  EndPending = true;
  Failure = std::move(failure);
}

void TDnAudioFileSource::Finish() {
  std::string failure;
  {
    std::lock_guard guard(EndGuard);
    if (!EndPending) return;
    EndPending = false;
    std::swap(failure, Failure);
  }
  SetEnabled(false);
  if (failure.empty()) OnEnd(this);
  else if (OnError) OnError(this, failure);
  else PassErrorToHook(std::make_exception_ptr(EDnAudioFileError(failure)), "an audio file");
}
