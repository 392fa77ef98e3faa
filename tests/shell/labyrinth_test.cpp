// The maze walk: the generator and its seed, the walker's moves and turns,
// the wrap-around of the torus, the two ray casters and one rendered frame.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <numbers>

#include "shell/appearance_themes.h"
#include "shell/labyrinth.h"
#include "widgets/ka_app.h"
#include "widgets/wide_canvas.h"

using namespace lexvarn;

namespace {

class TFixedClock : public TLabyrinthClock {
 public:
  explicit TFixedClock(std::uint32_t ms) : ms_(ms) {}
  std::uint32_t UtcTimeOfDayMs() const override { return ms_; }

 private:
  std::uint32_t ms_;
};

const QColor kFace(212, 208, 200);
const QColor kShadow(128, 128, 128);

// A maze without walls, the walker at the centre of cell (0, 0) facing +x.
void ClearMaze(TLabyrinth& maze) { maze.Cells.fill(0); }

std::int32_t Centre(int cell) { return cell * 65536 + 32768; }

// Runs ticks until the walker stops walking; the number of ticks.
int TicksToStop(TLabyrinth& maze, int limit) {
  for (int n = 1; n <= limit; ++n) {
    maze.Step();
    if (maze.Mode != TLabyrinth::mmWalk) return n;
  }
  return -1;
}

// The wall's top row of a column found by marching along the ray in small
// steps (independent of the two casters).
int MarchedTop(const TLabyrinth& maze, int column, int w, int h) {
  const double pi = std::numbers::pi;
  const double d = 655.36;
  const double p = std::tan(pi / 3) * d;
  const double f = p / 2 - column * p / (w - 1);
  const double a = maze.Angle * pi / 180;
  const double dx = d * std::cos(a) - f * std::sin(a);
  const double dy = d * std::sin(a) + f * std::cos(a);
  const double t = std::hypot(dx, dy);
  for (double dist = 0; dist < 64 * 65536.0; dist += 4) {
    const double x = maze.X + dx / t * dist;
    const double y = maze.Y + dy / t * dist;
    if (maze.Cell(static_cast<int>(std::floor(x / 65536)), static_cast<int>(std::floor(y / 65536)))) {
      const double k = std::tan(7.5 * pi / 180) * (256000 / d) * h;
      return static_cast<int>((h - k * t / (dist + t)) / 2);
    }
  }
  return h / 2;
}

}  // namespace

class LabyrinthTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeKaApp(); }
  void cleanupTestCase() { FinalizeKaApp(); }

  void randomSourceIsTheLinearCongruentialGenerator() {
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    maze.Seed = 0;
    QCOMPARE(maze.Random(100), 0u);  // seed 1: 1 × 100 >> 32
    QCOMPARE(maze.Seed, 1u);
    maze.Seed = 0xFFFFFFFFu;  // × 134775813 + 1 wraps to 0xF7F77F7C
    QCOMPARE(maze.Random(1000), static_cast<std::uint32_t>((0xF7F77F7Cull * 1000) >> 32));
  }

  void sameSeedSameMaze() {
    // The constructor seeds from the clock: the UTC time of day in ms.
    TLabyrinth a(kFace, kShadow, TFixedClock(45296789));
    TLabyrinth b(kFace, kShadow, TFixedClock(45296789));
    TLabyrinth c(kFace, kShadow, TFixedClock(45296790));
    QVERIFY(a.Cells == b.Cells);
    QVERIFY(a.Cells != c.Cells);
    b.Generate(45296789);
    QVERIFY(a.Cells == b.Cells);
    // About one cell in eight is a wall; the corridor is open.
    const int walls = static_cast<int>(std::count(a.Cells.begin(), a.Cells.end(), 1));
    QVERIFY2(walls > 7000 && walls < 9400, qPrintable(QString::number(walls)));
    for (int x = 0; x < 8; ++x) QCOMPARE(a.Cell(x, 0), std::uint8_t{0});
  }

  void firstStopComesAtTheCorridorsEndOrLater_data() {
    QTest::addColumn<std::uint32_t>("seed");
    for (std::uint32_t seed : {0u, 1u, 12345u, 45296789u, 86399999u})
      QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }
  void firstStopComesAtTheCorridorsEndOrLater() {
    QFETCH(std::uint32_t, seed);
    TLabyrinth maze(kFace, kShadow, TFixedClock(seed));
    QCOMPARE(maze.X, 32768);
    QCOMPARE(maze.Y, 32768);
    QCOMPARE(maze.Angle, 0);
    QVERIFY(TicksToStop(maze, 4 * 256) > 0);
    QVERIFY2(CellOf(maze.X) >= 7, qPrintable(QString::number(CellOf(maze.X))));
    QCOMPARE(maze.Y, 32768);
    QCOMPARE(maze.X & 0xFFFF, 32768);  // stopped at the centre of its cell
    QCOMPARE(maze.Cell(CellOf(maze.X) + 1, 0), std::uint8_t{1});
    QCOMPARE(maze.Angle % 360, maze.TurnStep > 0 ? 10 : 350);
  }

  // The walker in cell (0, 0) facing +x with walls on every side but one:
  // the ticks until it moves out through the open side.
  void turnsToTheOpenSide_data() {
    QTest::addColumn<int>("openX");
    QTest::addColumn<int>("openY");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("ticks");
    // Stop (to 10°), 8 ticks to 90°, one tick to try it; each blocked axis
    // adds another try and 8 ticks of turning.
    QTest::newRow("90° open") << 0 << 1 << 90 << 10;
    QTest::newRow("180° open (dead end, leaves the way it came)") << 255 << 0 << 180 << 19;
    QTest::newRow("270° open") << 0 << 255 << 270 << 28;
  }
  void turnsToTheOpenSide() {
    QFETCH(int, openX);
    QFETCH(int, openY);
    QFETCH(int, angle);
    QFETCH(int, ticks);
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    ClearMaze(maze);
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {255, 0}, {0, 255}}) maze.SetCell(x, y, 1);
    maze.SetCell(openX, openY, 0);
    // Seed 0 draws 0 for the coin: the turning direction flips to +10.
    maze.Seed = 0;
    maze.TurnStep = -10;
    maze.Step();
    QCOMPARE(maze.Mode, TLabyrinth::mmTurn);
    QCOMPARE(maze.TurnStep, 10);
    QCOMPARE(maze.Angle, 10);
    QCOMPARE(maze.X, 32768);
    for (int n = 0; n < 8; ++n) maze.Step();
    QCOMPARE(maze.Angle, 90);
    QCOMPARE(maze.Mode, TLabyrinth::mmWalk);
    QCOMPARE(maze.StepY, 16384);
    int n = 9;
    while (maze.X == 32768 && maze.Y == 32768 && n < 100) {
      maze.Step();
      ++n;
    }
    QCOMPARE(n, ticks);
    QCOMPARE(maze.Angle, angle);
    QCOMPARE(maze.Mode, TLabyrinth::mmWalk);
    QCOMPARE(maze.X, Centre(0) + (angle == 180 ? -16384 : 0));
    QCOMPARE(maze.Y, Centre(0) + (angle == 90 ? 16384 : angle == 270 ? -16384 : 0));
    // A free step clears the flags, so the next stop flips the coin again.
    QVERIFY(std::none_of(maze.Tried.begin(), maze.Tried.end(), [](bool t) { return t; }));
  }

  void walkWrapsAroundTheTorus_data() {
    QTest::addColumn<std::int32_t>("x");
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("cell");
    QTest::newRow("+x across cell 255") << Centre(255) << 16384 << 0;
    QTest::newRow("-x across cell 0") << Centre(0) << -16384 << 255;
    QTest::newRow("+x across the 32-bit limit") << std::int32_t{0x7FFF8000} << 16384 << 0;
  }
  void walkWrapsAroundTheTorus() {
    QFETCH(std::int32_t, x);
    QFETCH(int, stepX);
    QFETCH(int, cell);
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    ClearMaze(maze);
    maze.X = x;
    maze.StepX = stepX;
    maze.SignX = Sign(stepX);
    for (int n = 0; n < 4; ++n) maze.Step();
    QCOMPARE(maze.Mode, TLabyrinth::mmWalk);
    QCOMPARE(CellOf(maze.X), cell);
    QCOMPARE(maze.X & 0xFFFF, 32768);
  }

  void rayParallelToAnAxisUsesTheOtherCaster() {
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    ClearMaze(maze);
    maze.SetCell(5, 0, 1);
    maze.SetCell(0, 3, 1);
    const double x = Centre(0);
    const double y = Centre(0);
    // Along +x: no y boundary is crossed.
    QVERIFY(!maze.CastAlongY(x, y, x + 1000, y).Hit);
    TLabyrinth::TRayHit hit = maze.CastRay(x, y, x + 1000, y);
    QVERIFY(hit.Hit);
    QCOMPARE(hit.Side, TLabyrinth::rsAlongX);
    QCOMPARE(hit.Distance, 5 * 65536.0 - 32768);
    // Along +y.
    QVERIFY(!maze.CastAlongX(x, y, x, y + 1000).Hit);
    hit = maze.CastRay(x, y, x, y + 1000);
    QCOMPARE(hit.Side, TLabyrinth::rsAlongY);
    QCOMPARE(hit.Distance, 3 * 65536.0 - 32768);
    // Along −x the caster starts in the last unit of the previous cell.
    maze.SetCell(250, 0, 1);
    hit = maze.CastRay(x, y, x - 1000, y);
    QCOMPARE(hit.Side, TLabyrinth::rsAlongX);
    QCOMPARE(hit.Distance, 32768.0 + 5 * 65536 + 1);
    // Across the 32-bit limit of the coordinates the ray still measures the
    // true distance: from cell 255 at the top of the range to cell 1 beyond it.
    ClearMaze(maze);
    maze.SetCell(1, 0, 1);
    hit = maze.CastRay(double(0x7FFF8000), y, double(0x7FFF8000) + 1000, y);
    QVERIFY(hit.Hit);
    QCOMPARE(hit.Distance, 98304.0);
    // Nothing within 64 cells: no hit.
    ClearMaze(maze);
    QVERIFY(!maze.CastRay(x, y, x + 700, y + 300).Hit);
  }

  void coloursComeFromTheFaceWithAFallbackForBlack() {
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    QCOMPARE(maze.CeilingColor, QColor(192, 189, 181));
    QCOMPARE(maze.FloorColor, QColor(233, 228, 220));
    QCOMPARE(maze.LightWallColor, kFace);
    QCOMPARE(maze.DarkWallColor, kShadow);
    QCOMPARE(ScaleColor(QColor(250, 10, 0), 11, 10), QColor(255, 11, 0));
    TLabyrinth dark(Qt::black, Qt::black, TFixedClock(0));
    QCOMPARE(dark.CeilingColor, QColor(0, 0, 128));
    QCOMPARE(dark.FloorColor, QColor(0, 128, 0));
    QCOMPARE(dark.LightWallColor, QColor(192, 192, 192));
    QCOMPARE(dark.DarkWallColor, QColor(128, 128, 128));
  }

  void renderedFrameMatchesMarchedRays() {
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    ClearMaze(maze);
    // A wall across the view three cells ahead, a side wall on the left.
    for (int y = -4; y <= 4; ++y) maze.SetCell(4, y, 1);
    maze.SetCell(1, 2, 1);
    maze.SetCell(2, 2, 1);
    maze.Angle = 20;
    const int w = 301;
    const int h = 200;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
      QPainter painter(&image);
      TCanvas canvas(&painter, KaApp->TextFont);
      maze.Paint(canvas, TRect{0, 0, w, h});
    }
    QCOMPARE(maze.ViewWidth, w);
    QCOMPARE(maze.ViewHeight, h);
    for (int column : {0, 40, 150, 230, 300}) {
      const int expected = MarchedTop(maze, column, w, h);
      const int top = maze.ColumnTop(column);
      QVERIFY2(std::abs(top - expected) <= 1,
               qPrintable(QStringLiteral("column %1: %2, marched %3").arg(column).arg(top).arg(expected)));
      QVERIFY(top > 1 && top < h / 2 - 1);
      // Ceiling above, wall between, floor below.
      QCOMPARE(QColor(image.pixel(column, top - 1)), maze.CeilingColor);
      const QColor wall(image.pixel(column, h / 2));
      QVERIFY(wall == maze.LightWallColor || wall == maze.DarkWallColor);
      QCOMPARE(QColor(image.pixel(column, top)), wall);
      QCOMPARE(QColor(image.pixel(column, h - top - 1)), wall);
    }
    // The far wall faces the walker along x: it is lit.
    QCOMPARE(QColor(image.pixel(150, h / 2)), maze.LightWallColor);
    // Nothing is left unpainted above the corner text.
    for (int column = 0; column < w; ++column) {
      QVERIFY(QColor(image.pixel(column, 0)) != QColor(Qt::magenta));
      QVERIFY(QColor(image.pixel(column, h / 2)) != QColor(Qt::magenta));
    }
  }

  // The corner text stands out from the maze (4.5:1) on a light and on a
  // dark desktop.
  void cornerTextStandsOut_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("shadow");
    QTest::newRow("light") << kFace << kShadow;
    QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(0x23, 0x23, 0x23);
  }
  void cornerTextStandsOut() {
    QFETCH(QColor, face);
    QFETCH(QColor, shadow);
    TLabyrinth maze(face, shadow, TFixedClock(0));
    ClearMaze(maze);
    const int w = 600;
    const int h = 200;
    QImage image(w, h, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      TCanvas canvas(&painter, KaApp->TextFont);
      maze.Paint(canvas, TRect{0, 0, w, h});
    }
    // The text's own colour is the one that stands out most from the floor
    // under it.
    double best = 1;
    for (int y = h - 20; y < h; ++y)
      for (int x = w / 2; x < w; ++x) best = std::max(best, ContrastRatio(QColor(image.pixel(x, y)), maze.FloorColor));
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
  }

  void columnWithoutAWallShowsCeilingAndFloorOnly() {
    TLabyrinth maze(kFace, kShadow, TFixedClock(0));
    ClearMaze(maze);
    maze.ViewWidth = 3;
    maze.ViewHeight = 101;
    QCOMPARE(maze.ColumnTop(1), 50);
  }
};

QTEST_MAIN(LabyrinthTest)
#include "labyrinth_test.moc"
