#pragma once
// A bounded pool of connections to one store. A request waits a short while for a free
// connection and otherwise fails fast; a connection that broke is thrown away and a
// new one is made on demand, but not more often than every kRetryPause, so a stopped
// database costs each request one quick refusal instead of a connect attempt.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Store.h"

namespace tws {

template <typename T>
class Pool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<T> item) : m_Pool(pool), m_Item(std::move(item)) {}
        ~Lease() { m_Pool.Return(std::move(m_Item)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T& operator*() { return *m_Item; }
        T* operator->() { return m_Item.get(); }
        // The connection is broken: it leaves the pool when the lease ends.
        void Discard() { m_Item.reset(); }

    private:
        Pool& m_Pool;
        std::unique_ptr<T> m_Item;
    };

    Pool(std::string name, std::size_t size, Factory factory, std::chrono::milliseconds wait)
        : m_Name(std::move(name)), m_Size(size), m_Factory(std::move(factory)), m_Wait(wait) {}

    Lease Acquire() {
        std::unique_lock lock(m_Mutex);
        if (!m_Free.wait_for(lock, m_Wait, [this] { return !m_Idle.empty() || m_Open < m_Size; }))
            throw StoreUnavailable(m_Name + ": no free connection");
        if (!m_Idle.empty()) {
            auto item = std::move(m_Idle.back());
            m_Idle.pop_back();
            return Lease(*this, std::move(item));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - m_LastFailure < kRetryPause) throw StoreUnavailable(m_Name + ": " + m_LastError);
        ++m_Open;
        lock.unlock();
        try {
            return Lease(*this, m_Factory());
        } catch (const std::exception& error) {
            lock.lock();
            --m_Open;
            m_LastFailure = std::chrono::steady_clock::now();
            m_LastError = error.what();
            m_Free.notify_one();
            throw StoreUnavailable(m_Name + ": " + m_LastError);
        }
    }

private:
    static constexpr auto kRetryPause = std::chrono::milliseconds(200);

    void Return(std::unique_ptr<T> item) {
        {
            std::lock_guard lock(m_Mutex);
            if (item) m_Idle.push_back(std::move(item));
            else --m_Open;
        }
        m_Free.notify_one();
    }

    std::string m_Name;
    std::size_t m_Size;
    Factory m_Factory;
    std::chrono::milliseconds m_Wait;
    std::mutex m_Mutex;
    std::condition_variable m_Free;
    std::vector<std::unique_ptr<T>> m_Idle;
    std::size_t m_Open = 0;
    std::chrono::steady_clock::time_point m_LastFailure{};
    std::string m_LastError;
};

}  // namespace tws
