/*
 * The application window. It publishes its controls, components and handlers by name so that the
 * layout can set and bind them, then builds a TChainSources over its component fields. The capture
 * format list, the device list and the Source radio buttons drive which source is linked and how
 * capture is configured. The stop button's enabled state serves as the "running" flag that source
 * changes read and restore. Two timers refresh the source status and the live note cells, and the
 * grid's cells are drawn here with boundary, level and detection marks.
 */
#include "app/Form1.h"

#include "app/Form1Layout.h"
#include "components/ComponentClasses.h"
#include "components/NoteTable.h"
#include "platform/ErrorReport.h"
#include "platform/Published.h"
#include "platform/ScopeGuards.h"
#include "platform/StandardControls.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Indexed by a format's channel count; entry 0 is empty.
const std::array<const char*, 3> ChannelNames = {"", "Mono", "Stereo"};
// Fills the group-end (boundary) cells of the table.
const QColor Yellow(255, 255, 0);
// The frame colour of the cell holding the detected note.
const QColor DetectedFrame(200, 0, 0);

// A horizontal or vertical line from `from` up to, but not including, `to`.
void LineTo(QPainter& canvas, QPoint from, QPoint to) {
  // Each component of step is the sign of the coordinate difference, so to - step is the last
  // pixel before `to`. For example, from (0,5) to (10,5) the step is (1,0) and the line ends at
  // (9,5); equal points draw nothing.
  const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
  if (from != to) canvas.drawLine(from, to - step);
}

}  // namespace

void RegisterWindowClasses() {
  RegisterStandardControls();
  RegisterComponentClasses();
  // The three classes named here are the window's own display controls, registered on top of the
  // standard and component sets.
  RegisterClasses<TChroStringGrid, TKvScope, TKvWaterfall>();
}

