#pragma once

// A recording as a source of the chain: an audio file (WAV, FLAC, Ogg/Vorbis, Opus, MP3, read
// through libsndfile) sent as audio buffers in the file's own format. It is a generator: with
// Pacing fpRealTime its internal clock paces it as a listener hears it, with fpAsFastAsTaken a thread
// of its own sends the next buffer as soon as the chain has taken the last one; externally clocked,
// it sends one buffer per tick at its ClockPin.

#include "components/DnCommonGen.h"
#include "platform/Event.h"
#include "platform/Exception.h"
#include "platform/EzThread.h"
#include "platform/KvMainThreadNotify.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class TSndAudioFile;

// A file that cannot be played, or that failed while it played. The message names the file and says
// why, for the user.
class EDnAudioFileError : public Exception {
public:
  using Exception::Exception;
};

enum TDnFilePacing { fpRealTime = 0, fpAsFastAsTaken = 1 };

// (Sender, message): the file failed while it played (its data could not be decoded, or it proved
// shorter than it announced); what was read before was sent.
using TDnFileErrorEvent = void(TObject* Sender, const std::string& Message);

class TDnAudioFileSource : public TDnCommonGen {
public:
  PUBLISHED_CLASS_INFO

  // Made stopped (Enabled False): Start starts it.
  explicit TDnAudioFileSource(TComponent* owner);
  ~TDnAudioFileSource() override;

  // The file; a new name takes effect when it is opened.
  std::string FileName() const;
  void SetFileName(const std::string& name);
  // Opens FileName and takes its rate, channels and depth into AudioFormat (BufferSize stays), at
  // the start of the file. Throws EDnAudioFileError when the file cannot be played, and while the
  // source runs (stop it first); the file open before stays open then.
  void Open();
  bool IsOpen() const;

  TDnFilePacing Pacing() const { return Pacing_; }
  // Takes effect at the next start.
  void SetPacing(TDnFilePacing pacing) { Pacing_ = pacing; }
  // At its end the file starts again instead of stopping the source.
  bool Loop() const { return Loop_; }
  void SetLoop(bool loop) { Loop_ = loop; }

  // The next frame to be sent, and the frames the file announces (0 while none is open).
  uint64_t Position() const { return Position_; }
  void SetPosition(uint64_t frame);
  uint64_t Duration() const { return Duration_; }

  // On the main thread, after the source stopped at the end of the file (without Loop).
  TEvent<TNotifyEvent> OnEnd;
  // On the main thread, after the source stopped because the file failed while it played.
  TEvent<TDnFileErrorEvent> OnError;

  // Opens a stored FileName before starting as a generator does; a file that cannot be played is
  // told through OnError, and the source stays stopped.
  void Loaded() override;

protected:
  // With fpAsFastAsTaken and the internal clock, a thread of its own pumps instead of the clock.
  void StartClock() override;
  // Ends that thread too; nothing when the source does not run.
  void DoStop() override;
  // The next BufferSize frames (fewer at the end, then it stops, or, with Loop, from the start on).
  void Generate(TRef<IDnAudioBuffer>& buffer, bool& send, bool& stop) override;

private:
  // Opens under the lock held.
  void OpenLocked();
  // The source stops at the end of the file or on `failure`: told to the main thread once stopped.
  void Ended(std::string failure);
  // On the main thread: Enabled follows, then OnEnd or OnError.
  void Finish();

  mutable std::mutex NameGuard;
  std::string FileName_;
  std::unique_ptr<TSndAudioFile> File;  // changed under the lock, while the source does not run
  std::atomic<TDnFilePacing> Pacing_{fpRealTime};
  std::atomic<bool> Loop_{false};
  std::atomic<uint64_t> Position_{0};
  std::atomic<uint64_t> Duration_{0};
  std::unique_ptr<TEzThread> PumpThread;
  std::atomic<bool> PumpThreadEnds{false};
  std::mutex EndGuard;
  bool EndPending = false;
  std::string Failure;
  TKvMainThreadNotify EndNotice;
};
