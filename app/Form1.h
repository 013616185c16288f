#pragma once

#include "app/ChainSources.h"
#include "app/ChroStringGrid.h"
#include "app/LiveNoteCells.h"
#include "app/ScopeCursorMenu.h"
#include "components/DnAudioCapture.h"
#include "components/DnAudioFileSource.h"
#include "components/DnAudioToReal.h"
#include "components/DnGenericGen.h"
#include "components/DnRealToAudio.h"
#include "components/DnSignalGen.h"
#include "components/DnSpectrum.h"
#include "components/KvAdd.h"
#include "components/KvNoteChannelAnalyser.h"
#include "display/scope/KvScope.h"
#include "display/waterfall/KvWaterfall.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/ControlBar.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/RadioButton.h"
#include "platform/SoundCaptureStream.h"
#include "platform/Splitter.h"
#include "platform/ToolBar.h"
#include "platform/TrackBar.h"

#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* ApplicationTitle = "Таблица нотных каналов";

// The application's one window, built from its embedded layout: the capture-format list and the
// note-channel table above, the demonstration chain's panel below. Beyond the test signals, the
// chain takes live sound from a capture device or plays an audio file (chosen under "Source",
// dropped on the window or named on the command line).
class TForm1 : public TForm {
public:
  PUBLISHED_CLASS_INFO

  // Reads the window's layout and runs FormCreate; an error there is shown to the user and the
  // window opens anyway.
  explicit TForm1(TComponent* owner = nullptr);

  // Controls, set from the layout by name.
  TControlBar* ControlBar1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TLabel* Label1 = nullptr;
  TComboBox* FormatBox = nullptr;
  TToolBar* ToolBar2 = nullptr;
  TLabel* Label2 = nullptr;
  TComboBox* DeviceBox = nullptr;
  TToolBar* ToolBar3 = nullptr;
  TLabel* PitchLabel = nullptr;
  TPanel* Panel1 = nullptr;
  TChroStringGrid* ChroStringGrid1 = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* Panel2 = nullptr;
  TPanel* Panel3 = nullptr;
  TKvScope* KvScope3 = nullptr;
  TPanel* Panel4 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TRadioButton* RadioButton3 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TEdit* Edit4 = nullptr;
  TEdit* Edit5 = nullptr;
  TEdit* Edit6 = nullptr;
  TTrackBar* TrackBar1 = nullptr;
  TTrackBar* TrackBar2 = nullptr;
  TTrackBar* TrackBar3 = nullptr;
  TTrackBar* TrackBar4 = nullptr;
  TTrackBar* TrackBar5 = nullptr;
  TTrackBar* TrackBar6 = nullptr;
  TSplitter* Splitter2 = nullptr;
  TPanel* Panel5 = nullptr;
  TKvWaterfall* KvWaterfall1 = nullptr;
  TPanel* Panel6 = nullptr;
  TButton* StartButton = nullptr;
  TButton* StopButton = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TRadioButton* RadioButton4 = nullptr;
  TRadioButton* RadioButton5 = nullptr;
  TRadioButton* RadioButton6 = nullptr;
  TLabel* SourceStatus = nullptr;

  // The demonstration chain, set from the layout by name.
  TDnGenericGen* DnGenericGen1 = nullptr;
  TDnSignalGen* DnSignalGen1 = nullptr;
  TDnSignalGen* DnSignalGen2 = nullptr;
  TDnSignalGen* DnSignalGen3 = nullptr;
  TDnAudioToReal* DnAudioToReal1 = nullptr;
  TDnAudioToReal* DnAudioToReal2 = nullptr;
  TDnAudioToReal* DnAudioToReal3 = nullptr;
  TKvAdd* KvAdd1 = nullptr;
  TDnRealToAudio* DnRealToAudio1 = nullptr;
  TDnSpectrum* DnSpectrum1 = nullptr;
  // The real sources and the converter that feeds the scope from them.
  TDnAudioCapture* DnAudioCapture1 = nullptr;
  TDnAudioFileSource* DnAudioFileSource1 = nullptr;
  TDnAudioToReal* DnAudioToReal4 = nullptr;
  // The table's own analysis of what the chain plays.
  TKvNoteChannelAnalyser* KvNoteChannelAnalyser1 = nullptr;