const TClassInfo& TForm1::StaticClassInfo() {
  // The strings must match the names in the layout, which sets these fields and binds these
  // handlers by name.
  return DefineClass<TForm1, TForm>("TForm1", [](TPublished<TForm1>& p) {
    p.Field("ControlBar1", &TForm1::ControlBar1)
        .Field("ToolBar1", &TForm1::ToolBar1)
        .Field("Label1", &TForm1::Label1)
        .Field("FormatBox", &TForm1::FormatBox)
        .Field("Panel1", &TForm1::Panel1)
        .Field("ChroStringGrid1", &TForm1::ChroStringGrid1)
        .Field("Splitter1", &TForm1::Splitter1)
        .Field("Panel2", &TForm1::Panel2)
        .Field("Panel3", &TForm1::Panel3)
        .Field("KvScope3", &TForm1::KvScope3)
        .Field("Panel4", &TForm1::Panel4)
        .Field("GroupBox1", &TForm1::GroupBox1)
        .Field("RadioButton1", &TForm1::RadioButton1)
        .Field("RadioButton2", &TForm1::RadioButton2)
        .Field("RadioButton3", &TForm1::RadioButton3)
        .Field("Edit1", &TForm1::Edit1)
        .Field("Edit2", &TForm1::Edit2)
        .Field("Edit3", &TForm1::Edit3)
        .Field("Edit4", &TForm1::Edit4)
        .Field("Edit5", &TForm1::Edit5)
        .Field("Edit6", &TForm1::Edit6)
        .Field("TrackBar1", &TForm1::TrackBar1)
        .Field("TrackBar2", &TForm1::TrackBar2)
        .Field("TrackBar3", &TForm1::TrackBar3)
        .Field("TrackBar4", &TForm1::TrackBar4)
        .Field("TrackBar5", &TForm1::TrackBar5)
        .Field("TrackBar6", &TForm1::TrackBar6)
        .Field("Splitter2", &TForm1::Splitter2)
        .Field("Panel5", &TForm1::Panel5)
        .Field("KvWaterfall1", &TForm1::KvWaterfall1)
        .Field("Panel6", &TForm1::Panel6)
        .Field("StartButton", &TForm1::StartButton)
        .Field("StopButton", &TForm1::StopButton)
        .Field("ToolBar2", &TForm1::ToolBar2)
        .Field("Label2", &TForm1::Label2)
        .Field("DeviceBox", &TForm1::DeviceBox)
        .Field("ToolBar3", &TForm1::ToolBar3)
        .Field("PitchLabel", &TForm1::PitchLabel)
        .Field("GroupBox2", &TForm1::GroupBox2)
        .Field("RadioButton4", &TForm1::RadioButton4)
        .Field("RadioButton5", &TForm1::RadioButton5)
        .Field("RadioButton6", &TForm1::RadioButton6)
        .Field("SourceStatus", &TForm1::SourceStatus)
        .Field("DnGenericGen1", &TForm1::DnGenericGen1)
        .Field("DnSignalGen1", &TForm1::DnSignalGen1)
        .Field("DnSignalGen2", &TForm1::DnSignalGen2)
        .Field("DnSignalGen3", &TForm1::DnSignalGen3)
        .Field("DnAudioToReal1", &TForm1::DnAudioToReal1)
        .Field("DnAudioToReal2", &TForm1::DnAudioToReal2)
        .Field("DnAudioToReal3", &TForm1::DnAudioToReal3)
        .Field("KvAdd1", &TForm1::KvAdd1)
        .Field("DnRealToAudio1", &TForm1::DnRealToAudio1)
        .Field("DnSpectrum1", &TForm1::DnSpectrum1)
        .Field("DnAudioCapture1", &TForm1::DnAudioCapture1)
        .Field("DnAudioFileSource1", &TForm1::DnAudioFileSource1)
        .Field("DnAudioToReal4", &TForm1::DnAudioToReal4)
        .Field("KvNoteChannelAnalyser1", &TForm1::KvNoteChannelAnalyser1)
        .Method<TNotifyEvent>("FormCreate", &TForm1::FormCreate)
        .Method<TNotifyEvent>("FormDestroy", &TForm1::FormDestroy)
        .Method<TNotifyEvent>("FormatBoxChange", &TForm1::FormatBoxChange)
        .Method<TNotifyEvent>("FormShow", &TForm1::FormShow)
        .Method<TCloseEvent>("FormClose", &TForm1::FormClose)
        .Method<TNotifyEvent>("StartButtonClick", &TForm1::StartButtonClick)
        .Method<TNotifyEvent>("StopButtonClick", &TForm1::StopButtonClick)
        .Method<TNotifyEvent>("TrackBarChange", &TForm1::TrackBarChange)
        .Method<TNotifyEvent>("EditAccept", &TForm1::EditAccept)
        .Method<TNotifyEvent>("SignalTypeClick", &TForm1::SignalTypeClick)
        .Method<TNotifyEvent>("SourceClick", &TForm1::SourceClick)
        .Method<TNotifyEvent>("DeviceBoxChange", &TForm1::DeviceBoxChange)
        .Method<TDnCaptureErrorEvent>("CaptureError", &TForm1::CaptureError)
        .Method<TNotifyEvent>("FileEnded", &TForm1::FileEnded)
        .Method<TDnFileErrorEvent>("FileError", &TForm1::FileError)
        .Method<TStringGrid::TDrawCellEvent>("ChroStringGrid1DrawCell", &TForm1::ChroStringGrid1DrawCell)
        .Method<TStringGrid::TSelectCellEvent>("ChroStringGrid1SelectCell", &TForm1::ChroStringGrid1SelectCell);
  });
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  RegisterWindowClasses();
  // A cancelled dialog returns an empty string, which SourceClick treats as keeping the current
  // source.
  ChooseAudioFile = [this] {
    return QFileDialog::getOpenFileName(this, "Open an audio file", QString(),
                                        "Audio files (*.wav *.flac *.ogg *.oga *.opus *.mp3 *.aif *.aiff *.au "
                                        "*.caf *.w64);;All files (*)")
        .toStdString();
  };
  // Lets dragEnterEvent and dropEvent receive files.
  setAcceptDrops(true);
  // A quarter-second refresh keeps the file position and the capture overrun count moving in the
  // status.
  StatusTimer.setInterval(250);
  QObject::connect(&StatusTimer, &QTimer::timeout, this, [this] { UpdateSourceStatus(); });
  // As often as the displays refresh.
  NoteTimer.setInterval(100);
  QObject::connect(&NoteTimer, &QTimer::timeout, this, [this] { ShowNotes(); });
  // The timers and ChooseAudioFile are set up first because loading the layout runs FormCreate,
  // which starts the timers.
  InitFromLayout(Form1Layout);
}

