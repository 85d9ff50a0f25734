#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <utility>

// Answers the modal widget of type T whenever one is up, until this object goes away. It keeps
// polling, so a dialog that is not up yet, or that ignored one answer, is answered again instead
// of leaving the test waiting for a human.
template <typename T>
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(T*)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) answer_(widget);
    });
    timer_.start();
  }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

 private:
  std::function<void(T*)> answer_;
  QTimer timer_;
};
