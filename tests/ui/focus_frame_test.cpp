// Every stop of the tab order shows where the focus is: a frame at least 2 pixels thick whose
// pixels differ 3:1 or more from the same pixels unfocused and stand 3:1 or more from the pixels
// beside them (WCAG 2.2, 2.4.11 and 2.4.13), with no control moved or resized. Measured on the
// pictures of the real window tabbed through, on every style the suite is given.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <memory>

#include "focus_walk.h"
#include "scripted.h"
#include "ui/FocusFrames.h"
#include "ui/MainWindow.h"

namespace {

double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb rgb) {
  return 0.2126 * Channel(qRed(rgb)) + 0.7152 * Channel(qGreen(rgb)) + 0.0722 * Channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double x = Luminance(a);
  const double y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

constexpr double kContrast = 3.0;
// The rounding of a style's corners is no part of a frame's sides.
constexpr int kCorner = 3;

// How a band 2 pixels thick, `inset` pixels in from a control's edge, shows the focus: the share
// of its places where both pixels changed 3:1 from the unfocused picture, and where they stand
// 3:1 from the pixel outside and the pixel inside them in the focused one (the inside one unless
// it is the control's ink).
struct Band {
  int inset = 0;
  double changed = 0;
  double apart = 0;
  // The first places that fall short, for the failure's message.
  QStringList shortfalls;
};

// The places along the four sides at `inset`: the outer pixel and the step towards the inside.
struct Place {
  QPoint outer;
  QPoint inward;
};

std::vector<Place> Places(const QRect& rect, int inset) {
  const QRect band = rect.adjusted(inset, inset, -inset, -inset);
  std::vector<Place> places;
  for (int x = band.left() + kCorner; x <= band.right() - kCorner; ++x) {
    places.push_back({{x, band.top()}, {0, 1}});
    places.push_back({{x, band.bottom()}, {0, -1}});
  }
  for (int y = band.top() + kCorner; y <= band.bottom() - kCorner; ++y) {
    places.push_back({{band.left(), y}, {1, 0}});
    places.push_back({{band.right(), y}, {-1, 0}});
  }
  return places;
}

Band Measure(const QImage& focused, const QImage& unfocused, const QRect& rect, int inset) {
  Band band;
  band.inset = inset;
  const std::vector<Place> places = Places(rect, inset);
  if (places.empty()) return band;
  int changed = 0;
  int apart = 0;
  for (const Place& place : places) {
    const QPoint first = place.outer;
    const QPoint second = place.outer + place.inward;
    const QPoint outside = place.outer - place.inward;
    const QPoint inside = second + place.inward;
    if (!focused.rect().contains(outside)) continue;
    const auto at = [](const QImage& image, QPoint p) { return image.pixel(p); };
    const bool isChanged = Contrast(at(focused, first), at(unfocused, first)) >= kContrast &&
                           Contrast(at(focused, second), at(unfocused, second)) >= kContrast;
    // The control's ink (its text, the caret) may touch the frame from inside: it stands 3:1
    // from the face the frame covers. Its face and its edges may not.
    const bool ink = Contrast(at(focused, inside), at(unfocused, second)) >= kContrast;
    const bool isApart = Contrast(at(focused, first), at(focused, outside)) >= kContrast &&
                         (ink || Contrast(at(focused, second), at(focused, inside)) >= kContrast);
    changed += isChanged;
    apart += isApart;
    if ((!isChanged || !isApart) && band.shortfalls.size() < 4) {
      const auto hex = [&](const QImage& image, QPoint p) {
        return QColor(image.pixel(p)).name().mid(1);
      };
      band.shortfalls << QStringLiteral("(%1,%2): %3 %4 %5 %6 was %7 %8")
                             .arg(first.x() - rect.x())
                             .arg(first.y() - rect.y())
                             .arg(hex(focused, outside), hex(focused, first), hex(focused, second),
                                  hex(focused, inside), hex(unfocused, first),
                                  hex(unfocused, second));
    }
  }
  band.changed = double(changed) / double(places.size());
  band.apart = double(apart) / double(places.size());
  return band;
}

// The band that shows the focus best.
Band BestBand(const QImage& focused, const QImage& unfocused, const QRect& rect) {
  Band best;
  for (int inset = 0; inset <= 4; ++inset) {
    const Band band = Measure(focused, unfocused, rect, inset);
    if (std::min(band.changed, band.apart) > std::min(best.changed, best.apart)) best = band;
  }
  return best;
}

// Every control's place, in the order the controls were made.
QStringList Geometries(QWidget* window) {
  QStringList places;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // Popups the lists make when first used are windows of their own.
    if (control->window() != window) continue;
    const QRect r = control->geometry();
    places << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                  .arg(control->objectName(),
                       QString::fromLatin1(control->metaObject()->className()))
                  .arg(r.x())
                  .arg(r.y())
                  .arg(r.width())
                  .arg(r.height())
                  .arg(control->isVisible() ? "shown" : "hidden");
  }
  return places;
}

