// Speed of the maze walk: one frame of a 1,000-pixel-wide view (drawn every
// 55 ms tick on the About window's Labyrinth tab) and one tick of the walker.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "shell/labyrinth.h"
#include "widgets/wide_canvas.h"

namespace lexvarn {
namespace {

class TFixedClock : public TLabyrinthClock {
 public:
  std::uint32_t UtcTimeOfDayMs() const override { return 45296789; }
};

// A view 1,000 × 400 pixels, after a few hundred steps of the walk so the
// walker stands somewhere inside the maze.
void BM_RenderFrame(benchmark::State& state) {
  const TFixedClock clock;
  TLabyrinth maze(QColor(212, 208, 200), QColor(128, 128, 128), clock);
  for (int i = 0; i < 500; ++i) maze.Step();
  QImage image(1000, 400, QImage::Format_RGB32);
  QPainter painter(&image);
  TCanvas canvas(&painter, QFont(QStringLiteral("Arial"), 10));
  const TRect rect{0, 0, 1000, 400};
  for (auto _ : state) {
    maze.Paint(canvas, rect);
    maze.Step();
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
  const TFixedClock clock;
  TLabyrinth maze(QColor(212, 208, 200), QColor(128, 128, 128), clock);
  std::uint32_t seed = 1;
  for (auto _ : state) maze.Generate(seed++);
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexvarn

int main(int argc, char** argv) {
  // Fonts need a GUI application; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
