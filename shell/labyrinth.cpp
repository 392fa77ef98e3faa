/*
 * Draws a first-person view of a random maze and moves the eye through it. Generate fills a 256 by
 * 256 grid from a linear congruential generator, by default seeded with the UTC time of day in
 * milliseconds. Positions are fixed-point, 65536 units per cell. Step runs a three-state machine:
 * it walks a quarter cell per call along an axis and, when the next cell is a wall, snaps back to
 * the cell's centre and turns TurnStep degrees per call until it faces an axis not yet tried.
 * Paint records the view size that ColumnTop reads, and Render casts one ray per column.
 */
#include "shell/labyrinth.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/appearance_themes.h"
#include "widgets/wide_canvas.h"

namespace lexvarn {

namespace {

class TSystemClock : public TLabyrinthClock {
 public:
  std::uint32_t UtcTimeOfDayMs() const override {
    return static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
  }
};

constexpr double kPi = std::numbers::pi;
// Distance of the projection plane: one hundredth of a cell.
constexpr double kPlaneDistance = 655.36;
// Rays look at most this many cell boundaries ahead.
constexpr int kMaxProbes = 64;
// Beyond this a truncated coordinate no longer fits a 64-bit integer.
constexpr double kMaxCoordinate = 9.0e18;

// Truncates to 32 bits; since 2^32 is a multiple of 256 cells of 65536 units, a wrapped position
// stays in the same cell.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Angles 0..359 only.
int NormalAngle(int angle) {
  // The sign of % follows the dividend, so -30 stays -30 and becomes 330.
  angle %= 360;
  return angle < 0 ? angle + 360 : angle;
}

bool IsAxis(int angle) { return angle % 90 == 0; }

// The wall search along one axis: `a` is the axis the caster steps along
// (x for CastAlongX), `b` the other one. The cell to probe is made by `probe`
// from the stepped coordinate and the truncated other one.
template <class Probe>
TLabyrinth::TRayHit Cast(double a, double b, double ta, double tb, TLabyrinth::TRaySide side, Probe probe) {
  TLabyrinth::TRayHit result;
  // A target level with the eye on this axis crosses none of its cell boundaries, so there is no
  // hit.
  if (ta == a) return result;
  const bool backward = ta < a;
  const std::int64_t d = backward ? -65536 : 65536;
  const double slope = (tb - b) / (ta - a);
  // The caster starts at the eye; a coordinate grows without wrapping, the
  // cell of it is taken modulo 256.
  std::int64_t ca = static_cast<std::int64_t>(a);
  bool first = true;
  for (int n = 0; n < kMaxProbes; ++n) {
    const double offset = static_cast<double>(ca) - a;
    const double bb = slope * offset + b;
    if (!(std::fabs(bb) < kMaxCoordinate)) return result;
    // The first probe is the eye's own cell; later ones are the cells beyond each boundary, with
    // the other coordinate taken from the ray's slope.
    if (probe(CellOf(ca), CellOf(static_cast<std::int64_t>(bb)))) {
      result.Hit = true;
      result.Distance = std::sqrt(offset * offset + (bb - b) * (bb - b));
      result.Side = side;
      return result;
    }
    if (first) {
      first = false;
      // The first step snaps to a boundary: forward from 100000 gives 131072, the start of the
      // next cell; backward gives 65535, the last unit of the cell behind.
      ca = (ca + d) & ~std::int64_t{0xFFFF};
      if (backward) ca |= 0xFFFF;
    } else {
      ca += d;
    }
  }
  return result;
}

}  // namespace

const TLabyrinthClock& SystemLabyrinthClock() {
  static const TSystemClock clock;
  return clock;
}

QColor ScaleColor(const QColor& color, int a, int b) {
  // Each channel is scaled by a/b and capped at 255: a face channel of 200 gives 181 for the
  // ceiling and 220 for the floor.
  const auto channel = [a, b](int v) { return std::min(255, v * a / b); };
  return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

int Sign(int v) { return (v > 0) - (v < 0); }

TLabyrinth::TLabyrinth(const QColor& face, const QColor& shadow, const TLabyrinthClock& clock) : clock_(clock) {
  CeilingColor = ScaleColor(face, 10, 11);
  FloorColor = ScaleColor(face, 11, 10);
  LightWallColor = QColor(face.red(), face.green(), face.blue());
  DarkWallColor = QColor(shadow.red(), shadow.green(), shadow.blue());
  // Only an all-black face makes the two equal, because any non-zero channel differs under 10/11
  // and 11/10.
  if (CeilingColor == FloorColor) {
    LightWallColor = QColor(192, 192, 192);
    DarkWallColor = QColor(128, 128, 128);
    CeilingColor = QColor(0, 0, 128);
    FloorColor = QColor(0, 128, 0);
  }
  Generate();
}

TLabyrinth::TLabyrinth()
    : TLabyrinth(QApplication::palette().color(QPalette::Active, QPalette::Button),
                 QApplication::palette().color(QPalette::Active, QPalette::Dark)) {}

std::uint32_t TLabyrinth::Random(std::uint32_t n) {
  // The high 32 bits of Seed times n map the new state onto 0..n-1.
  Seed = Seed * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * n) >> 32);
}

