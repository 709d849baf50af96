#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <vector>

namespace corvalen {

// A few pieces of work, each of which may need others finished first, run
// by this thread and one more. Each thread takes the next piece nobody has
// taken, in the order they were added; a piece only needs pieces added
// before it, so no thread waits for work that has not been taken. A piece
// whose needs failed fails with the same exception, without running.
class TaskGraph {
public:
    // Adds a piece of work and returns its number.
    std::size_t add(std::function<void()> run, std::vector<std::size_t> needs = {})
    {
        tasks_.push_back({std::move(run), std::move(needs), {}});
        results_.push_back(tasks_.back().finished.get_future().share());
        return tasks_.size() - 1;
    }

    // Runs every piece. Each thread first makes set_up()'s result, which
    // lives while the thread works.
    template <typename SetUp> void run(SetUp set_up)
    {
        // The default launch policy works on this thread if no other can start.
        std::future<void> helper = std::async([this, &set_up] {
            [[maybe_unused]] const auto context = set_up();
            work();
        });
        [[maybe_unused]] const auto context = set_up();
        work();
        helper.get();
    }

    [[nodiscard]] std::size_t size() const { return tasks_.size(); }

    // Throws what the piece threw, if it failed.
    void rethrow_failure(std::size_t task) const { results_[task].get(); }

private:
    struct Task {
        std::function<void()> run;
        std::vector<std::size_t> needs;
        std::promise<void> finished;
    };

    void work()
    {
        for (std::size_t i = next_++; i < tasks_.size(); i = next_++) {
            Task &task = tasks_[i];
            try {
                for (const std::size_t need : task.needs)
                    results_[need].get();
                task.run();
                task.finished.set_value();
            } catch (...) {
                task.finished.set_exception(std::current_exception());
            }
        }
    }

    std::vector<Task> tasks_;
    std::vector<std::shared_future<void>> results_;
    std::atomic<std::size_t> next_ = 0;
};

} // namespace corvalen
