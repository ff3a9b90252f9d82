#pragma once
// The whole service: the store chosen by the settings, the API on an httplib server
// and a janitor that deletes expired sessions. main() runs one; tests run one on a
// free port.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "Api.h"
#include "Settings.h"
#include "Store.h"

namespace httplib {
class Server;
}

namespace tws {

std::unique_ptr<IStore> OpenStore(const Settings& settings);

class Service {
public:
    explicit Service(Settings settings);
    Service(Settings settings, std::unique_ptr<IStore> store);
    ~Service();

    // Binds the listening socket (port 0 picks a free one) and returns the port, or -1.
    int Bind();
    // Serves until Stop(); returns false when serving could not start.
    bool Serve();
    void Stop();
    bool IsServing() const;

    IStore& Store() { return *m_Store; }

private:
    void RunJanitor();

    Settings m_Settings;
    std::unique_ptr<IStore> m_Store;
    Api m_Api;
    std::unique_ptr<httplib::Server> m_Server;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::thread m_Janitor;
};

}  // namespace tws
