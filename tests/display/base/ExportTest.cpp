// The picture outside the window: clipboard, files by extension, printing, images of any size.
#include "tests/display/DisplayTestKit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Builds the reference picture that exports are compared against. It fills a black RGB32 image of
// the display's own width and height, then lets PaintToCanvas draw into it. The fill gives every
// pixel the display leaves unpainted a fixed value, so an image-equality check is meaningful.
QImage PaintedToCanvas(TKvDataDisplay& display) {
  QImage image(display.Width(), display.Height(), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  display.PaintToCanvas(painter);
  return image;
}

// Returns the first count bytes of the file, or an empty array if it cannot be opened. A file that
// was never written therefore fails the magic-byte comparison instead of stopping the test.
QByteArray Head(const QString& path, int count) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

TEST(Export, TheClipboardGetsWhatPaintToCanvasPaints) {
  TChartPtr chart(new TTestChart(nullptr));
  chart->Deliver(-3, 7);
  chart->Refresh();
  chart->CopyToClipboard();
  // The clipboard can hand the image back in another pixel format, so it is converted to RGB32
  // before comparing pixel for pixel; 450 × 280 is the size of a default TTestChart.
  const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(copied.size(), QSize(450, 280));
  EXPECT_EQ(copied, PaintedToCanvas(*chart));
}

// One save case: the file name handed to SaveToFile and the leading bytes its format must start
// with.
struct TSaveCase {
  const char* Name;
  QByteArray Magic;
};

TEST(Export, SavingChoosesTheFormatByTheExtensionInAnyCase) {
  TChartPtr chart = BareChart(80, 50);
  QTemporaryDir dir;
  // JPEG, PNG and BMP signatures; the lengths are passed explicitly, so each QByteArray holds
  // exactly those bytes and no terminator.
  const QByteArray jpeg("\xFF\xD8\xFF", 3), png("\x89PNG", 4), bmp("BM", 2);
  // The extension is matched in any case (b.JPEG, c.Png). An unknown extension or none falls back
  // to BMP, and only the last extension counts, so g.jpg.bmp is a bitmap.
  for (const TSaveCase& c : {TSaveCase{"a.jpg", jpeg},
                             {"b.JPEG", jpeg},
                             {"c.Png", png},
                             {"d.bmp", bmp},
                             {"e.txt", bmp},
                             {"f", bmp},
                             {"g.jpg.bmp", bmp}}) {
    const QString path = dir.filePath(c.Name);
    chart->SaveToFile(path.toStdString());
    EXPECT_EQ(Head(path, c.Magic.size()), c.Magic) << c.Name;
  }
  // Only the BMP is read back for a full comparison, since it keeps every pixel; a JPEG would not
  // compare equal.
  const QImage bitmap(dir.filePath("d.bmp"));
  EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), PaintedToCanvas(*chart));
}

TEST(Export, AFileThatCannotBeWrittenIsAnError) {
  TChartPtr chart = BareChart(80, 50);
  QTemporaryDir dir;
  // The subdirectory "missing" is never created, so the write cannot succeed and SaveToFile must
  // throw EKvDisplayError.
  const std::string path = dir.filePath("missing/picture.png").toStdString();
  EXPECT_THROW(chart->SaveToFile(path), EKvDisplayError);
}

TEST(Export, AnImageOfAnotherSizeIsLaidOutForThatSize) {
  TChartPtr chart = BareChart(80, 50);
  const QImage image = chart->PaintToImage(200, 100);
  ASSERT_EQ(image.size(), QSize(200, 100));
  // The 0x008000 border sits on column 199 and row 99, the last ones of a 200 × 100 image, so the
  // views were laid out for the requested size rather than for 80 × 50.
  EXPECT_EQ(Rgb(image, 199, 50), 0x008000u);
  EXPECT_EQ(Rgb(image, 50, 99), 0x008000u);
  // The window's own picture keeps its own layout.
  EXPECT_EQ(chart->GetExportWidth(), 80);
  EXPECT_EQ(Rgb(Expose(*chart), 79, 20), 0x008000u);
}

TEST(Export, PrintingLeavesTheDisplayAsItWas) {
  TChartPtr chart(new TTestChart(nullptr));
  const QImage before = Expose(*chart);
  QTemporaryDir dir;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("page.pdf"));
  // Printing must restore whatever it changes: the hold flag, the export width of 450 and the
  // on-screen picture itself.
  chart->Print(printer);
  EXPECT_EQ(Head(dir.filePath("page.pdf"), 4), QByteArray("%PDF"));
  EXPECT_FALSE(chart->ZoomHold());
  EXPECT_EQ(chart->GetExportWidth(), 450);
  EXPECT_EQ(Expose(*chart), before);

  // A hold that was on before printing must still be on afterwards, not reset to off.
  chart->SetZoomHold(true);
  chart->Print(printer);
  EXPECT_TRUE(chart->ZoomHold());
}

TEST(Export, NothingIsPaintedWhileTheLockRefusesASection) {
  TChartPtr chart = BareChart(80, 50);
  // Another thread holds a pending stop: every other attempt on the lock fails at once.
  std::mutex mutex;
  // The mutex, condition variable and two flags form a handshake. The main thread renders only
  // after the stop lock is held, and the stopper keeps the lock until the main thread sets done,
  // so RenderImage always runs while the stop is pending.
  std::condition_variable changed;
  bool stopping = false, done = false;
  std::thread stopper([&] {
    const TLkLockSection stop = chart->DataLock().StopLock();
    std::unique_lock lock(mutex);
    stopping = true;
    changed.notify_all();
    changed.wait(lock, [&] { return done; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return stopping; });
  }
  // RenderImage must give up at once and return an all-black image rather than wait for the lock.
  const QImage blank = chart->RenderImage();
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  changed.notify_all();
  stopper.join();
  EXPECT_EQ(blank.convertToFormat(QImage::Format_RGB32).pixel(0, 0) & 0xFFFFFF, 0u);
  QImage black(blank.size(), QImage::Format_RGB32);
  black.fill(Qt::black);
  EXPECT_EQ(blank, black);
  // Once the stopper has released the lock and joined, rendering works again: the green border
  // shows on the bottom row, 49.
  EXPECT_EQ(Rgb(chart->RenderImage(), 40, 49), 0x008000u);
}

TEST(Export, AHostedElementPaintsIntoItsHostsPictureUntilItGoes) {
  TChartPtr host = BareChart(80, 50), guest = BareChart(20, 20);
  // The host's border and both grids are hidden, so the only thing that can put lime at (40, 49)
  // is the guest's border, drawn at the host's 80 × 50.
  host->DataView()->Border()->SetVisible(false);
  HideGrid(*host);
  HideGrid(*guest);
  guest->DataView()->Border()->Pen()->SetColor(clLime);
  host->HostElement(*guest);
  // The element paints at the host's size, under the host's own views.
  EXPECT_EQ(Rgb(Expose(*host), 40, 49), 0x00FF00u);
  // After unhosting, the same pixel is black again.
  host->UnhostElement(*guest);
  EXPECT_EQ(Rgb(Expose(*host), 40, 49), 0u);
  // The element is hosted again and then destroyed without being unhosted; the host must stop
  // painting it, and the pixel goes black.
  host->HostElement(*guest);
  guest.reset();
  EXPECT_EQ(Rgb(Expose(*host), 40, 49), 0u);
}

}  // namespace