void TLabyrinth::Generate() { Generate(clock_.UtcTimeOfDayMs()); }

void TLabyrinth::Generate(std::uint32_t seed) {
  Seed = seed;
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 256; ++y) SetCell(x, y, Random(8) == 0 ? 1 : 0);
  // The first eight cells of row 0 are open whatever the seed.
  for (int x = 0; x < 8; ++x) SetCell(x, 0, 0);
}

void TLabyrinth::Step() {
  switch (Mode) {
    case mmWalk: {
      const std::int32_t old_x = X;
      const std::int32_t old_y = Y;
      X = Wrap(std::int64_t{X} + StepX);
      Y = Wrap(std::int64_t{Y} + StepY);
      // The point half a cell ahead of the new position decides whether the step stands; a free
      // cell clears the turn history.
      const int cx = CellOf(std::int64_t{X} + std::int64_t{SignX} * 32768);
      const int cy = CellOf(std::int64_t{Y} + std::int64_t{SignY} * 32768);
      if (Cell(cx, cy) == 0) {
        Tried.fill(false);
        return;
      }
      // Blocked: the position returns to the centre of the cell it was in, offset 32768, and
      // turning starts at once.
      X = Wrap((old_x & ~std::int64_t{0xFFFF}) | 32768);
      Y = Wrap((old_y & ~std::int64_t{0xFFFF}) | 32768);
      Mode = mmStartTurn;
      StartTurn();
      return;
    }
    case mmStartTurn:
      StartTurn();
      return;
    case mmTurn:
      Turn();
      return;
  }
}

void TLabyrinth::StartTurn() {
  const bool none_tried = std::none_of(Tried.begin(), Tried.end(), [](bool t) { return t; });
  // The turn direction may flip only on the first turn after a walk, while nothing has been tried.
  if (none_tried && Random(2) == 0) TurnStep = -TurnStep;
  if (IsAxis(Angle)) Tried[Angle / 90] = true;
  Angle = NormalAngle(Angle + TurnStep);
  Mode = mmTurn;
}

void TLabyrinth::Turn() {
  Angle = NormalAngle(Angle + TurnStep);
  // Angles between axes and tried axes only rotate further; walking resumes on the first untried
  // axis.
  if (!IsAxis(Angle) || Tried[Angle / 90]) return;
  // cos and sin of the four axis directions, times a quarter cell.
  static constexpr std::int32_t kStepX[4] = {16384, 0, -16384, 0};
  static constexpr std::int32_t kStepY[4] = {0, 16384, 0, -16384};
  StepX = kStepX[Angle / 90];
  StepY = kStepY[Angle / 90];
  SignX = Sign(StepX);
  SignY = Sign(StepY);
  Mode = mmWalk;
}

