#pragma once

namespace doz::utils::async {

/// Work for an AsyncExecutor: call() runs on a pool thread, returns the result or raises.
template <typename T>
class AsyncTask {
public:
    virtual ~AsyncTask() = default;
    virtual T call() = 0;
};

}  // namespace doz::utils::async
