#pragma once
// Work handed to a thread pool, its result (or its exception) to be had
// from a future: the task lives with the pool's runnable until it has run,
// so the future may be dropped unread.

#include <QThreadPool>

#include <future>
#include <memory>
#include <type_traits>

template <class TWork>
std::future<std::invoke_result_t<TWork&>> StartOnPool(QThreadPool& Pool, TWork Work)
{
    auto Task = std::make_shared<std::packaged_task<std::invoke_result_t<TWork&>()>>(std::move(Work));
    std::future<std::invoke_result_t<TWork&>> Result = Task->get_future();
    Pool.start([Task] { (*Task)(); });
    return Result;
}