void TForm1::FormCreate(TObject*) {
  // The cursor menu exists only when the layout supplied the scope.
  if (KvScope3) ScopeCursors = std::make_unique<TScopeCursorMenu>(*KvScope3);
  // The fields as they are at each use: a component may be replaced while the window runs.
  Sources = std::make_unique<TChainSources>([this] {
    return TChainParts{*DnGenericGen1,
                       {DnSignalGen1, DnSignalGen2, DnSignalGen3},
                       {DnAudioToReal1, DnAudioToReal2, DnAudioToReal3},
                       *DnRealToAudio1,
                       *DnAudioCapture1,
                       *DnAudioFileSource1,
                       *DnAudioToReal4,
                       *DnSpectrum1,
                       *KvScope3,
                       *KvAdd1,
                       *KvNoteChannelAnalyser1};
  });
  SourceStatus->setWordWrap(true);
  BoundaryCols.clear();
  BoundaryRows.clear();
  // Both lists are filled before SetUpCapture, which reads their selected items.
  FillFormatBox();
  FillDeviceBox();
  // The source the layout stores, when it can be had; else the test signals.
  const TChainSourceKind stored = CheckedSource();
  SetUpCapture();
  // Capture is chosen only when FillFormatBox found it available; a file only when the layout's
  // file source is already open.
  if (stored == TChainSourceKind::Capture && CaptureUnavailable.empty()) {
    UseSource(TChainSourceKind::Capture, false);
  } else if (stored == TChainSourceKind::File && DnAudioFileSource1->IsOpen()) {
    UseSource(TChainSourceKind::File, false);
  } else {
    // Nothing starts here; FormShow starts the chain.
    UseSource(TChainSourceKind::TestSignals, false);
  }
  StatusTimer.start();
  NoteTimer.start();
}

void TForm1::FillFormatBox() {
  // A refill starts without the old stream or the old reason.
  CaptureStream.reset();
  CaptureUnavailable.clear();
  try {
    CaptureStream = std::make_unique<TSoundCaptureStream>();
    Formats = CaptureStream->Formats();
  } catch (const Exception& error) {
    // Told once. The table needs only a rate: the list still offers every candidate, and only the
    // capture source is out of reach.
    CaptureUnavailable = error.what();
    Formats = TSoundCaptureFormats::Candidates();
    ShowException(error);
  }
  FormatBox->Items()->Clear();
  // Each item reads like "44100Hz 16bit Stereo".
  for (int i = 0; i < Formats.Count(); ++i) {
    const TSoundCaptureFormat& format = Formats.Items(i);
    FormatBox->Items()->Add(QString::asprintf("%dHz %dbit %s", format.SamplesPerSec, format.BitsPerSample,
                                              ChannelNames.at(static_cast<size_t>(format.Channels)))
                                .toStdString());
    // Selects 44100 Hz, 16-bit stereo when offered; otherwise the selection is not set here.
    if (format.SamplesPerSec == 44100 && format.BitsPerSample == 16 && format.Channels == 2)
      FormatBox->SetItemIndex(FormatBox->Items()->Count() - 1);
  }
  // RadioButton5 is the capture source, disabled while capture is unavailable and carrying the
  // reason as its tooltip.
  RadioButton5->SetEnabled(CaptureUnavailable.empty());
  RadioButton5->setToolTip(QString::fromStdString(CaptureUnavailable));
}

void TForm1::FillDeviceBox() {
  CaptureDevices = TDnAudioCapture::Devices();
  // The stored device stays choosable even while the system does not list it.
  const std::string stored = DnAudioCapture1->Device();
  if (std::none_of(CaptureDevices.begin(), CaptureDevices.end(),
                   [&](const TDnCaptureDevice& device) { return device.Name == stored; }))
    CaptureDevices.push_back({stored, ""});
  DeviceBox->Items()->Clear();
  for (const TDnCaptureDevice& device : CaptureDevices) {
    DeviceBox->Items()->Add(device.Description.empty() ? device.Name : device.Name + " (" + device.Description + ")");
    // Since the stored device is always in the list, its item is selected; if several items share
    // the name, the last one stays selected.
    if (device.Name == stored) DeviceBox->SetItemIndex(DeviceBox->Items()->Count() - 1);
  }
}

void TForm1::FormatBoxChange(TObject*) {
  // The table is rebuilt for the new rate before capture takes the new format.
  FillNoteTable();
  ConfigureCapture();
}

void TForm1::DeviceBoxChange(TObject*) { ConfigureCapture(); }

