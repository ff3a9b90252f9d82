/*
 * Wires a store, the API and an httplib server together and runs a background thread that deletes
 * expired sessions about once a minute. The constructor mounts the routes and starts that thread;
 * Bind() then takes the port and Serve() blocks until Stop(). The request threads and the clean-up
 * thread share the store, while m_Mutex here guards just the stopping flag.
 */
#include "Service.h"

#include <httplib.h>

#include <chrono>

#include "Log.h"
#include "PostgresStore.h"
#include "SqliteStore.h"

namespace tws {
namespace {

constexpr auto kJanitorInterval = std::chrono::seconds(60);
constexpr std::size_t kKeepAliveRequests = 100000;

std::int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<IStore> OpenStore(const Settings& settings) {
    if (settings.UsesPostgres()) return std::make_unique<PostgresStore>(settings);
    return std::make_unique<SqliteStore>(settings.sqlitePath);
}

Service::Service(Settings settings) : Service(settings, OpenStore(settings)) {}

Service::Service(Settings settings, std::unique_ptr<IStore> store)
    : m_Settings(std::move(settings)),
      m_Store(std::move(store)),
      m_Api(*m_Store, m_Settings),
      m_Server(std::make_unique<httplib::Server>()) {
    const auto threads = static_cast<std::size_t>(m_Settings.threads);
    m_Server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_Server->set_keep_alive_max_count(kKeepAliveRequests);
    m_Server->set_keep_alive_timeout(5);
    m_Server->set_read_timeout(5);
    m_Server->set_write_timeout(5);
    m_Server->set_tcp_nodelay(true);
    m_Api.Mount(*m_Server);
    // Started last, because RunJanitor uses the store, the mutex and the condition variable, which
    // have to exist by then.
    m_Janitor = std::thread([this] { RunJanitor(); });
}

Service::~Service() {
    Stop();
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex so the wake-up cannot fall between the janitor's check of the flag
        // and its wait. The join has to come before the members that thread uses are destroyed.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Janitor.join();
}

int Service::Bind() {
    if (m_Settings.port == 0) return m_Server->bind_to_any_port(m_Settings.host);
    return m_Server->bind_to_port(m_Settings.host, m_Settings.port) ? m_Settings.port : -1;
}

bool Service::Serve() { return m_Server->listen_after_bind(); }

void Service::Stop() { m_Server->stop(); }

bool Service::IsServing() const { return m_Server->is_running(); }

void Service::RunJanitor() {
    std::unique_lock lock(m_Mutex);
    // wait_for returns the flag: false after a full interval means sweep, true means leave the
    // loop.
    while (!m_Wake.wait_for(lock, kJanitorInterval, [this] { return m_Stopping; })) {
        // Released during the delete, so the destructor can set the flag without waiting for the
        // database.
        lock.unlock();
        try {
            m_Store->DeleteExpiredSessions(NowSeconds());
        } catch (const std::exception& error) {
            Log(LogLevel::Warning, std::string("session clean-up skipped: ") + error.what());
        }
        lock.lock();
    }
}

}  // namespace tws
