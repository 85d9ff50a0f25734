#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

// Answers each modal widget of type T once, as soon as it is up, and watches every modal widget
// while it lives. One still up `bound` after its answer, or one of another type that nobody
// answers, is closed and named in Failure(): a test waiting on a modal window fails, never hangs.
template <typename T>
class ModalAnswer : public QObject {
 public:
  explicit ModalAnswer(std::function<void(T*)> answer,
                       std::chrono::milliseconds bound = std::chrono::seconds(5))
      : answer_(std::move(answer)), bound_(bound) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

  // Empty while every modal widget went away in time.
  QString Failure() const { return failure_; }
  // How many widgets of type T were answered.
  int Answered() const { return answered_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A dialog shown again later is a new modal window to answer.
    if (watched == current_ && event->type() == QEvent::Hide) Follow(nullptr);
    return false;
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (!failure_.isEmpty()) {
      Dismiss(modal);  // everything left above the test's call goes too
      return;
    }
    if (modal != current_) {
      Follow(modal);
      if (auto* widget = qobject_cast<T*>(modal)) {
        // Its own turn of the event loop: should the answer open a nested loop, this timer still
        // fires there and keeps watching.
        QTimer::singleShot(0, widget, [self = QPointer<ModalAnswer>(this), widget] {
          if (!self) return;
          ++self->answered_;
          self->since_.restart();
          self->answer_(widget);
        });
      }
      return;
    }
    if (since_.hasExpired(bound_.count())) {
      const bool ours = qobject_cast<T*>(modal) != nullptr;
      failure_ = QStringLiteral("%1 \"%2\" was still up %3 ms after %4; closed it")
                     .arg(QString::fromLatin1(modal->metaObject()->className()),
                          modal->windowTitle(), QString::number(bound_.count()),
                          ours ? QStringLiteral("its answer")
                               : QStringLiteral("it came up, with no answer for it"));
      Dismiss(modal);
    }
  }

  void Follow(QWidget* modal) {
    if (current_) current_->removeEventFilter(this);
    current_ = modal;
    since_.restart();
    if (modal) modal->installEventFilter(this);
  }

  static void Dismiss(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  std::function<void(T*)> answer_;
  std::chrono::milliseconds bound_;
  QTimer timer_;
  QPointer<QWidget> current_;
  QElapsedTimer since_;
  QString failure_;
  int answered_ = 0;
};
