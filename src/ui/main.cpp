// Kalvemir - the desktop program: one main window; closing it ends the program.
#include <QApplication>

#include "app/version.h"
#include "ui/statistics_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvemir"));
  QApplication::setApplicationVersion(QString::fromUtf8(kalvemir::kVersion.data(),
                                                        static_cast<qsizetype>(kalvemir::kVersion.size())));
  kalvemir::ui::StatisticsWindow window;
  window.show();
  return QApplication::exec();
}
