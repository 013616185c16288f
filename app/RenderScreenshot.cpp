// Renders the window headless into a PNG file, for the documentation:
//   notechannels-screenshot <file.png> [audio file [milliseconds]]
// The window is shown as the user sees it, with its chain running for a few seconds, so that the
// scope holds traces and the waterfall several seconds of spectra; with an audio file, the chain
// plays it (over and over) instead of the test signals, for six seconds or as long as asked.
// Messages the window would show in a box go to the standard error.
#include "app/Form1.h"
#include "platform/ErrorReport.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int RunMilliseconds = 6000;

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s <file.png> [audio file [milliseconds]]\n", argv[0]);
    return 2;
  }
  const int milliseconds = argc == 4 ? std::atoi(argv[3]) : RunMilliseconds;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
  SetErrorPresenter([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
  std::unique_ptr<TForm1, TComponentDeleter> form(new TForm1);
  form->Show();
  if (argc >= 3) {
    form->DnAudioFileSource1->SetLoop(true);
    if (!form->OpenFile(argv[2])) return 1;
  }
  // Taken while the chain runs: quitting closes the window, which stops it.
  QImage picture;
  QTimer::singleShot(milliseconds, &application, [&] {
    picture = form->grab().toImage();
    QApplication::quit();
  });
  application.exec();
  if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