void TForm1::ConfigureCapture() {
  SetUpCapture();
  // A capture in use follows the lists: the device is opened anew as picked.
  if (Sources->Kind() == TChainSourceKind::Capture) UseSource(TChainSourceKind::Capture, false);
}

void TForm1::SetUpCapture() {
  // The index is checked against CaptureDevices, which lists in the same order as the box; with no
  // selection, the device is left as it is.
  if (const int device = DeviceBox->ItemIndex(); device >= 0 && device < int(CaptureDevices.size()))
    DnAudioCapture1->SetDevice(CaptureDevices[size_t(device)].Name);
  // With no format selected, only the device is applied.
  if (FormatBox->ItemIndex() < 0) return;
  const TSoundCaptureFormat& format = Formats.Items(FormatBox->ItemIndex());
  TDnAudioFormat& captured = *DnAudioCapture1->AudioFormat();
  captured.SetSampleRate(uint32_t(format.SamplesPerSec));
  captured.SetBits(uint32_t(format.BitsPerSample));
  captured.SetChannels(uint32_t(format.Channels));
  captured.SetChannelMask(FirstSpeakers(uint32_t(format.Channels)));
}

void TForm1::FormDestroy(TObject*) {
  StatusTimer.stop();
  NoteTimer.stop();
  // Also when the application quits without closing the window: no clock thread may outlive it.
  StopButtonClick(this);
  BoundaryCols.clear();
  BoundaryRows.clear();
}

// Showing the window starts the chain.
void TForm1::FormShow(TObject*) { StartButtonClick(this); }

void TForm1::FormClose(TObject*, TCloseAction&) { StopButtonClick(this); }

void TForm1::StartButtonClick(TObject*) { StartSource(); }

void TForm1::StopButtonClick(TObject*) {
  // Sources is checked because this also runs from FormDestroy and FormClose.
  if (Sources) Sources->Stop();
  ShowRunning(false);
}

void TForm1::ShowRunning(bool running) {
  // The stop button's enabled state is the "running" flag that UseSource and OpenFile read.
  StartButton->SetEnabled(!running);
  StopButton->SetEnabled(running);
  UpdateSourceStatus();
}

void TForm1::StartSource() {
  try {
    Sources->Start();
    ShowRunning(true);
  } catch (const Exception& error) {
    // A device or a file that cannot be had: said once, and the test signals run instead.
    ShowException(error);
    // The test signals are linked and started in place of the failed source.
    UseSource(TChainSourceKind::TestSignals, true);
  }
}

void TForm1::UseSource(TChainSourceKind kind, bool start) {
  // Read before Use stops every source and ShowRunning clears the flag, so a chain that ran is
  // started again with the new source.
  const bool running = StopButton->Enabled();
  Sources->Use(kind);
  ShowRunning(false);
  // Checked in code, so the buttons match the source even when it was not a click that chose it.
  SourceButton(kind)->SetChecked(true);
  if (kind == TChainSourceKind::File) {
    // The table follows the file's rate: its item of the list when there is one.
    const TDnAudioFormat& format = *DnAudioFileSource1->AudioFormat();
    int found = -1;
    // The first item with the file's rate is taken unless a later one also matches its bits and
    // channels. For a 48000 Hz, 24-bit stereo file with items "48000 16 mono" and "48000 24
    // stereo", found becomes 0 and then 1. With no item at that rate, found stays -1 and no item
    // is selected.
    for (int i = 0; i < Formats.Count(); ++i) {
      const TSoundCaptureFormat& item = Formats.Items(i);
      if (item.SamplesPerSec != int32_t(format.SampleRate())) continue;
      const bool exact = item.BitsPerSample == int32_t(format.Bits()) && item.Channels == int32_t(format.Channels());
      if (found < 0 || exact) found = i;
      if (exact) break;
    }
    FormatBox->SetItemIndex(found);
    // The table uses the file's own rate, whether or not an item matched.
    FillNoteTable(int32_t(format.SampleRate()));
  } else {
    FillNoteTable();
  }
  // Started when asked, or when the chain was running before the switch.
  if (start || running) StartSource();
}

// RadioButton4 stands for the test signals, 5 for capture and 6 for the file.
TRadioButton* TForm1::SourceButton(TChainSourceKind kind) const {
  switch (kind) {
    case TChainSourceKind::Capture: return RadioButton5;
    case TChainSourceKind::File: return RadioButton6;
    default: return RadioButton4;
  }
}