  // Fields.
  std::unique_ptr<TSoundCaptureStream> CaptureStream;
  // The formats the list offers: the stream's, or the same candidates when capture failed.
  TSoundCaptureFormats Formats;
  // Why the "Capture" source cannot be chosen; empty when it can.
  std::string CaptureUnavailable;
  std::unique_ptr<TChainSources> Sources;
  // The devices DeviceBox lists, in its order.
  std::vector<TDnCaptureDevice> CaptureDevices;
  // Asks the user for an audio file; an empty answer is a cancel. A file dialog unless replaced.
  std::function<std::string()> ChooseAudioFile;
  std::vector<int32_t> BoundaryCols;
  std::vector<int32_t> BoundaryRows;
  // The rate of the table the grid shows.
  int32_t TableRate = 0;
  // What sounds in the table's cells, as the analyser last told.
  TLiveNoteCells LiveCells;
  // The scope's context menu, which places and removes cursors.
  std::unique_ptr<TScopeCursorMenu> ScopeCursors;

  // Handlers, bound by the layout.
  void FormCreate(TObject* Sender);
  void FormatBoxChange(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void StartButtonClick(TObject* Sender);
  void StopButtonClick(TObject* Sender);
  // Every track bar: sets its generator's frequency or amplitude to ten times the position and
  // shows that number in the bar's edit box.
  void TrackBarChange(TObject* Sender);
  // Every track bar's edit box, when the user finishes typing: a number sets the generator to it,
  // held to the bar's range, and the bar follows; anything else puts the generator's value back.
  void EditAccept(TObject* Sender);
  // Every radio button of "Signal Type": sets the wave shape of all three signal generators.
  void SignalTypeClick(TObject* Sender);
  // Every radio button of "Source": the test signals, the capture device in the list's format, or
  // a file chosen in a dialog.
  void SourceClick(TObject* Sender);
  void DeviceBoxChange(TObject* Sender);
  // The real sources stopped by themselves: a device failed, a file ended or failed.
  void CaptureError(TObject* Sender, const std::string& Message);
  void FileEnded(TObject* Sender);
  void FileError(TObject* Sender, const std::string& Message);
  void ChroStringGrid1DrawCell(TObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State);
  void ChroStringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

  // Recomputes the note-channel table for the current item of FormatBox.
  void FillNoteTable();
  // Width in pixels of the grid's note column `column` (1 and up); column 0 keeps the default.
  static int32_t NoteColumnWidth(int column);

  // Plays an audio file in place of the source in use, from its start. A file that cannot be played
  // is reported and leaves the chain as it was. Answers whether it plays.
  bool OpenFile(const std::string& path);
  // What the "Source" status says now (also shown under the buttons).
  std::string SourceStatusText() const;

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void FillFormatBox();
  void FillDeviceBox();
  void FillNoteTable(int32_t rate);
  // Links `kind`, shows the table of its rate and, when `start` (or the chain ran), starts it.
  void UseSource(TChainSourceKind kind, bool start);
  // Starts the chosen source; a device or file that fails is reported and the test signals run.
  void StartSource();
  // The capture component in the device and the format the lists show (SetUpCapture), opened anew
  // so when it is the source in use.
  void ConfigureCapture();
  void SetUpCapture();
  // Start and Stop as the chain is: running or not.
  void ShowRunning(bool running);
  void UpdateSourceStatus();
  TRadioButton* SourceButton(TChainSourceKind kind) const;
  TChainSourceKind CheckedSource() const;
  bool IsBoundaryCell(int col, int row) const;
  // The live cells and the pitch read-out from the analyser's latest results.
  void ShowNotes();
  // A track bar, the generator setting it moves (ten times its position) and its edit box.
  struct TGeneratorControl {
    TTrackBar* Bar;
    TDnSignalGen* Generator;
    bool Frequency;  // else the amplitude
    TEdit* Edit;
  };
  std::array<TGeneratorControl, 6> GeneratorControls() const;
  // The generator's setting as its edit box shows it.
  static std::string SettingText(const TGeneratorControl& control);
  // Set while a typed value moves its bar, whose change must not round the value to the bar's step.
  bool ApplyingTypedValue = false;

  QTimer StatusTimer;
  QTimer NoteTimer;
};

// Makes the classes that the window's layout names known by name.
void RegisterWindowClasses();
