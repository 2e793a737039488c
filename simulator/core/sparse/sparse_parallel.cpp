// The package's worker threads: started the first time a factorisation hands them work, waiting
// on a condition variable between rounds, joined when the program ends.
#include "simulator/core/sparse/sparse_internal.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sparse_detail {

namespace {

// More threads than this gain little on the blocks circuits give, and a shared machine (tests
// run side by side) loses more than that.
constexpr int worker_cap = 4;

class WorkerPool {
public:
    explicit WorkerPool(int threads) {
        for (int i = 1; i < threads; ++i)
            workers_.emplace_back([this, i] { serve(i); });
    }
    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }
    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Only the threads below `workers` take tasks; the others sit this round out.
    void run(int tasks, int workers, const TaskBody& body) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            body_ = &body;
            tasks_ = tasks;
            workers_taking_ = workers;
            next_.store(0);
            busy_ = static_cast<int>(workers_.size());
            ++round_;
        }
        wake_.notify_all();
        take_tasks(body, tasks, 0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        body_ = nullptr;
    }

private:
    void take_tasks(const TaskBody& body, int tasks, int worker) {
        for (int task = next_.fetch_add(1); task < tasks; task = next_.fetch_add(1))
            body(task, worker);
    }
    void serve(int worker) {
        long seen = 0;
        for (;;) {
            const TaskBody* body;
            int tasks;
            bool taking;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
                if (stopping_) return;
                seen = round_;
                body = body_;
                tasks = tasks_;
                taking = worker < workers_taking_;
            }
            if (taking) take_tasks(*body, tasks, worker);
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const TaskBody* body_ = nullptr;
    int tasks_ = 0;
    int workers_taking_ = 0;
    std::atomic<int> next_{0};
    int busy_ = 0;
    long round_ = 0;
    bool stopping_ = false;
};

int limit = 0; // 0: the machine's cores, up to worker_cap

// The cores this process may run on: a run pinned to two (taskset, a container's CPU set) that
// started four threads would have them wait on each other.
int available_cores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

int thread_count() {
    if (limit > 0) return limit;
    return std::clamp(available_cores(), 1, worker_cap);
}

} // namespace

void set_worker_limit(int threads) {
    limit = std::max(0, threads);
}

int worker_threads() {
    return thread_count();
}

void run_tasks(int tasks, int workers, const TaskBody& body) {
    const int threads = thread_count();
    if (std::min(threads, workers) <= 1 || tasks <= 1) {
        for (int task = 0; task < tasks; ++task)
            body(task, 0);
        return;
    }
    static std::unique_ptr<WorkerPool> pool;
    if (!pool || pool->threads() != threads) {
        pool.reset();
        pool = std::make_unique<WorkerPool>(threads);
    }
    pool->run(tasks, std::min(threads, workers), body);
}

} // namespace sparse_detail