struct Shown {
  std::unique_ptr<ScriptedRunner> runner = std::make_unique<ScriptedRunner>();
  std::unique_ptr<ScriptedPrompts> prompts = std::make_unique<ScriptedPrompts>();
  std::unique_ptr<ventrel::ui::MainWindow> window;
};

// The window with every stop there: the troubleshooting panel and the config box shown.
Shown ShowWindow() {
  Shown shown;
  shown.window = std::make_unique<ventrel::ui::MainWindow>(*shown.runner, *shown.prompts);
  shown.window->ShowTroubleshootPanel();
  shown.window->ShowConfigBox();
  shown.window->show();
  if (!QTest::qWaitForWindowActive(shown.window.get())) qWarning("the window is not active");
  return shown;
}

}  // namespace

class FocusFrameTest : public QObject {
  Q_OBJECT

  QString platformStyle;

 private slots:
  void initTestCase() {
    platformStyle = QApplication::style()->name();
    // The program's font: Arial, or its metric twin where Arial itself is missing (Qt's offscreen
    // platform under Wine finds no Arial and no substitute for it by itself).
    QFont font(QStringLiteral("Arial"), 9);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QApplication::setFont(font);
  }

  void everyStopShowsItsFocus_data() {
    QTest::addColumn<QString>("style");
    QStringList styles{platformStyle};
    for (const QString& other : {QStringLiteral("fusion"), QStringLiteral("windows")}) {
      if (!styles.contains(other, Qt::CaseInsensitive)) styles << other;
    }
    for (const QString& style : styles) QTest::newRow(qPrintable(style)) << style;
  }

  void everyStopShowsItsFocus() {
    QFETCH(QString, style);
    QApplication::setStyle(style);
    QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
    const QStringList plain = Geometries(ShowWindow().window.get());
    ventrel::ui::InstallFocusFrames();
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    QVERIFY(proxy);
    QCOMPARE(proxy->baseStyle()->name().toLower(), style.toLower());
    Shown shown = ShowWindow();
    QWidget* window = shown.window.get();
    QCOMPARE(Geometries(window), plain);

    const std::vector<FocusShot> shots = WalkFocus(window);
    QStringList stops;
    for (const FocusShot& shot : shots) stops << shot.control->objectName();
    // The round starts after the focus the window opened with.
    const qsizetype start = stops.indexOf("chkBeaconAtivo");
    QVERIFY(start >= 0);
    stops = stops.mid(start) + stops.mid(0, start);
    QCOMPARE(
        stops,
        QStringList(
            {"chkBeaconAtivo",  "edtIndicativo", "EdtIntervalo", "intervalo", "cmbTonalidadeCW",
             "cmbVelocidadeCW", "cmbBeep",       "edtTOT",       "TOT",       "chkBeepRotativo",
             "edtRabicho",      "rabicho",       "Button1",      "config",    "Button2",
             "Button3",         "Button4",       "Button5",      "Button6",   "Label10"}));
    QCOMPARE(Geometries(window), plain);

    // For a look: VENTREL_FOCUS_PICTURES names a folder for each stop's pictures.
    if (const QString folder = qEnvironmentVariable("VENTREL_FOCUS_PICTURES"); !folder.isEmpty()) {
      FocusSheet(shots).save(QDir(folder).filePath(style + "-sheet.png"));
      for (const FocusShot& shot : shots)
        shot.image.save(QDir(folder).filePath(style + "-" + shot.control->objectName() + ".png"));
    }
    const int count = static_cast<int>(shots.size());
    QStringList weak;
    for (int i = 0; i < count; ++i) {
      const FocusShot& shot = shots[std::size_t(i)];
      // Unfocused: the picture from half a round away, where the focus is far from it.
      const QImage& unfocused = shots[std::size_t((i + count / 2) % count)].image;
      const Band band = BestBand(shot.image, unfocused, shot.rect);
      const QString figures = QStringLiteral("%1: %2 px in, %3% changed 3:1, %4% 3:1 apart")
                                  .arg(shot.control->objectName())
                                  .arg(band.inset)
                                  .arg(band.changed * 100, 0, 'f', 1)
                                  .arg(band.apart * 100, 0, 'f', 1);
      qInfo("%s: %s", qPrintable(style), qPrintable(figures));
      if (band.changed < 1.0 || band.apart < 1.0)
        weak << figures + " (outside, band, inside; unfocused: " + band.shortfalls.join(", ") + ")";
    }
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join("\n")));
  }
};

QTEST_MAIN(FocusFrameTest)
#include "focus_frame_test.moc"
