// TLabyrinth: the self-running walk through a random maze on the Labyrinth tab
// of the About window. The maze is a torus of 256 x 256 cells; the walker goes
// straight on until a wall blocks it, then turns in 10-degree steps to an axis
// direction it has not tried at that spot. The view is drawn in 3D by casting
// one ray pair per pixel column.
//
// Positions are 16.16 fixed-point numbers (one cell = 65536 units) in signed
// 32-bit integers that wrap around; the cell of a coordinate is its bits 16..23.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <string>

namespace lexvarn {

class TCanvas;
struct TRect;

// Where the maze takes its seed: the UTC time of day in milliseconds.
class TLabyrinthClock {
 public:
  virtual ~TLabyrinthClock() = default;
  virtual std::uint32_t UtcTimeOfDayMs() const = 0;
};

// The system's clock.
const TLabyrinthClock& SystemLabyrinthClock();

// The text written into the bottom right corner of the view.
inline constexpr char16_t kLabyrinthCornerText[] = u"It takes only 1.5 KB of the EXE-file, so don't worry ;)";

// Each channel × a / b (integer division), capped at 255.
QColor ScaleColor(const QColor& color, int a, int b);
// −1, 0 or 1.
int Sign(int v);

// The cell (0..255) of a position: floor(v / 65536) mod 256.
inline int CellOf(std::int64_t v) { return static_cast<int>((static_cast<std::uint64_t>(v) >> 16) & 0xFF); }

class TLabyrinth {
 public:
  enum TMazeMode : std::uint8_t { mmWalk = 0, mmStartTurn = 1, mmTurn = 2 };

  // Which caster found the wall of a ray.
  enum TRaySide : std::uint8_t { rsNone = 0, rsAlongX = 1, rsAlongY = 2 };
  struct TRayHit {
    bool Hit = false;
    double Distance = 0;
    TRaySide Side = rsNone;
  };

  // The colours come from the button face and the button shadow; the maze is
  // generated with a seed from clock.
  TLabyrinth(const QColor& face, const QColor& shadow, const TLabyrinthClock& clock = SystemLabyrinthClock());
  // The same with the application palette's button and shadow colours.
  TLabyrinth();

  // A new maze from the clock's seed.
  void Generate();
  // A new maze from the given seed (the walker keeps its place).
  void Generate(std::uint32_t seed);

  // One timer tick.
  void Step();

  // Sets ViewWidth and ViewHeight from rect, then Render.
  void Paint(TCanvas& canvas, const TRect& rect);
  // Draws the view (ViewWidth × ViewHeight, at least 2 pixels wide) at the
  // canvas's origin.
  void Render(TCanvas& canvas);

  // The top row of the wall in column i of the view (the wall fills rows
  // top .. ViewHeight − top), and the side it was found from.
  int ColumnTop(int column, TRaySide* side = nullptr) const;

  TRayHit CastRay(double x, double y, double tx, double ty) const;
  TRayHit CastAlongX(double x, double y, double tx, double ty) const;
  TRayHit CastAlongY(double x, double y, double tx, double ty) const;

  // A draw in [0, n) of the linear congruential generator.
  std::uint32_t Random(std::uint32_t n);

  std::uint8_t Cell(int x, int y) const { return Cells[(x & 0xFF) * 256 + (y & 0xFF)]; }
  void SetCell(int x, int y, std::uint8_t value) { Cells[(x & 0xFF) * 256 + (y & 0xFF)] = value; }

  std::int32_t Angle = 0;
  std::int32_t X = 32768;
  std::int32_t Y = 32768;
  // 1 = wall, 0 = open; (x cell, y cell) at x × 256 + y.
  std::array<std::uint8_t, std::size_t{256} * 256> Cells{};
  TMazeMode Mode = mmWalk;
  QColor CeilingColor, FloorColor, LightWallColor, DarkWallColor;
  std::int32_t ViewWidth = 0;
  std::int32_t ViewHeight = 0;
  std::int32_t StepX = 16384;
  std::int32_t StepY = 0;
  std::int32_t SignX = 1;
  std::int32_t SignY = 0;
  std::int32_t TurnStep = 10;
  // 0°, 90°, 180°, 270°: already tried at the current cell.
  std::array<bool, 4> Tried{};
  std::uint32_t Seed = 0;

 private:
  void StartTurn();
  void Turn();

  const TLabyrinthClock& clock_;
};

}  // namespace lexvarn