TChainSourceKind TForm1::CheckedSource() const {
  if (RadioButton5->Checked()) return TChainSourceKind::Capture;
  if (RadioButton6->Checked()) return TChainSourceKind::File;
  return TChainSourceKind::TestSignals;
}

void TForm1::SourceClick(TObject* Sender) {
  // A click on the file button always asks for a file, even while a file plays.
  if (Sender == RadioButton6) {
    const std::string path = ChooseAudioFile();
    // The click has already checked the file button, so a cancel checks the current source's
    // button again.
    if (path.empty()) SourceButton(Sources->Kind())->SetChecked(true);
    else OpenFile(path);
    return;
  }
  const TChainSourceKind kind = Sender == RadioButton5 ? TChainSourceKind::Capture : TChainSourceKind::TestSignals;
  // Clicking the source already in use does nothing.
  if (kind != Sources->Kind()) UseSource(kind, false);
}

bool TForm1::OpenFile(const std::string& path) {
  // The file source cannot open a file while it plays.
  const bool running = StopButton->Enabled();
  StopButtonClick(this);
  // Kept so that a failed open can put the previous file name back.
  const std::string previous = DnAudioFileSource1->FileName();
  DnAudioFileSource1->SetFileName(path);
  try {
    DnAudioFileSource1->Open();
  } catch (const EDnAudioFileError& error) {
    ShowException(error);
    // The chain as it was: the source in use, running if it ran.
    DnAudioFileSource1->SetFileName(previous);
    SourceButton(Sources->Kind())->SetChecked(true);
    if (running) StartSource();
    return false;
  }
  // A file that opened always starts, whether or not the chain ran before.
  UseSource(TChainSourceKind::File, true);
  return true;
}

void TForm1::CaptureError(TObject*, const std::string& Message) {
  ShowException(EDnAudioCaptureError(Message));
  // The component stopped itself, so only the buttons are reset and Start is enabled again.
  ShowRunning(false);
}

void TForm1::FileEnded(TObject*) { ShowRunning(false); }

void TForm1::FileError(TObject*, const std::string& Message) {
  ShowException(EDnAudioFileError(Message));
  ShowRunning(false);
}

std::string TForm1::SourceStatusText() const {
  const auto minutes = [](uint64_t frames, uint32_t rate) {
    // A rate of 0 gives 0 seconds. For example, 220500 frames at 44100 Hz is 5 s, which shows as
    // "0:05.0" because the seconds are zero-padded to four characters.
    const double seconds = rate ? double(frames) / rate : 0;
    return QString::asprintf("%d:%04.1f", int(seconds / 60), std::fmod(seconds, 60.0)).toStdString();
  };
  // Before Sources exists, the status reads as that of the test signals.
  switch (Sources ? Sources->Kind() : TChainSourceKind::TestSignals) {
    case TChainSourceKind::Capture:
      return DnAudioCapture1->Device() + "\nOverruns: " + std::to_string(DnAudioCapture1->Overruns());
    case TChainSourceKind::File: {
      const uint32_t rate = DnAudioFileSource1->AudioFormat()->SampleRate();
      return QFileInfo(QString::fromStdString(DnAudioFileSource1->FileName())).fileName().toStdString() + "\n" +
             minutes(DnAudioFileSource1->Position(), rate) + " / " + minutes(DnAudioFileSource1->Duration(), rate);
    }
    // The test signals show nothing unless capture is unavailable, in which case the reason is
    // shown.
    default: return CaptureUnavailable.empty() ? std::string() : "Capture unavailable: " + CaptureUnavailable;
  }
}

void TForm1::UpdateSourceStatus() {
  if (SourceStatus) SourceStatus->SetCaption(SourceStatusText());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  // Only a drag whose first URL is a local file is accepted.
  if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first dropped file is opened.
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  OpenFile(urls.front().toLocalFile().toStdString());
}

std::array<TForm1::TGeneratorControl, 6> TForm1::GeneratorControls() const {
  // Odd-numbered bars set the frequency and even-numbered bars set the amplitude of generators 1
  // to 3 in turn.
  return {{{TrackBar1, DnSignalGen1, true, Edit1},
           {TrackBar2, DnSignalGen1, false, Edit2},
           {TrackBar3, DnSignalGen2, true, Edit3},
           {TrackBar4, DnSignalGen2, false, Edit4},
           {TrackBar5, DnSignalGen3, true, Edit5},
           {TrackBar6, DnSignalGen3, false, Edit6}}};
}

