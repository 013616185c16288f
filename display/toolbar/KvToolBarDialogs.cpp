/*
 * Supplies the default tool bar dialogs, each a modal platform dialog parented to the given
 * widget.
 */
#include "display/toolbar/KvToolBarDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

TKvToolBarDialogs StandardToolBarDialogs() {
  TKvToolBarDialogs dialogs;
  dialogs.AskPrinter = [](QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  dialogs.AskSaveFileName = [](QWidget* parent) -> std::optional<std::string> {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("Bitmap (*.bmp);;JPEG File Interchange Format (*.jpg)");
    // A name typed without a suffix gets .bmp appended.
    dialog.setDefaultSuffix("bmp");
    // Cancelling, or accepting with no file chosen, returns no name; otherwise the first selected
    // file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };
  dialogs.ShowError = [](QWidget* parent, const std::string& message) {
    QMessageBox::warning(parent, QString(), QString::fromStdString(message));
  };
  return dialogs;
}
