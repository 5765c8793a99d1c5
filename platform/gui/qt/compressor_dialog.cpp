#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "platform/gui/qt/compressor_dialog.h"

namespace platform::qt {

bool RunCompressorDialog(CompressorChoice& choice, const QString& title) {
  QDialog dialog;
  dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Video Compression") : title);
  auto* layout = new QFormLayout(&dialog);
  auto* compressor = new QComboBox(&dialog);
  compressor->addItem(QStringLiteral("Full Frames (Uncompressed)"));
  compressor->addItem(QStringLiteral("Motion JPEG"));
  compressor->setCurrentIndex(choice.Kind == CompressorChoice::Compressor::MotionJpeg ? 1 : 0);
  auto* quality = new QSpinBox(&dialog);
  quality->setRange(1, 100);
  quality->setValue(choice.Quality);
  quality->setEnabled(compressor->currentIndex() == 1);
  QObject::connect(compressor, &QComboBox::currentIndexChanged, quality,
                   [quality](int index) { quality->setEnabled(index == 1); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(QStringLiteral("Compressor:"), compressor);
  layout->addRow(QStringLiteral("Compression Quality:"), quality);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.Kind = compressor->currentIndex() == 1 ? CompressorChoice::Compressor::MotionJpeg
                                                 : CompressorChoice::Compressor::FullFrames;
  choice.Quality = quality->value();
  return true;
}

}  // namespace platform::qt
