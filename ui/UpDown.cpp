#include "ui/UpDown.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "ui/accessibility/SpokenNote.h"

namespace ventrel::ui {
namespace {

const QLocale& Brazil() {
  static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  return brazil;
}

// A character typed where only the arrows change the value.
bool IsTyped(const QKeyEvent* event) {
  constexpr Qt::KeyboardModifiers kCommand =
      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return !event->text().isEmpty() && event->text().front().isPrint() &&
         !(event->modifiers() & kCommand);
}

}  // namespace

QString UpDownEdit::spokenText() const {
  const QString shown = text();
  if (shown == QLatin1String("0") && !zeroMeaning_.isEmpty()) return zeroMeaning_;
  if (unit_.isEmpty()) return shown;
  const QString& unit = shown == QLatin1String("1") && !oneUnit_.isEmpty() ? oneUnit_ : unit_;
  return shown + QLatin1Char(' ') + unit;
}

QString UpDown::NumberText(qlonglong value) { return Brazil().toString(value); }

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName("up");
  down_->setObjectName("down");
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // Named for screen readers; the arrows themselves say it to the eye.
  up_->setAccessibleName(QStringLiteral("Aumentar"));
  down_->setAccessibleName(QStringLiteral("Diminuir"));
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    // The up-down itself takes the focus, not its halves.
    button->setFocusPolicy(Qt::NoFocus);
  }
  setFocusPolicy(Qt::StrongFocus);
  connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setAssociate(QLineEdit* edit) {
  if (edit_) edit_->removeEventFilter(this);
  edit_ = edit;
  if (edit_) {
    edit_->installEventFilter(this);
    showPosition();
  }
}

void UpDown::setPosition(int value) { store(value); }

void UpDown::store(int value) {
  const bool changed = value != position_;
  position_ = value;
  showPosition();
  if (!changed) return;
  // The pair is one spin button; either half may have the focus when the value moves.
  if (edit_) {
    QAccessibleValueChangeEvent onEdit(edit_, position_);
    QAccessible::updateAccessibility(&onEdit);
  }
  QAccessibleValueChangeEvent onSelf(this, position_);
  QAccessible::updateAccessibility(&onSelf);
}

void UpDown::showPosition() {
  if (edit_) edit_->setText(NumberText(position_));
}

int UpDown::position() {
  if (edit_) {
    QString text = edit_->text().trimmed();
    text.remove(Brazil().groupSeparator());
    bool ok = false;
    qlonglong value = Brazil().toLongLong(text, &ok);
    if (!ok) value = text.toLongLong(&ok);
    if (ok) {
      store(static_cast<int>(std::clamp<qlonglong>(value, min_, max_)));
      return position_;
    }
  }
  store(std::clamp(position_, min_, max_));
  return position_;
}

void UpDown::step(int delta) {
  const int current = position();
  const int next = std::clamp(current + delta, min_, max_);
  if (next != current) setPosition(next);
}

bool UpDown::handleWheel(QWheelEvent* event) {
  // One step per notch (120 units); touchpads send smaller deltas that add up.
  wheelRemainder_ += event->angleDelta().y();
  while (wheelRemainder_ >= 120) {
    step(+1);
    wheelRemainder_ -= 120;
  }
  while (wheelRemainder_ <= -120) {
    step(-1);
    wheelRemainder_ += 120;
  }
  event->accept();
  return true;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::KeyPress) {
      if (handleKey(static_cast<QKeyEvent*>(event), edit_)) return true;
    } else if (event->type() == QEvent::KeyRelease) {
      held_.Release(static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      held_.Clear();
    } else if (event->type() == QEvent::Wheel && edit_->hasFocus()) {
      return handleWheel(static_cast<QWheelEvent*>(event));
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event, this)) QWidget::keyPressEvent(event);
}

void UpDown::keyReleaseEvent(QKeyEvent* event) {
  held_.Release(event);
  QWidget::keyReleaseEvent(event);
}

void UpDown::refuse(QWidget* focused, const QString& note) {
  if (toldThisPress_) return;
  toldThisPress_ = true;
  TellRefusal(focused, note);
}

bool UpDown::handleKey(const QKeyEvent* event, QWidget* focused) {
  const int key = event->key();
  const bool moving = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                      key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
  if (!moving && !IsTyped(event)) return false;
  if (held_.IsFirstPress(event)) toldThisPress_ = false;
  if (!moving) {
    // The edit takes no typing; without a word, only the screen reader's echo of the key
    // would be heard, as if it went in.
    refuse(focused, QStringLiteral("mude com as setas"));
    return true;
  }
  // Only a key that moves the value reads (and so clamps) the position.
  const int current = position();
  int wanted = key == Qt::Key_Home ? min_ : max_;
  if (key == Qt::Key_Up || key == Qt::Key_Down) wanted = current + (key == Qt::Key_Up ? 1 : -1);
  if (key == Qt::Key_PageUp) wanted = current + kPageSteps;
  if (key == Qt::Key_PageDown) wanted = current - kPageSteps;
  const int next = std::clamp(wanted, min_, max_);
  if (next != current) {
    setPosition(next);
  } else {
    refuse(focused,
           wanted > current || next == max_ ? QStringLiteral("máximo") : QStringLiteral("mínimo"));
  }
  return true;
}

void UpDown::focusInEvent(QFocusEvent* event) {
  held_.Clear();
  showFocus(true);
  QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event) {
  showFocus(false);
  QWidget::focusOutEvent(event);
}

void UpDown::showFocus(bool focused) {
  QPalette colours = palette();
  // Only the face: a style that draws its own face (windowsvista) would leave arrows in the
  // selection's text colour white on white.
  if (focused) colours.setColor(QPalette::Button, colours.color(QPalette::Highlight));
  for (QToolButton* button : {up_, down_}) button->setPalette(colours);
}

void UpDown::wheelEvent(QWheelEvent* event) { handleWheel(event); }

void UpDown::resizeEvent(QResizeEvent* event) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
  QWidget::resizeEvent(event);
}

}  // namespace ventrel::ui
