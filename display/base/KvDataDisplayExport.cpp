// The picture of a display outside its window: clipboard, image files, printer, other painters.
#include "display/base/KvDataDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cctype>

// Lays out and paints for another size than the control's while it lasts.
class TKvDataDisplay::TExportScope {
public:
  // Sets export mode and the export size, and marks the layout dirty so that the next paint lays
  // out for width by height instead of the control's own size. The scope holds a reference, so the
  // display must outlive it.
  TExportScope(TKvDataDisplay& display, int width, int height) : Display(display) {
    Display.ExportMode = true;
    Display.ExportWidth = width;
    Display.ExportHeight = height;
    Display.LayoutDirty_ = true;
  }
  // Runs on every exit, a throwing paint included: export mode ends and the layout is redone for
  // the control's own size.
  ~TExportScope() {
    Display.ExportMode = false;
    Display.Relayout();
  }
  // Copying is deleted so that exactly one destructor leaves export mode.
  TExportScope(const TExportScope&) = delete;
  TExportScope& operator=(const TExportScope&) = delete;

private:
  TKvDataDisplay& Display;
};

// Renders at the screen's pixel ratio with the control's logical size, clamped to at least 1 by 1.
// For example, 200 by 100 at ratio 2 gives a 400 by 200 pixel image that reports 200 by 100.
QImage TKvDataDisplay::RenderImage() {
  const qreal ratio = devicePixelRatioF();
  const QSize size(std::max(Width(), 1), std::max(Height(), 1));
  QImage image(size * ratio, QImage::Format_RGB32);
  if (image.isNull()) throw EKvDisplayError("Cannot create device-independant bitmap");
  image.setDevicePixelRatio(ratio);
  // Black is what shows wherever the paint draws nothing, or everywhere when the data lock cannot
  // be taken.
  image.fill(Qt::black);
  QPainter painter(&image);
  PaintToCanvas(painter);
  return image;
}

// Paints into the caller's painter as if the control were width by height; the scope puts the real
// layout back afterwards.
void TKvDataDisplay::PaintToGraphics(QPainter& painter, int width, int height) {
  TExportScope scope(*this, width, height);
  PaintToCanvas(painter);
}

void TKvDataDisplay::CopyToClipboard() { QApplication::clipboard()->setImage(RenderImage()); }

// A false result from QImage::save becomes an exception that names the file.
void TKvDataDisplay::SaveImage(const std::string& name, const char* format) {
  if (!RenderImage().save(QString::fromStdString(name), format))
    throw EKvDisplayError("Cannot write the picture to " + name);
}

void TKvDataDisplay::SaveToBitmapFile(const std::string& name) { SaveImage(name, "BMP"); }
void TKvDataDisplay::SaveToJpegFile(const std::string& name) { SaveImage(name, "JPG"); }
void TKvDataDisplay::SaveToPngFile(const std::string& name) { SaveImage(name, "PNG"); }

// An extension counts only when the last '.' comes after the last '/'. "dir.v2/plot" has none and
// is saved as BMP, and "a.Jpeg" becomes ".JPEG", saved as JPG. No extension or an unknown one
// means BMP.
void TKvDataDisplay::SaveToFile(const std::string& name) {
  const size_t dot = name.find_last_of("./");
  std::string extension = dot == std::string::npos || name[dot] != '.' ? std::string() : name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (extension == ".JPG" || extension == ".JPEG") SaveToJpegFile(name);
  else if (extension == ".PNG") SaveToPngFile(name);
  else SaveToBitmapFile(name);
}

// Zoom hold stays on while printing. TRestoreHold puts back the earlier setting on every exit, a
// throw included.
void TKvDataDisplay::Print(QPrinter& printer) {
  const bool held = ZoomHold();
  SetZoomHold(true);
  struct TRestoreHold {
    TKvDataDisplay& Display;
    bool Held;
    ~TRestoreHold() { Display.SetZoomHold(Held); }
  } restore{*this, held};

  printer.setDocName(QString::fromStdString(GetPrintTitle()));
  QPainter painter;
  if (!painter.begin(&printer)) throw EKvDisplayError("Cannot print the picture");
  // The whole page in printer device pixels.
  const QRect page(0, 0, printer.width(), printer.height());
  // The page at the screen's resolution, so that fonts and lines keep their size on paper.
  const int width = page.width() * logicalDpiY() / std::max(printer.logicalDpiX(), 1);
  const int height = page.height() * logicalDpiX() / std::max(printer.logicalDpiY(), 1);
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  if (image.isNull()) throw EKvDisplayError("Cannot create device-independant bitmap");
  image.fill(Qt::black);
  {
    // The scope closes before the page is drawn, so the display lays out again for its own size as
    // soon as the image is painted.
    TExportScope scope(*this, width, height);
    QPainter imagePainter(&image);
    PaintToCanvas(imagePainter);
  }
  // The screen-resolution image is scaled onto the whole page.
  painter.drawImage(page, image);
  painter.end();
}
