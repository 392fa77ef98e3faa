#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lexvarn::cli {

// Runs the items of a stream of batches on a fixed set of worker threads and
// hands every item, once done, to a printer in the order the items were
// submitted. The thread that submits only reads: the workers take the items a
// few at a time, and whichever worker completes the oldest batch prints it, so
// reading, working and printing overlap. At most maxBatches batches are held
// at once; Submit waits for room, so memory does not grow with the input.
template <typename TItem>
class TBatchPipeline {
 public:
  // work(worker, item) runs on worker number worker (0..workers-1), never on
  // two threads for the same worker at once; print(item) runs for one item at
  // a time, in submission order.
  TBatchPipeline(std::size_t workers, std::size_t maxBatches, std::function<void(std::size_t, TItem&)> work,
                 std::function<void(TItem&)> print)
      : work_(std::move(work)), print_(std::move(print)), maxBatches_(maxBatches < 1 ? 1 : maxBatches) {
    for (std::size_t w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Work(w); });
  }
  TBatchPipeline(const TBatchPipeline&) = delete;
  TBatchPipeline& operator=(const TBatchPipeline&) = delete;
  ~TBatchPipeline() { Finish(); }

  // Queues a batch (an empty one is ignored); waits while maxBatches are held.
  void Submit(std::vector<TItem> items) {
    if (items.empty()) return;
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return batches_.size() < maxBatches_; });
    batches_.push_back(std::make_unique<TBatch>(std::move(items)));
    ready_.notify_all();
  }

  // Waits until every submitted item is printed and ends the workers.
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      if (finishing_) return;
      finishing_ = true;
      ready_.notify_all();
    }
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

 private:
  // Items a worker takes at once: few enough that the workers end a batch
  // together, enough that the lock is rarely met.
  static constexpr std::size_t kChunk = 16;

  struct TBatch {
    explicit TBatch(std::vector<TItem> items) : items(std::move(items)) {}
    std::vector<TItem> items;
    std::size_t taken = 0;  // items handed to a worker
    std::size_t done = 0;   // items worked
  };

  void Work(std::size_t worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
      TBatch* batch = nullptr;
      for (const std::unique_ptr<TBatch>& candidate : batches_) {
        if (candidate->taken < candidate->items.size()) {
          batch = candidate.get();
          break;
        }
      }
      if (batch == nullptr) {
        if (finishing_ && batches_.empty()) return;
        ready_.wait(lock);
        continue;
      }
      const std::size_t first = batch->taken;
      const std::size_t last = std::min(first + kChunk, batch->items.size());
      batch->taken = last;
      lock.unlock();
      for (std::size_t i = first; i < last; ++i) work_(worker, batch->items[i]);
      lock.lock();
      batch->done += last - first;
      PrintDone(lock);
    }
  }

  // Prints the oldest batches while they are complete; one printer at a time,
  // so batches come out in order. Called and returns with the lock held.
  void PrintDone(std::unique_lock<std::mutex>& lock) {
    if (printing_) return;
    printing_ = true;
    while (!batches_.empty() && batches_.front()->done == batches_.front()->items.size()) {
      std::unique_ptr<TBatch> batch = std::move(batches_.front());
      batches_.pop_front();
      lock.unlock();
      for (TItem& item : batch->items) print_(item);
      batch.reset();
      lock.lock();
      room_.notify_one();
    }
    printing_ = false;
    // Workers waiting for the end see it once the last batch is out.
    if (finishing_ && batches_.empty()) ready_.notify_all();
  }

  std::function<void(std::size_t, TItem&)> work_;
  std::function<void(TItem&)> print_;
  const std::size_t maxBatches_;
  std::mutex mutex_;
  std::condition_variable ready_;  // a batch was queued, or the end is near
  std::condition_variable room_;   // a batch was printed
  std::deque<std::unique_ptr<TBatch>> batches_;
  bool printing_ = false;
  bool finishing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace lexvarn::cli