std::string TForm1::SettingText(const TGeneratorControl& control) {
  // Up to ten significant digits, so a typed 261.63 shows back as typed.
  return control.Frequency ? QString::number(control.Generator->Frequency(), 'g', 10).toStdString()
                           : std::to_string(control.Generator->Amplitude());
}

void TForm1::TrackBarChange(TObject* Sender) {
  // Set while EditAccept moves a bar. Without this check, a typed 261.63 would move the bar to 26,
  // and this handler would then set the frequency to 260.
  if (ApplyingTypedValue) return;
  for (const TGeneratorControl& control : GeneratorControls()) {
    if (control.Bar != Sender) continue;
    // A position of 44 gives 440.
    const int value = control.Bar->Position() * 10;
    if (control.Frequency) control.Generator->SetFrequency(value);
    else control.Generator->SetAmplitude(value);
    control.Edit->SetCaption(std::to_string(value));
  }
}

void TForm1::EditAccept(TObject* Sender) {
  for (const TGeneratorControl& control : GeneratorControls()) {
    if (control.Edit != Sender) continue;
    bool isNumber = false;
    // The C locale's number, as the box shows it: "261.63", not "261,63".
    const double typed = QString::fromStdString(control.Edit->Caption()).trimmed().toDouble(&isNumber);
    // Text that is not a number, or that gives an infinite or NaN value, leaves the generator as
    // it is.
    if (isNumber && std::isfinite(typed)) {
      // Held to ten times the bar's range; with a range of 2 to 200, a typed 5000 becomes 2000.
      const double value = std::clamp(typed, control.Bar->Min() * 10.0, control.Bar->Max() * 10.0);
      if (control.Frequency) control.Generator->SetFrequency(value);
      else control.Generator->SetAmplitude(static_cast<int32_t>(std::lround(value)));
      // The flag stays set for the SetPosition below, so TrackBarChange ignores the move.
      const TLkValueGuard<bool> applying(ApplyingTypedValue, true);
      control.Bar->SetPosition(static_cast<int>(std::lround(value / 10)));
    }
    // Always rewritten from the generator, so rejected text is replaced and a clamped value shows
    // as clamped.
    control.Edit->SetCaption(SettingText(control));
  }
}

void TForm1::SignalTypeClick(TObject* Sender) {
  // Any button other than RadioButton2 or RadioButton3 selects the tone.
  const TDnSignalType type = Sender == RadioButton3 ? atSquare : Sender == RadioButton2 ? atTriangle : atTone;
  for (TDnSignalGen* generator : {DnSignalGen1, DnSignalGen2, DnSignalGen3}) generator->SetSignalType(type);
}

void TForm1::FillNoteTable() {
  // With no item selected, the table is left as it is.
  if (FormatBox->ItemIndex() >= 0) FillNoteTable(Formats.Items(FormatBox->ItemIndex()).SamplesPerSec);
}

int32_t TForm1::NoteColumnWidth(int column) {
  // The half-pixel widths round to even (92.5 gives 92), as every rounding of the table does.
  const int b = (column >= 4 && column <= 9) ? -column : column;
  return static_cast<int32_t>(std::nearbyint(b / 2.0 + 92));
}

void TForm1::FillNoteTable(int32_t rate) {
  const TNoteTable table = ComputeNoteTable(rate);
  TChroStringGrid& grid = *ChroStringGrid1;
  grid.SetColCount(table.ColCount);
  grid.SetRowCount(NoteRowCount);
  for (int col = 0; col < table.ColCount; ++col) {
    // Column 0 keeps its default width.
    if (col > 0) grid.SetColWidths(col, NoteColumnWidth(col));
    for (int row = 0; row < NoteRowCount; ++row)
      grid.SetCells(col, row, QString::fromStdString(table.Cell(col, row).Text));
  }
  BoundaryCols = table.BoundaryCols;
  BoundaryRows = table.BoundaryRows;
  // The rate of the shown table, which ShowNotes passes to the live cells.
  TableRate = rate;
  // The live cells are refreshed at once so they match the new table.
  ShowNotes();
}

