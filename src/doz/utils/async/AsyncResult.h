#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace doz::utils::async {

namespace detail {

/// The completion state a job shares with its result handle.
class JobState {
public:
    bool isDone();
    /// Waits for the end of the job, then rethrows its failure wrapped with it as the cause.
    void wait();
    void fail(std::exception_ptr failure);

protected:
    /// Marks the job ended and wakes the waiters; the value is stored first by the caller.
    void finish();

    std::mutex lock;

private:
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
};

template <typename T>
class ValueState : public JobState {
public:
    void complete(T result) {
        {
            const std::lock_guard guard(lock);
            value.emplace(std::move(result));
        }
        finish();
    }
    T take() {
        wait();
        const std::lock_guard guard(lock);
        return *value;
    }

private:
    std::optional<T> value;
};

template <>
class ValueState<void> : public JobState {
public:
    void complete() { finish(); }
    void take() { wait(); }
};

}  // namespace detail

/// The handle of a job submitted to an AsyncExecutor. Copies share the same job.
template <typename T>
class AsyncResult {
public:
    explicit AsyncResult(std::shared_ptr<detail::ValueState<T>> state) : state(std::move(state)) {}

    /// Whether the job has ended.
    bool isDone() { return state->isDone(); }

    /// Waits for the job and returns its result. A job that raised gives RarIvedeziZeredoruv
    /// with the job's failure as the cause.
    T get() { return state->take(); }

private:
    std::shared_ptr<detail::ValueState<T>> state;
};

}  // namespace doz::utils::async
