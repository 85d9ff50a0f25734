// The yardstick for Ventrel's start: a Qt Widgets program with one window holding one label,
// built the same way.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Controladora de Repetidora")));
  window.show();
  return QApplication::exec();
}