void TForm1::ShowNotes() {
  if (!KvNoteChannelAnalyser1) return;
  TChroStringGrid& grid = *ChroStringGrid1;
  // Only the cells for which LiveCells calls back are repainted.
  LiveCells.Update(*KvNoteChannelAnalyser1, TableRate, grid.ColCount(),
                   [&grid](int col, int row) { grid.InvalidateGridRect(col, row, col, row); });
  const TKvNotePitch& pitch = LiveCells.Pitch();
  // The label is cleared when no pitch is detected.
  PitchLabel->SetCaption(pitch.IsNone() ? std::string() : NotePitchText(pitch));
}

bool TForm1::IsBoundaryCell(int col, int row) const {
  const auto found = std::find(BoundaryCols.begin(), BoundaryCols.end(), col);
  // Entries are paired by index: BoundaryRows[k] is the row for BoundaryCols[k], and only the
  // first entry for the column is checked.
  return found != BoundaryCols.end() && BoundaryRows[static_cast<size_t>(found - BoundaryCols.begin())] == row;
}

void TForm1::ChroStringGrid1DrawCell(TObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState) {
  auto* grid = dynamic_cast<TStringGrid*>(Sender);
  // Column 0 is left to the grid's own drawing.
  if (!grid || ACol == 0) return;
  QPainter& canvas = grid->Canvas();
  const QString text = grid->Cells(ACol, ARow);
  const QRect R = Rect.adjusted(2, 2, -2, -2);
  const bool currentCol = ACol == grid->Col();
  const bool currentRow = ARow == grid->Row();
  // Texts shorter than three characters are centred, and in the current column texts of up to five
  // characters are also centred; longer ones are left-aligned.
  const Qt::Alignment horizontal =
      text.length() < 3 || (currentCol && text.length() <= 5) ? Qt::AlignHCenter : Qt::AlignLeft;
  const QColor ink = ToQColor(grid->Font()->Color(), grid->palette());
  const QColor background = ToQColor(grid->Color(), grid->palette());

  canvas.setPen(ink);
  QColor brush = background;
  const bool current = currentCol && currentRow;
  const bool boundary = IsBoundaryCell(ACol, ARow);
  // The current cell takes the highlight colour, which wins over the yellow of a boundary cell.
  if (current) brush = ToQColor(clHighlight, grid->palette());
  else if (boundary) brush = Yellow;
  canvas.fillRect(R, brush);
  // A sounding cell is tinted by its level, and the detected note's cell framed inside it; a group
  // end keeps a yellow frame around both.
  const QRect inner = R.adjusted(3, 3, -3, -3);
  // A boundary cell's tint goes only on the inner rectangle so that a yellow frame stays around
  // it; the current cell is not tinted.
  if (const int shade = LiveCells.Shade(ACol, ARow); shade > 0 && !current)
    canvas.fillRect(boundary ? inner : R, TLiveNoteCells::Tint(shade, background));
  if (LiveCells.IsDetected(ACol, ARow)) {
    // Saved and restored so that the frame's pen and the empty brush do not reach the text drawn
    // next.
    canvas.save();
    canvas.setPen(QPen(DetectedFrame, 2));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(inner);
    canvas.restore();
  }
  canvas.drawText(R, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, text);

  canvas.setBrush(background);
  canvas.setPen(ink);
  const int left = Rect.x();
  const int top = Rect.y();
  const int right = Rect.x() + Rect.width();
  const int bottom = Rect.y() + Rect.height();
  // Outlines on the outer rectangle mark the current row and the current column as a cross. For a
  // rectangle at x 10 with width 50, the top line runs from 10 to 59, because LineTo stops short
  // of its end.
  if (currentRow && !currentCol) {
    LineTo(canvas, {left, top}, {right, top});
    LineTo(canvas, {left, bottom - 1}, {right, bottom - 1});
  }
  if (currentCol && !currentRow) {
    LineTo(canvas, {left, top}, {left, bottom - 1});
    LineTo(canvas, {right - 1, top}, {right - 1, bottom - 1});
  }
}

void TForm1::ChroStringGrid1SelectCell(TObject*, int ACol, int ARow, bool&) {
  TChroStringGrid& grid = *ChroStringGrid1;
  // Col() and Row() still give the previous cell here, so both the old and the new column or row
  // are repainted to move the cross.
  if (ACol != grid.Col()) {
    grid.InvalidateCol(ACol);
    grid.InvalidateCol(grid.Col());
  }
  if (ARow != grid.Row()) {
    grid.InvalidateRow(ARow);
    grid.InvalidateRow(grid.Row());
  }
}
