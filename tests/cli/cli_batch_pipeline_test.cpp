// The batch pipeline of lexvarn-cli --jobs: every item is worked once, by one
// thread per worker at a time, and printed in submission order, with no more
// batches held than allowed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/batch_pipeline.h"

namespace lexvarn::cli {
namespace {

struct TItem {
  int number = 0;
  int worked = 0;  // times worked
};

TEST(BatchPipelineTest, PrintsEveryItemOnceInOrder) {
  struct TCase {
    const char* name;
    std::size_t workers;
    std::size_t maxBatches;
    std::vector<std::size_t> batchSizes;
  };
  const TCase cases[] = {
      {"one worker, one batch", 1, 1, {5}},
      {"two workers, batches of uneven size", 2, 2, {1, 40, 0, 3, 100, 17, 1}},
      {"more workers than items", 5, 3, {2, 1}},
      {"one batch held at a time", 3, 1, {33, 33, 33, 33, 33}},
      {"nothing submitted", 2, 2, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::atomic<bool>> busy(c.workers);
    std::atomic<bool> overlapped{false};
    std::atomic<int> wrongWorker{0};
    std::vector<int> printed;
    std::atomic<std::size_t> printedCount{0};
    std::size_t submitted = 0;
    std::size_t mostHeld = 0;
    std::size_t largestBatch = 0;
    {
      TBatchPipeline<TItem> pipeline(
          c.workers, c.maxBatches,
          [&](std::size_t worker, TItem& item) {
            if (worker >= c.workers) {
              ++wrongWorker;
              return;
            }
            if (busy[worker].exchange(true)) overlapped = true;
            // Uneven work, so that batches complete out of order.
            if (item.number % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++item.worked;
            busy[worker] = false;
          },
          [&](TItem& item) {
            EXPECT_EQ(item.worked, 1) << "item " << item.number;
            printed.push_back(item.number);
            ++printedCount;
          });
      int next = 0;
      for (const std::size_t size : c.batchSizes) {
        std::vector<TItem> batch(size);
        for (TItem& item : batch) item.number = next++;
        pipeline.Submit(std::move(batch));
        submitted += size;
        largestBatch = std::max(largestBatch, size);
        mostHeld = std::max(mostHeld, submitted - printedCount.load());
      }
      pipeline.Finish();
    }
    EXPECT_FALSE(overlapped) << "a worker ran on two threads at once";
    EXPECT_EQ(wrongWorker.load(), 0);
    std::vector<int> expected(submitted);
    for (std::size_t i = 0; i < submitted; ++i) expected[i] = static_cast<int>(i);
    EXPECT_EQ(printed, expected);
    // The queued batches and the one being printed, at most.
    EXPECT_LE(mostHeld, (c.maxBatches + 1) * largestBatch);
  }
}

}  // namespace
}  // namespace lexvarn::cli
