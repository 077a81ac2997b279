#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Disposable.h"
#include "doz/utils/async/AsyncResult.h"
#include "doz/utils/async/AsyncTask.h"

namespace doz::utils::async {

/// A fixed pool of threads running submitted jobs in submission order. dispose() lets queued
/// jobs finish, refuses new ones and joins the threads; the destructor does the same.
class AsyncExecutor : public Disposable {
public:
    explicit AsyncExecutor(int32_t maxConcurrent);
    /// Threads carry the name (cut to the 15 bytes the system keeps).
    AsyncExecutor(int32_t maxConcurrent, std::string name);
    AsyncExecutor(const AsyncExecutor&) = delete;
    AsyncExecutor& operator=(const AsyncExecutor&) = delete;
    ~AsyncExecutor() override;

    /// Queues the task, shared with the caller until it has run. After dispose() this raises
    /// RarIvedeziZeredoruv.
    template <typename T>
    AsyncResult<T> submit(std::shared_ptr<AsyncTask<T>> task) {
        return submit([task = std::move(task)]() -> T { return task->call(); });
    }

    /// Queues a function as the job.
    template <typename F>
        requires std::is_invocable_v<F&>
    AsyncResult<std::invoke_result_t<F&>> submit(F function) {
        using T = std::invoke_result_t<F&>;
        auto state = std::make_shared<detail::ValueState<T>>();
        execute([state, function = std::move(function)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    function();
                    state->complete();
                } else {
                    state->complete(function());
                }
            } catch (...) {
                state->fail(std::current_exception());
            }
        });
        return AsyncResult<T>(std::move(state));
    }

    /// Lets queued jobs finish, refuses new ones and waits for the threads to end. Called from
    /// one of its own jobs it raises RarIvedeziZeredoruv, since a thread cannot wait for itself.
    void dispose() override;

private:
    void execute(std::function<void()> job);
    void work();

    std::mutex lock;
    std::condition_variable available;
    std::deque<std::function<void()>> jobs;  // guarded by lock
    bool shutdown = false;                   // guarded by lock
    std::vector<std::thread> threads;
    std::string name;
};

}  // namespace doz::utils::async
