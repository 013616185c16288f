// The pitch track of audio files on the command line, run as a script runs it.
#include "../components/ComponentTestKit.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <sstream>

namespace {

struct TRun {
  int Status = -1;
  std::vector<std::string> Lines;
  std::string Errors;
};

// Starts NOTES_PROGRAM with the arguments and waits up to two minutes. The wait is only an EXPECT,
// so after a timeout the run still reports whatever status and output there are.
TRun RunNotes(const QStringList& arguments) {
  QProcess process;
  process.start(NOTES_PROGRAM, arguments);
  EXPECT_TRUE(process.waitForFinished(120000));
  TRun run;
  run.Status = process.exitCode();
  std::istringstream out(process.readAllStandardOutput().toStdString());
  // The standard output is split at newlines, so a final newline adds no empty last line.
  for (std::string line; std::getline(out, line);) run.Lines.push_back(line);
  run.Errors = process.readAllStandardError().toStdString();
  return run;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // getline drops the empty field after a trailing comma, so it is added back: "x,y," gives "x",
  // "y" and "".
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

class NotesRun : public ::testing::Test {
protected:
  // A stereo 16-bit WAV: half a second of silence, then a second of `frequency` with two overtones.
  std::string Write(const std::string& name, double frequency) {
    const std::string path = (Dir / name).string();
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr);
    std::vector<double> samples;
    // 72000 frames at 48000 Hz make 1.5 s, and the first 24000 frames (0.5 s) stay silent. `t` is
    // zero where the tone begins, and the partial amplitudes 0.3, 0.15 and 0.1 peak at no more
    // than 0.55, within the 16-bit range.
    for (int i = 0; i < 72000; ++i) {
      const double t = (i - 24000) / 48000.0;
      double value = 0;
      if (i >= 24000)
        for (int n = 1; n <= 3; ++n) value += 0.3 / n * std::sin(2 * M_PI * frequency * n * t);
      samples.push_back(value);
      // The right channel is the left one inverted.
      samples.push_back(-value);
    }
    sf_writef_double(file, samples.data(), 72000);
    sf_close(file);
    return path;
  }
  TTestFolder Dir{"notes"};
};

TEST_F(NotesRun, WritesALinePerHopWithTheNoteOrNoneAndGoesOnPastAFileItCannotRead) {
  // The comma in "c,6.wav" makes the program quote that file's name in every line.
  const std::string a = Write("a3.wav", 220), c = Write("c,6.wav", 1046.5);
  const TRun run = RunNotes({QString::fromStdString(a), QString::fromStdString((Dir / "missing.wav").string()),
                             QString::fromStdString(c), "--hop", "480"});
  // The missing file gives status 1 and its name on standard error, yet the files on either side
  // of it are both tracked.
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Errors.find("missing.wav"), std::string::npos) << run.Errors;
  ASSERT_FALSE(run.Lines.empty());
  EXPECT_EQ(run.Lines[0], "file,time,frequency,note,octave,cents,clarity");
  // 1.5 s at 48000 Hz in hops of 480 samples: 150 lines a file, each named after its file (quoted
  // where it holds a comma).
  ASSERT_EQ(run.Lines.size(), 301u);
  for (size_t i = 1; i < run.Lines.size(); ++i) {
    const bool first = i <= 150;
    const std::string prefix = first ? a + "," : "\"" + c + "\",";
    ASSERT_EQ(run.Lines[i].rfind(prefix, 0), 0u) << run.Lines[i];
    const std::vector<std::string> fields = Fields(run.Lines[i].substr(prefix.size()));
    ASSERT_EQ(fields.size(), 6u) << run.Lines[i];
    const double time = std::stod(fields[0]);
    EXPECT_NEAR(time, double((i - 1) % 150 + 1) * 0.01, 1e-9);
    // Up to 0.5 s there is only silence. Lines between 0.5 and 0.6 s are not checked.
    if (time <= 0.5) {
      EXPECT_EQ(fields[2], "none") << run.Lines[i];
    } else if (time >= 0.6) {
      EXPECT_EQ(fields[2], first ? "Ля" : "До") << run.Lines[i];
      EXPECT_EQ(fields[3], first ? "3" : "6") << run.Lines[i];
      EXPECT_NEAR(std::stod(fields[1]), first ? 220 : 1046.5, 0.05) << run.Lines[i];
      // The expected offset for 1046.5 Hz against 1046.5023 Hz is 1200·log2(1046.5/1046.5023),
      // about −0.004 cents.
      EXPECT_NEAR(std::stod(fields[4]), first ? 0 : 1200 * std::log2(1046.5 / 1046.5023), 0.1) << run.Lines[i];
    }
  }
}

TEST_F(NotesRun, TheCommandLineFollowsThePlatformsConventions) {
  const TRun help = RunNotes({"--help"});
  EXPECT_EQ(help.Status, 0);
  ASSERT_FALSE(help.Lines.empty());
  EXPECT_EQ(help.Lines[0].rfind("usage: notechannels-notes", 0), 0u);
  // These are no arguments, an unknown option, a zero hop, a non-numeric --a4 and an --a4 with no
  // value. Each must end with status 2 and a usage text on standard error.
  for (const QStringList& wrong : {QStringList{}, QStringList{"--bogus", "a.wav"}, QStringList{"--hop", "0", "a.wav"},
                                   QStringList{"--a4", "x", "a.wav"}, QStringList{"--a4"}}) {
    const TRun run = RunNotes(wrong);
    EXPECT_EQ(run.Status, 2) << wrong.join(' ').toStdString();
    EXPECT_NE(run.Errors.find("usage:"), std::string::npos);
  }
  const TRun unreadable = RunNotes({QString::fromStdString((Dir / "nothing.flac").string())});
  EXPECT_EQ(unreadable.Status, 1);
  // With a single file, the header has no file column and no line follows it.
  EXPECT_EQ(unreadable.Lines, std::vector<std::string>{"time,frequency,note,octave,cents,clarity"});
}

}  // namespace