TLabyrinth::TRayHit TLabyrinth::CastAlongX(double x, double y, double tx, double ty) const {
  return Cast(x, y, tx, ty, rsAlongX, [this](int a, int b) { return Cell(a, b) != 0; });
}

TLabyrinth::TRayHit TLabyrinth::CastAlongY(double x, double y, double tx, double ty) const {
  return Cast(y, x, ty, tx, rsAlongY, [this](int a, int b) { return Cell(b, a) != 0; });
}

TLabyrinth::TRayHit TLabyrinth::CastRay(double x, double y, double tx, double ty) const {
  const TRayHit along_x = CastAlongX(x, y, tx, ty);
  const TRayHit along_y = CastAlongY(x, y, tx, ty);
  // Of two hits the nearer wins, with a tie going to the Y-side hit, which Render paints dark.
  if (along_x.Hit && along_y.Hit) return along_y.Distance <= along_x.Distance ? along_y : along_x;
  if (along_x.Hit) return along_x;
  return along_y;
}

int TLabyrinth::ColumnTop(int column, TRaySide* side) const {
  const int w = ViewWidth;
  const int h = ViewHeight;
  const double radians = Angle * kPi / 180.0;
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  const double d = kPlaneDistance;
  // With this scale, a wall straight ahead one cell away (distance 65536, t 655.36) is k times
  // 655.36/66191.36, about 0.51 of the view height.
  const double k = std::tan(7.5 * kPi / 180.0) * (256000.0 / kPlaneDistance) * h;
  const double p = std::tan(60.0 * kPi / 180.0) * d;
  // f runs from p/2 at column 0 to -p/2 at the last column, so the view spans about 82 degrees.
  const double f = -static_cast<double>(column) / (w - 1) * p + p / 2;
  const double tx = d * c - f * s + X;
  const double ty = d * s + f * c + Y;
  const TRayHit hit = CastRay(X, Y, tx, ty);
  if (side) *side = hit.Side;
  if (!hit.Hit) return h / 2;
  const double t = std::sqrt((tx - X) * (tx - X) + (ty - Y) * (ty - Y));
  return static_cast<int>((h - k * t / (hit.Distance + t)) / 2);
}

void TLabyrinth::Paint(TCanvas& canvas, const TRect& rect) {
  ViewWidth = rect.Width();
  ViewHeight = rect.Height();
  Render(canvas);
}

void TLabyrinth::Render(TCanvas& canvas) {
  QPainter* painter = canvas.Painter();
  const int w = ViewWidth;
  const int h = ViewHeight;
  // With fewer than two columns, ColumnTop would divide by zero in column/(w - 1).
  if (!painter || w < 2 || h <= 0) return;
  for (int i = 0; i < w; ++i) {
    TRaySide side = rsNone;
    const int top = ColumnTop(i, &side);
    if (top > 0) {
      painter->fillRect(i, 0, 1, top, CeilingColor);
      painter->fillRect(i, h - top, 1, top, FloorColor);
    }
    if (top < h - top) painter->fillRect(i, top, 1, h - 2 * top, side == rsAlongY ? DarkWallColor : LightWallColor);
  }
  canvas.BrushClear = true;
  // Black, or white where black would not stand out on the floor and the
  // walls the text lies on (a dark desktop gives a dark maze).
  const auto least = [this](const QColor& text) {
    return std::min(
        {ContrastRatio(text, FloorColor), ContrastRatio(text, LightWallColor), ContrastRatio(text, DarkWallColor)});
  };
  // The colour whose lowest contrast to the floor and both wall colours is higher wins; a tie goes
  // to black.
  canvas.FontColor = least(Qt::black) >= least(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
  const std::u16string text = kLabyrinthCornerText;
  const TSize size = WideTextExtent(canvas, text);
  WideTextOut(canvas, w - size.Cx, h - size.Cy, text);
}

}  // namespace lexvarn
