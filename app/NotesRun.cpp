// Writes the pitch track of audio files as CSV, for scripts and batch analysis:
//   notechannels-notes [--a4 HZ] [--hop SAMPLES] FILE...
// Each file is played through the file source as fast as the note-channel analyser takes it (the
// first channel of a file with more); every hop gives one line: the time in seconds at the hop's
// end, the frequency in hertz, the note as the table names it, its scientific octave, the deviation
// in cents and the clarity (0 to 1). A hop without a note has "none" for its note and no frequency,
// octave or cents. With more than one file every line begins with the file's name. On a terminal the
// standard error shows the progress. Exit status: 0, 1 when a file could not be read (the others
// are written), 2 for a command line it does not understand.
#include "components/DnAudioFileSource.h"
#include "components/DnAudioToReal.h"
#include "components/KvNoteChannelAnalyser.h"
#include "components/NoteTable.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const Usage =
    "usage: notechannels-notes [--a4 HZ] [--hop SAMPLES] FILE...\n"
    "Writes the pitch track of each audio file (WAV, FLAC, Ogg/Vorbis, Opus, MP3, ...) as CSV on the\n"
    "standard output: time,frequency,note,octave,cents,clarity, one line per hop; a hop without a note\n"
    "has \"none\" for its note. With more than one file, each line begins with the file's name.\n"
    "  --a4 HZ        the pitch of A4 (440)\n"
    "  --hop SAMPLES  samples of the file between two lines (512)\n"
    "  --help         this text\n";

struct TOptions {
  double ReferenceA4 = 440;
  uint32_t Hop = 512;
  std::vector<std::string> Files;
};

// Exits with 2 and the usage on what it does not understand.
TOptions ReadOptions(int argc, char* argv[]) {
  TOptions options;
  const auto refuse = [](const std::string& why) {
    std::fprintf(stderr, "notechannels-notes: %s\n%s", why.c_str(), Usage);
    std::exit(2);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::fputs(Usage, stdout);
      std::exit(0);
    }
    if (argument == "--a4" || argument == "--hop") {
      if (i + 1 >= argc) refuse(argument + " needs a value");
      char* end = nullptr;
      const double value = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(value > 0) || (argument == "--hop" && (value != double(uint32_t(value)))))
        refuse("not a " + std::string(argument == "--hop" ? "whole number of samples" : "frequency") + ": " + argv[i]);
      if (argument == "--a4") options.ReferenceA4 = value;
      else options.Hop = uint32_t(value);
    } else if (argument.size() > 1 && argument[0] == '-') {
      refuse("unknown option " + argument);
    } else {
      options.Files.push_back(argument);
    }
  }
  if (options.Files.empty()) refuse("no file named");
  return options;
}

// Writes a line for every pitch that reaches its input, on the thread that delivers it.
class TPitchTrackWriter : public TComponent {
public:
  explicit TPitchTrackWriter(std::string prefix)
      : TComponent(nullptr),
        Prefix(std::move(prefix)),
        Input(new TKvLkRealSinkPin(
            this,
            [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) { return Receive(operation); },
            &Lock)) {}
  TKvLkRealSinkPin* InputPin() const { return Input.get(); }

protected:
  void Destroying() override {
    TLkBasicPin::Free(Input.get());
    (void)Input.release();
    TComponent::Destroying();
  }

private:
  uint8_t Receive(TLkNotifyOperation& operation) {
    if (auto* start = OperationAs<TLkStartSampleRateOperation>(operation)) {
      HopRate = start->SampleRate;
      Hops = 0;
    } else if (auto* supplied = OperationAs<TLkSuppliedBufferOperation>(operation)) {
      IKvRealBuffer* values = supplied->Buffer ? InterfaceOf<IKvRealBuffer>(*supplied->Buffer) : nullptr;
      if (values && values->GetCount() >= TKvNotePitch::FieldCount) Write(TKvNotePitch::FromValues(values->ReadData()));
    }
    return 0;
  }
  void Write(const TKvNotePitch& pitch) {
    const double time = double(++Hops) / HopRate;
    // Rounded as written, so that a deviation just below zero does not read "-0.00".
    const double cents = std::nearbyint(pitch.Cents * 100) / 100 + 0.0;
    if (pitch.IsNone()) std::printf("%s%.6f,,none,,,%.3f\n", Prefix.c_str(), time, pitch.Clarity);
    else
      std::printf("%s%.6f,%.3f,%s,%d,%.2f,%.3f\n", Prefix.c_str(), time, pitch.Frequency, NoteNames[size_t(pitch.Row)],
                  pitch.Octave, cents, pitch.Clarity);
  }

  const std::string Prefix;
  TLkLock Lock;
  TLkPinPtr<TKvLkRealSinkPin> Input;
  double HopRate = 1;
  uint64_t Hops = 0;
};

template <class T>
using TOwned = std::unique_ptr<T, TComponentDeleter>;

// A field of CSV: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Plays one file through the analysis; false, with a message, when it cannot be read.
bool WriteTrack(const std::string& path, const TOptions& options, bool named) {
  TOwned<TDnAudioFileSource> source(new TDnAudioFileSource(nullptr));
  TOwned<TDnAudioToReal> converter(new TDnAudioToReal(nullptr));
  TOwned<TKvNoteChannelAnalyser> analyser(new TKvNoteChannelAnalyser(nullptr));
  TOwned<TPitchTrackWriter> writer(new TPitchTrackWriter(named ? CsvField(path) + "," : std::string()));
  std::string failure;
  bool ended = false;
  source->SetFileName(path);
  source->SetPacing(fpAsFastAsTaken);
  source->OnEnd = [&](TObject*) { ended = true; };
  source->OnError = [&](TObject*, const std::string& message) {
    failure = message;
    ended = true;
  };
  try {
    source->Open();
  } catch (const EDnAudioFileError& error) {
    std::fprintf(stderr, "notechannels-notes: %s\n", error.what());
    return false;
  }
  converter->SetNormalize(true);
  converter->SetCountChannels(int32_t(source->AudioFormat()->Channels()));
  analyser->SetReferenceA4(options.ReferenceA4);
  analyser->SetHop(options.Hop);
  if (!converter->InputPin()->Connect(source->OutputPin()) ||
      !analyser->InputPin()->Connect(converter->OutputPins()->GetPin(0)) ||
      !writer->InputPin()->Connect(analyser->PitchOutputPin())) {
    std::fprintf(stderr, "notechannels-notes: %s: the analysis could not be linked\n", path.c_str());
    return false;
  }
  const bool terminal = isatty(STDERR_FILENO);
  source->Start();
  int shown = -1;
  while (!ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    TKvMainThreadNotify::DeliverPending();
    const uint64_t duration = source->Duration();
    const int percent = duration ? int(100 * std::min(source->Position(), duration) / duration) : 0;
    if (terminal && percent != shown) {
      std::fprintf(stderr, "\r%s  %3d %%", path.c_str(), percent);
      shown = percent;
    }
  }
  if (terminal) std::fprintf(stderr, "\r%s  100 %%\n", path.c_str());
  source->Stop();
  std::fflush(stdout);
  if (!failure.empty()) {
    std::fprintf(stderr, "notechannels-notes: %s\n", failure.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  const TOptions options = ReadOptions(argc, argv);
  const bool named = options.Files.size() > 1;
  std::printf("%stime,frequency,note,octave,cents,clarity\n", named ? "file," : "");
  int status = 0;
  for (const std::string& path : options.Files)
    if (!WriteTrack(path, options, named)) status = 1;
  return status;
}
